/*
 * Decides whether freshly painted marks call for a new GrabCut segmentation, requests it from the
 * engine, and otherwise stores the marks as a plain mask step. ApplyGrabCut leads: it asks
 * NeedsSegmentation unless forced, then RequestSegmentation, and falls back to storing when the
 * engine refuses. In that last case ChangesOver can merge the stroke into the mask the engine has
 * stored meanwhile. The masks hold one byte per pixel, with separate values for found, object and
 * background.
 */
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelCommonRemoveBackground.h>

#include <Korvel/PhotoCore/HelperSettings.h>
#include <Korvel/PhotoCore/IEffectRequester.h>
#include <Korvel/PhotoCore/IPhotoCoreBrush.h>
#include <Korvel/PhotoCore/IStatisticsEventHandler.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>

#include <Korvel/Index.h>
#include <Korvel/Proc/SettingsEffectGrabCut.h>

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::PhotoCore::Painters
{
namespace
{
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

constexpr std::uint8_t MARK_FOUND = IPhotoCoreBrush::INDEX_SELECT_FOUND;
constexpr std::uint8_t MARK_OBJECT = IPhotoCoreBrush::INDEX_SELECT_FOREGROUND;
constexpr std::uint8_t MARK_BACKGROUND = IPhotoCoreBrush::INDEX_SELECT_BACKGROUND;

// The index the engine's brush paints with.
int MarkingBrushIndex(IPhotoCoreDrawer& engine)
{
    // The settings win over the brush object. With neither, -1 equals no mark, so
    // NeedsSegmentation then requires both kinds to be stored already.
    if (const auto settings = engine.GetBrushSettings())
        return settings->index;
    const auto& brush = engine.GetBrush();
    return brush ? brush->GetIndex() : -1;
}

bool IsObjectMark(std::uint8_t value)
{
    return value == MARK_FOUND || value == MARK_OBJECT;
}

// Starts the segmentation; false when the engine refused it.
bool RequestSegmentation(const boost::intrusive_ptr<const SettingsPainterSelCommonRemoveBackground>& settings,
                         IPhotoCoreDrawer& engine, const FramePtr& mask, const MaskInfo& info)
{
    // One decision feeds two flags that must stay opposite: effects.wait gets it as it is, the
    // segmentation settings get it negated.
    const bool waited = PhotoCorePainterCommonRemoveBackground::WaitsForSegmentation(engine.GetVideoInfo(NO_INDEX));

    const IEffectSettings::Ptr grabCut = GrabCutSettings::CreateBase();
    const Proc::SettingsEffectGrabCut segmentation(Proc::SettingsEffectGrabCut::ALGORITHM_GRAB_CUT, MARK_OBJECT,
                                                   MARK_BACKGROUND, MARK_FOUND,
                                                   settings ? settings->smoothBoundary : 0, true, !waited);
    grabCut->SetEffectSettings(segmentation);
    HelperSettings& helper = grabCut->HelperSetting();
    helper.maskFrame = mask;
    helper.maskInfo = info;

    EffectsSettings effects(grabCut);
    effects.wait = waited;
    effects.statisticSettings.name = IStatisticsEventHandler::NAME_BACKGROUND_RM;
    // Only an IEffectRequester can report a refusal; through plain ApplyEffect the request counts
    // as accepted.
    if (auto* requester = dynamic_cast<IEffectRequester*>(&engine))
        return requester->TryApplyEffect(effects, {});
    engine.ApplyEffect(effects, {});
    return true;
}
}

// Multiplied in 32 bits, 65536 x 65536 would come out as 0 and count as small. A picture of
// exactly WAIT_PIXELS is still waited for.
bool PhotoCorePainterCommonRemoveBackground::WaitsForSegmentation(const Conf::FrameInfo& picture)
{
    // In 64 bits: a picture of 4 G pixels or more is no small one.
    return std::uint64_t(picture.width) * picture.height <= WAIT_PIXELS;
}

bool PhotoCorePainterCommonRemoveBackground::NeedsSegmentation(IPhotoCoreDrawer& engine,
                                                               const boost::intrusive_ptr<IPhotoCoreUndo>& undo,
                                                               const FramePtr& mask, const MaskInfo& info)
{
    const int index = MarkingBrushIndex(engine);
    // Segmentation needs both object and background marks. Either may be missing from the stored
    // masks only if the brush is painting it now, as the current stroke is not stored yet.
    if (index != MARK_BACKGROUND && undo->GetMaskPixelCount({MARK_BACKGROUND}) == 0)
        return false;
    if (index != MARK_OBJECT && undo->GetMaskPixelCount({MARK_OBJECT}) == 0)
        return false;
    const FramePtr previous = undo->GetMask(NO_INDEX);
    if (!previous)
        return false;
    Proc::CropInfo rect = info.bounds;
    // Without bounds there is nothing to compare, so the answer is to segment.
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        return true;
    // Only where both masks have pixels.
    rect.right = std::min({rect.right, mask->GetFrameInfo().width, previous->GetFrameInfo().width});
    rect.bottom = std::min({rect.bottom, mask->GetFrameInfo().height, previous->GetFrameInfo().height});

    // Can be true only while the brush paints background, since the first test has returned
    // otherwise.
    const bool firstBackground = undo->GetMaskPixelCount({MARK_BACKGROUND}) == 0;
    const auto now = static_cast<const Proc::IDataVideo&>(*mask).GetPlane(0);
    const auto before = static_cast<const Proc::IDataVideo&>(*previous).GetPlane(0);
    for (std::uint32_t y = rect.top; y < rect.bottom; ++y)
    {
        const std::uint8_t* a = now.GetRow(y);
        const std::uint8_t* p = before.GetRow(y);
        for (std::uint32_t x = rect.left; x < rect.right; ++x)
        {
            if (a[x] == p[x])
                continue;
            // Object paint counts only on pixels not yet taken as object: over MARK_FOUND it
            // merely confirms the last result, over MARK_BACKGROUND it overturns it.
            if (a[x] == MARK_OBJECT && !IsObjectMark(p[x]))
                return true;
            // Background paint counts where it takes away object pixels. Elsewhere it matters only
            // while no background mark is stored yet.
            if (a[x] == MARK_BACKGROUND && (IsObjectMark(p[x]) || firstBackground))
                return true;
        }
    }
    return false;
}

PhotoCorePainterCommonRemoveBackground::Outcome PhotoCorePainterCommonRemoveBackground::ApplyGrabCut(
    const boost::intrusive_ptr<const SettingsPainterSelCommonRemoveBackground>& settings, IPhotoCoreDrawer& engine,
    const boost::intrusive_ptr<IPhotoCoreUndo>& undo, const FramePtr& mask,
    const boost::intrusive_ptr<const Proc::IDataVideo>& start, const MaskInfo& info, bool force)
{
    if (!force && !NeedsSegmentation(engine, undo, mask, info))
    {
        undo->AddMask(mask, info);
        return Outcome::Stored;
    }
    if (RequestSegmentation(settings, engine, mask, info))
        return Outcome::Segmenting;
    // The engine is still applying another step (a segmentation running in the background) and
    // writes its undo entry meanwhile. The marks would vanish with the refused run: once that
    // step has ended they are stored over its result as a mask step of their own, and the next
    // stroke segments from them.
    LOG(WARNING) << __PRETTY_FUNCTION__ << ": the engine is busy; the stroke's marks are stored without segmentation";
    auto* requester = dynamic_cast<IEffectRequester*>(&engine);
    // GetMask must come after the wait, or the merge would miss the mask that the ending step
    // writes.
    if (requester && requester->WaitForStep())
        undo->AddMask(ChangesOver(undo->GetMask(NO_INDEX), start, mask), info);
    else
        undo->AddMask(mask, info);
    return Outcome::Refused;
}

FramePtr PhotoCorePainterCommonRemoveBackground::ChangesOver(const FramePtr& current,
                                                              const boost::intrusive_ptr<const Proc::IDataVideo>& start,
                                                              const FramePtr& mask)
{
    // Without a start there is no telling what the stroke changed, and without a current mask
    // there is nothing to keep, so the painted mask is used whole.
    if (!current || !start)
        return mask;
    FramePtr merged = current->Copy(Proc::IDataVideo::COPY_DEEP);
    const auto painted = static_cast<const Proc::IDataVideo&>(*mask).GetPlane(0);
    const auto earlier = start->GetPlane(0);
    auto out = merged->GetPlane(0);
    // Pixels beyond the smallest of the three frames keep their current value.
    const std::uint32_t width =
        std::min({merged->GetFrameInfo().width, mask->GetFrameInfo().width, start->GetFrameInfo().width});
    const std::uint32_t height =
        std::min({merged->GetFrameInfo().height, mask->GetFrameInfo().height, start->GetFrameInfo().height});
    for (std::uint32_t y = 0; y < height; ++y)
    {
        const std::uint8_t* now = painted.GetRow(y);
        const std::uint8_t* was = earlier.GetRow(y);
        std::uint8_t* row = out.GetRow(y);
        // Only pixels the stroke changed are carried over, cleared ones too. Where start holds 0,
        // mask MARK_OBJECT and current MARK_FOUND, the result is MARK_OBJECT; where mask equals
        // start, current stays.
        for (std::uint32_t x = 0; x < width; ++x)
            if (now[x] != was[x])
                row[x] = now[x];
    }
    return merged;
}
}
