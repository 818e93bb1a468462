// The life of a painting stroke on the engine: the brush, the painter settings, the start of a
// stroke with a new painter from the painter factory, its points, and its end without saving.

#include "PhotoCoreImpl.h"

#include <Korvel/PhotoCore/Painters/PhotoCorePainterImpl.h>
#include <Korvel/PhotoCore/PhotoCoreBrush.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <Korvel/Core/CoreManager.h>

#include <boost/throw_exception.hpp>

namespace Korvel::PhotoCore
{
namespace
{
bool NoPoint(unsigned x, unsigned y)
{
    return x == IPhotoCoreDrawerPainter::MAX_POS && y == IPhotoCoreDrawerPainter::MAX_POS;
}
}

void PhotoCoreImpl::SetBrush(const SettingsBrush& settings)
{
    boost::intrusive_ptr<IPhotoCoreBrush> brush = CoreUtil::PhotoCoreBrush::Create(settings);
    boost::intrusive_ptr<SettingsBrush> copy(new SettingsBrush);
    copy->index = settings.index;
    copy->size = settings.size;
    copy->smooth = settings.smooth;
    m_brushSettings = copy;
    m_brush = brush;
}

void PhotoCoreImpl::SetBrush(const FramePtr& frame)
{
    m_brush = CoreUtil::PhotoCoreBrush::Create(frame);
}

const boost::intrusive_ptr<IPhotoCoreBrush>& PhotoCoreImpl::GetBrush() const
{
    return m_brush;
}

boost::intrusive_ptr<const SettingsBrush> PhotoCoreImpl::GetBrushSettings() const
{
    return m_brushSettings;
}

void PhotoCoreImpl::PaintInit(const boost::intrusive_ptr<const ISettingsPainter>& painterSettings, FramePtr startMask)
{
    m_painterSettings = painterSettings;
    m_startMask = std::move(startMask);
}

IPhotoCoreDrawerPainter::PaintPatch PhotoCoreImpl::PaintStart(unsigned x, unsigned y)
{
    if (!m_painterSettings)
        boost::throw_exception(AddStack(PhotoCoreException("Painter was not initialized yet")), BOOST_CURRENT_LOCATION);
    if (m_painter)
    {
        m_painter->Save(false);
        m_painter.reset();
        m_cacheInfo.reset();
    }
    if (!m_blendersFactory)
        m_blendersFactory = Blender::BlendersFactory::Create(Core::CoreManager::Instance()->GetEffectFactory());
    const bool noPoint = NoPoint(x, y);
    const IPhotoCorePainter::Initializer initializer{m_painterSettings, m_brush,      m_undo,      this,
                                                     m_blendersFactory, m_startMask, m_cacheInfo, noPoint};
    m_painter.reset(Painters::PhotoCorePainterImpl::Create(initializer));
    m_painter->Start(x, y);
    m_startMask.reset();
    PaintPatch patch = noPoint ? PaintPatch{} : m_painter->PaintXY(x, y);
    patch.frame = m_frameOut.Process(patch.frame);
    return patch;
}

IPhotoCoreDrawerPainter::PaintPatch PhotoCoreImpl::Paint(unsigned x, unsigned y)
{
    if (!m_painter)
        return PaintPatch{};
    PaintPatch patch = m_painter->PaintXY(x, y);
    patch.frame = m_frameOut.Process(patch.frame);
    return patch;
}

void PhotoCoreImpl::PaintStopWithoutSaving(bool keepDisplay)
{
    m_painter.reset();
    if (keepDisplay)
        return;
    IDrawerEventHandler::DrawerEventFrameTemporary event;
    event.file = __FILE__;
    event.line = __LINE__;
    event.frame = m_frameOut.Process(m_undo->GetVideo(NO_INDEX));
    m_undo->PerformAll(&IDrawerEventHandler::HandleFrameTemporary, event);
}

bool PhotoCoreImpl::IsPaintStopSlow() const
{
    return m_painter && m_painter->IsSaveSlow();
}
}
