#pragma once

// An engine over a picture, its undo storage, a brush and the blenders factory, and a painter
// made from painter settings through the painter factory, as the engine makes one per stroke.

#include "../../Engine/tests/EngineTestSupport.h"

#include "PhotoCoreImpl.h"

#include <Korvel/PhotoCore/Blenders.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterBrush.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterImpl.h>
#include <Korvel/PhotoCore/PhotoCoreBrush.h>
#include <Korvel/PhotoCore/SettingsPainterBrush.h>
#include <Korvel/PhotoCore/SettingsPainterSelection.h>

#include <opencv2/core.hpp>

#include <memory>

namespace PaintersTest
{
using namespace EngineTest;
using namespace Korvel::PhotoCore;
using Painters::PhotoCorePainterBrush;
using Painters::PhotoCorePainterImpl;

// A view of plane 0 of a frame (no copy).
inline cv::Mat View(const FramePtr& frame, int type)
{
    auto plane = frame->GetPlane(0);
    const Conf::FrameInfo info = frame->GetFrameInfo();
    return cv::Mat(int(info.height), int(info.width), type, plane.GetRow(0), std::size_t(plane.GetStride()));
}

inline SettingsBrush Brush(std::uint32_t size, std::uint32_t smooth = 0, std::int32_t index = BrushIndex::INDEX_DEFAULT)
{
    SettingsBrush settings;
    settings.size = size;
    settings.smooth = smooth;
    settings.index = index;
    return settings;
}

class PainterFixture : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        blenders = Blender::BlendersFactory::Create(Core::CoreManager::Instance()->GetEffectFactory());
    }
    void TearDown() override
    {
        painter.reset();
        EngineFixture::TearDown();
    }

    const IPhotoCoreUndo::Ptr& Undo() const { return static_cast<PhotoCoreImpl&>(*engine).GetUndoStorage(); }

    // Starts a stroke of a new painter for the settings (the previous painter is dropped).
    PhotoCorePainterBrush& Start(const boost::intrusive_ptr<const ISettingsPainter>& settings,
                                 const FramePtr& mask = nullptr)
    {
        painter.reset();
        painterSettings = settings;
        startMask = mask;
        const IPhotoCorePainter::Initializer init{painterSettings, brush, Undo(), engine.get(), blenders,
                                                  startMask, cacheInfo, false};
        painter.reset(PhotoCorePainterImpl::Create(init));
        painter->Start(IPhotoCoreDrawerPainter::MAX_POS, IPhotoCoreDrawerPainter::MAX_POS);
        return dynamic_cast<PhotoCorePainterBrush&>(*painter);
    }

    boost::intrusive_ptr<Blender::IBlendersFactory> blenders;
    boost::intrusive_ptr<IPhotoCoreBrush> brush;
    boost::intrusive_ptr<const ISettingsPainter> painterSettings;
    FramePtr startMask;
    std::shared_ptr<ICacheInfo> cacheInfo;
    std::unique_ptr<IPhotoCorePainter> painter;
};

// The patch's picture equals the painter's preview cut to the patch's rectangle.
inline ::testing::AssertionResult PatchMatchesPreview(const IPhotoCorePainter::PaintPatch& patch,
                                                      const IPhotoCorePainter& painter)
{
    if (!patch.frame)
        return ::testing::AssertionFailure() << "no patch";
    FramePtr whole = painter.GetVideo()->Copy(Proc::IDataVideo::COPY_FOR_READING);
    const Proc::CropInfo& r = patch.rect;
    whole->Crop(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (whole->GetPixelFormat() != patch.frame->GetPixelFormat())
        return ::testing::AssertionFailure() << "formats differ";
    if (Pixels(whole) != Pixels(patch.frame))
        return ::testing::AssertionFailure() << "patch (" << r.left << ", " << r.top << ") - (" << r.right << ", "
                                             << r.bottom << ") differs from the preview";
    return ::testing::AssertionSuccess();
}
}
