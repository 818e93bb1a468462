// The life of a painting stroke on the engine: the brush, the painter settings, the start of a
// stroke with a new painter from the painter factory, its points, effects painted with the brush,
// finished masks, and its end with or without saving; the frame notifiers that pass a painter's
// pictures on to the display, the error reports of the stroke and the usage event of each tool.

#include "PhotoCoreImpl.h"

#include <Korvel/PhotoCore/Painters/PhotoCorePainterImpl.h>
#include <Korvel/PhotoCore/PhotoCoreBrush.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/SettingsPainterSelection.h>
#include <Korvel/PhotoCore/StatisticsHelper.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/SettingsEffectRemoveBackground.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/throw_exception.hpp>
#include <glog/logging.h>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

namespace Korvel::PhotoCore
{
namespace
{
bool NoPoint(unsigned x, unsigned y)
{
    return x == IPhotoCoreDrawerPainter::MAX_POS && y == IPhotoCoreDrawerPainter::MAX_POS;
}

// A coordinate moved onto a picture side of `size` pixels. Coordinates are signed values passed
// as unsigned: one left of or above the picture stops at 0, one past the far edge (MAX_POS among
// them) at the last pixel, so that a stroke from, through or toward a far point runs along the
// edge (and a lasso closed off the picture is closed on it).
unsigned OnCanvas(unsigned coordinate, std::uint32_t size)
{
    const std::int64_t last = std::max<std::int64_t>(std::int64_t(size) - 1, 0);
    return unsigned(std::clamp<std::int64_t>(static_cast<std::int32_t>(coordinate), 0, last));
}

// An outline drawn off the picture follows its edges, so that it still closes there.
bool OutlinesOnCanvas(const ISettingsPainter& settings)
{
    const std::string& id = settings.GetClassId();
    return id == SettingsPainterSelLasso::CLASS_ID || id == SettingsPainterSelPolygon::CLASS_ID;
}

// A magic-wand point off the picture selects nothing; the painter passes it over.
bool KeepsPointsOffCanvas(const ISettingsPainter& settings)
{
    return settings.GetClassId() == SettingsPainterSelWand::CLASS_ID;
}

// Effects whose results the display shows as the foreground over the background.
bool IsBackgroundRemoval(const EffectsSettings& effects)
{
    if (effects.effects.empty())
        return false;
    const IEffectSettings& first = *effects.effects.front();
    return IEffectSettings::HasEffectSettings(first) &&
           first.GetEffectSettings().GetClassId() == Proc::SettingsEffectRemoveBackground::CLASS_ID;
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
    try
    {
        return PaintStartImpl(x, y);
    }
    catch (...)
    {
        ReportPaintFailure("PaintStart error", __LINE__, boost::current_exception(),
                           m_painterSettings ? &m_painterSettings->GetStatisticSettings() : nullptr);
        throw;
    }
}

IPhotoCoreDrawerPainter::PaintPatch PhotoCoreImpl::PaintStartImpl(unsigned x, unsigned y)
{
    if (!m_painterSettings)
        boost::throw_exception(AddStack(PhotoCoreException("Painter was not initialized yet")), BOOST_CURRENT_LOCATION);
    // A painter reads the storage when it is made and writes it when it saves: a step still being
    // applied in the background (a segmentation) writes it too, and holds its undo entry open.
    WaitForStep();
    if (m_painter)
    {
        m_painter->Save(false);
        m_painter.reset();
        m_strokeSettings.reset();
        m_cacheInfo.reset();
    }
    if (!m_blendersFactory)
        m_blendersFactory = Blender::BlendersFactory::Create(Core::CoreManager::Instance()->GetEffectFactory());
    const bool noPoint = NoPoint(x, y);
    const IPhotoCorePainter::Initializer initializer{m_painterSettings, m_brush,      m_undo,      this,
                                                     m_blendersFactory, m_startMask, m_cacheInfo, noPoint};
    m_painter.reset(Painters::PhotoCorePainterImpl::Create(initializer));
    m_strokeSettings = m_painterSettings;
    m_strokeCanvas = GetVideoInfo(NO_INDEX);
    if (!noPoint)
        std::tie(x, y) = StrokePoint(x, y, false);
    m_painter->Start(x, y);
    m_startMask.reset();
    PaintPatch patch = noPoint ? PaintPatch{} : m_painter->PaintXY(x, y);
    patch.frame = m_frameOut.Process(patch.frame);
    return patch;
}

std::pair<unsigned, unsigned> PhotoCoreImpl::StrokePoint(unsigned x, unsigned y, bool stop) const
{
    // Brushes paint the part of their square that lies on the picture, from any point: only the
    // stop, where a stroke toward a far point ends, is moved onto the picture for them.
    const bool onCanvas = m_strokeSettings && (stop || OutlinesOnCanvas(*m_strokeSettings)) &&
                          !KeepsPointsOffCanvas(*m_strokeSettings);
    if (!onCanvas)
        return {x, y};
    return {OnCanvas(x, m_strokeCanvas.width), OnCanvas(y, m_strokeCanvas.height)};
}

IPhotoCoreDrawerPainter::PaintPatch PhotoCoreImpl::Paint(unsigned x, unsigned y)
{
    if (!m_painter)
        return PaintPatch{};
    std::tie(x, y) = StrokePoint(x, y, false);
    PaintPatch patch = m_painter->PaintXY(x, y);
    patch.frame = m_frameOut.Process(patch.frame);
    return patch;
}

void PhotoCoreImpl::Paint(const EffectsSettings& effects, bool flag)
{
    if (!m_painter)
        return;
    try
    {
        m_painter->PaintEffect(effects, PaintNotifier(effects), flag);
    }
    catch (...)
    {
        ReportPaintFailure("Paint error", __LINE__, boost::current_exception(),
                           m_painterSettings ? &m_painterSettings->GetStatisticSettings() : nullptr);
        throw;
    }
}

IPhotoCorePainter::FrameNotifier PhotoCoreImpl::PaintNotifier(const EffectsSettings& effects)
{
    if (IsBackgroundRemoval(effects))
        return [this](FramePtr frame) { PerformForEachEventHandlerHandleForeground(frame); };
    return [this](FramePtr frame) { PerformForEachEventHandlerHandleFrame(frame); };
}

void PhotoCoreImpl::PerformForEachEventHandlerHandleForeground(const FramePtr& frame)
{
    IDrawerEventHandler::DrawerEventForeground event;
    event.file = __FILE__;
    event.line = __LINE__;
    event.frame = m_frameOut.Process(frame);
    m_undo->PerformAll(&IDrawerEventHandler::HandleForeground, event);
}

void PhotoCoreImpl::PerformForEachEventHandlerHandleFrame(const FramePtr& frame)
{
    IDrawerEventHandler::DrawerEventFrameTemporary event;
    event.file = __FILE__;
    event.line = __LINE__;
    event.frame = m_frameOut.Process(frame);
    m_undo->PerformAll(&IDrawerEventHandler::HandleFrameTemporary, event);
}

void PhotoCoreImpl::Paint(const FramePtr& mask, const MaskInfo& info)
{
    m_undo->AddMask(mask, info);
}

void PhotoCoreImpl::PaintReset(unsigned index)
{
    m_undo->ResetMask(index);
}

bool PhotoCoreImpl::PaintStop(unsigned x, unsigned y, bool flag)
{
    if (!m_painter)
        return false;
    bool stored = false;
    try
    {
        WaitForStep();
        if (!NoPoint(x, y))
        {
            std::tie(x, y) = StrokePoint(x, y, true);
            m_painter->PaintXY(x, y);
        }
        m_painter->Save(flag);
        TrackPaintTool(m_painter->GetStatisticSettings());
        stored = true;
    }
    catch (...)
    {
        ReportPaintFailure("PaintStart error", __LINE__, boost::current_exception(),
                           &m_painter->GetStatisticSettings());
    }
    m_painter.reset();
    m_strokeSettings.reset();
    m_cacheInfo.reset();
    return stored;
}

void PhotoCoreImpl::TrackPaintTool(const StatisticSettings& statistics)
{
    if (statistics.name.empty())
        return;
    Params params = statistics.settings;
    if (m_strokeSettings)
        params.emplace(IStatisticsEventHandler::KEY_TOOL_NAME, m_strokeSettings->GetClassId());
    const auto toolEntry = params.find(IStatisticsEventHandler::KEY_TOOL_NAME);
    if (toolEntry == params.end())
        return;
    const std::string tool = toolEntry->second;
    if (!Helpers::StatisticsHelper::CheckPaintTool(tool))
        return;
    const std::string key = statistics.secondText + "." + tool;
    if (std::find(m_paintedToolNames.begin(), m_paintedToolNames.end(), key) != m_paintedToolNames.end())
        return;
    std::string name = statistics.name;
    Params prepared;
    if (!Helpers::StatisticsHelper::PrepareStatisticsParameters(name, params, prepared))
        return;
    m_statisticsHandlers.PerformAll(&IStatisticsEventHandler::Track, name, prepared);
    m_paintedToolNames.push_back(key);
}

void PhotoCoreImpl::ReportPaintFailure(const char* what, int line, const boost::exception_ptr& exception,
                                       const StatisticSettings* statistics) const
{
    LOG(ERROR) << what << ": " << boost::diagnostic_information(exception);
    try
    {
        IDrawerEventHandler::DrawerEventFrame event;
        event.file = __FILE__;
        event.line = line;
        m_undo->PerformAll(&IDrawerEventHandler::HandleFrame, event);

        // The report carries the stroke's prepared statistic parameters in place of the picture's,
        // unless the stroke's event is one that is never reported; a stroke without painter
        // settings has no name and the picture's parameters.
        std::string name = statistics ? statistics->name : std::string();
        Params params = GetProgramErrorParams();
        if (statistics)
            Helpers::StatisticsHelper::PrepareStatisticsParameters(name, statistics->settings, params);
        m_reporter.Report(name, exception, params);
    }
    catch (const std::exception& e)
    {
        LOG(WARNING) << e.what() << "\n" << boost::diagnostic_information(e);
    }
    catch (...)
    {
        // A failing report must not keep a stop from ending its stroke.
        LOG(WARNING) << what << ": the report failed: " << boost::current_exception_diagnostic_information();
    }
}

void PhotoCoreImpl::PaintStopWithoutSaving(bool keepDisplay)
{
    m_painter.reset();
    m_strokeSettings.reset();
    if (keepDisplay)
        return;
    PerformForEachEventHandlerHandleFrame(m_undo->GetVideo(NO_INDEX));
}

bool PhotoCoreImpl::IsPaintStopSlow() const
{
    return m_painter && m_painter->IsSaveSlow();
}
}
