/*
 * Turns a grab-cut run into a new selection mask. PrepareFrames builds the mark mask that serves
 * as the second input and starts a box around the found pixels it clears; Postprocess widens that
 * box by the pixels found this time and stores the result with it. The box and the run's rectangle
 * pass between the two in members, so both must be called on the same helper, in that order.
 */
#include <Korvel/PhotoCore/InputHelpers.h>

#include <Korvel/PhotoCore/IPhotoCoreBrush.h>
#include <Korvel/PhotoCore/ShapeInfo.h>

#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/DataVideoUtils.h>

namespace Korvel::PhotoCore::Helpers
{
namespace
{
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

// Just a starting value: PrepareFrames replaces the bounds, the painter settings and the
// initializer for the run.
MaskInfo EmptyMaskInfo()
{
    return MaskInfo(Proc::CropInfo(), MaskInfo::MaskInfoEx(Blender::IBlender::Initializer(
                                          Blender::IBlender::Initializer::MASK_TYPE_PALETTE, Proc::Color::Black(0))));
}
}

GrabCutHelper::GrabCutHelper(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo)
    : TwoInputEffectHelper(timer, undo, static_cast<HelperSettings::ApplySettings>(0)), m_maskInfo(EmptyMaskInfo())
{
}

void GrabCutHelper::AddFoundPixels(const Proc::IDataVideo& mask)
{
    const auto plane = mask.GetPlane(0);
    const std::uint32_t width = mask.GetFrameInfo().width;
    for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
    {
        const std::uint8_t* row = plane.GetRow(y);
        for (std::uint32_t x = 0; x < width; ++x)
            if (row[x] == IPhotoCoreBrush::INDEX_SELECT_FOUND)
                m_maskInfo.bounds.Apart(x, y);
    }
}

void GrabCutHelper::PrepareFrames(IPhotoCoreDrawer::IDataVideoList& frames, IEffectSettings::ConstPtr settings,
                                  const SettingsCore& core)
{
    const HelperSettings& helper = settings->GetHelperSettings();
    m_runRectangle = helper.maskInfo.bounds;
    m_maskInfo.extension.painterSettings = helper.maskInfo.extension.painterSettings;
    m_maskInfo.extension.initializer = helper.maskInfo.extension.initializer;
    const FramePtr current = m_undo->GetVideo(NO_INDEX);
    const Conf::FrameInfo info = current->GetFrameInfo();
    // The box starts inside out, for a 640x480 frame as 640, 0, 480, 0, so that the first pixel
    // passed to Apart sets all its edges.
    m_maskInfo.bounds = Proc::CropInfo{info.width, 0, info.height, 0};

    // The strokes of the run, narrowed on a frame object of our own (the stored settings keep
    // theirs). An empty rectangle, as a stroke saved without a change leaves, has nothing to copy.
    FramePtr strokes;
    if (helper.maskFrame && !m_runRectangle.IsEmpty())
    {
        strokes = helper.maskFrame->Copy(Proc::IDataVideo::COPY_SHARED);
        strokes->Crop(m_runRectangle.left, m_runRectangle.top, m_runRectangle.GetWidth(), m_runRectangle.GetHeight());
    }

    FramePtr marks;
    if (const FramePtr selection = m_undo->GetMask(NO_INDEX))
    {
        // Strokes are written and marks cleared in this frame, so it must be a deep copy; a shared
        // one would alter the stored selection.
        marks = selection->Copy(Proc::IDataVideo::COPY_DEEP);
        // The strokes go in before the clearing loop, so a found mark within them is cleared as
        // well.
        if (strokes)
            Proc::CopyDataVideo(strokes, marks, int(m_runRectangle.left), int(m_runRectangle.top));
        auto plane = marks->GetPlane(0);
        const std::uint32_t width = marks->GetFrameInfo().width;
        for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
        {
            std::uint8_t* row = plane.GetRow(y);
            for (std::uint32_t x = 0; x < width; ++x)
                if (row[x] == IPhotoCoreBrush::INDEX_SELECT_FOUND)
                {
                    // The position still enters the box although the mark goes: a pixel that was
                    // found before and is not found again has changed too, and the box must cover
                    // it.
                    row[x] = 0;
                    m_maskInfo.bounds.Apart(x, y);
                }
        }
    }
    else
    {
        // With no selection yet, the marks start as 0 everywhere and hold nothing but the run's
        // strokes.
        marks = Proc::DataVideoFF::Create(PIX_FMT_GRAY8, info);
        marks->Fill(Proc::Color::Black(0));
        if (strokes)
            Proc::CopyDataVideo(strokes, marks, int(m_runRectangle.left), int(m_runRectangle.top));
    }
    if (frames.size() < 2)
        frames.resize(2);
    // Any second frame the run brought is replaced. Filling the slot before the base call also
    // keeps that call from fetching the stored selection, whose found marks are not cleared.
    frames[1] = marks;
    TwoInputEffectHelper::PrepareFrames(frames, settings, core);
}

void GrabCutHelper::Postprocess(boost::intrusive_ptr<Proc::IDataVideo>& result)
{
    // The box already covers the earlier found pixels, so it ends up around the old and the new
    // ones together. The result must not be null here.
    AddFoundPixels(*result);
    m_maskInfo.bounds.Align(m_runRectangle);
    m_undo->AddMask(result, m_maskInfo);
    // Asked after AddMask. With no foreground pixel left, the last foreground shape is hidden,
    // provided it is still visible; earlier ones are not touched.
    if (m_undo->GetMaskPixelCount({IPhotoCoreBrush::INDEX_SELECT_FOREGROUND}) == 0)
    {
        const std::vector<ShapeInfo> foregrounds = m_undo->GetShapeItems(SHAPE_TYPE_FOREGROUND);
        if (!foregrounds.empty() && foregrounds.back()->IsVisible())
        {
            ShapeInfo hidden(foregrounds.back().GetImpl());
            hidden.GetImpl().SetVisible(false);
            m_undo->SetShape(hidden, nullptr);
        }
    }
    result.reset();
}
}
