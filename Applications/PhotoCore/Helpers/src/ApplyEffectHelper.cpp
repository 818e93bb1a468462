/*
 * Sets an effect's apply mode, then puts its frames into a workable state before the run and
 * undoes that afterwards. PrepareFrames keeps the alpha plane and records the full size when it
 * shrinks the first frame; Postprocess reads both back, so the two calls belong to one run on one
 * helper. The two-input variant also makes sure of a second frame, falling back to the current
 * selection mask, and fits it to the size the first one has after shrinking.
 */
#include <Korvel/PhotoCore/ApplyEffectHelper.h>
#include <Korvel/PhotoCore/EffectApplier.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <boost/throw_exception.hpp>

#include <cstring>
#include <vector>

namespace Korvel::PhotoCore::Helpers
{
namespace
{
Proc::SettingsResizer ExplicitSize(std::uint32_t width, std::uint32_t height, std::uint32_t aspectX,
                                   std::uint32_t aspectY)
{
    Proc::SettingsResizer resizer(Proc::SettingsResizer::FRAME_SIZE_CUSTOM, Proc::SettingsResizer::MODE_STRETCH,
                                  width, height, aspectX, aspectY);
    // Halving can end on an odd side, such as 1250 to 625, and the full size to return to may be
    // odd too; both must be met exactly.
    resizer.SetOddSizesAllowed(true, true);
    resizer.SetResizeMethod(Proc::SettingsResizer::METHOD_BICUBIC);
    return resizer;
}

// Integer halving, not a fit to the limit: 5000 with a limit of 2000 goes to 2500 and then 1250. A
// size already within the limit is returned unchanged.
std::uint32_t HalveUntilWithin(std::uint32_t size, std::uint32_t limit)
{
    while (size > limit)
        size /= 2;
    return size;
}

// A new frame of the source's pixel format at the given size, each pixel taken from the nearest
// source pixel: labels stay labels. Only single-plane formats are scaled this way.
boost::intrusive_ptr<Proc::IDataVideo> ResizeNearest(const boost::intrusive_ptr<const Proc::IDataVideo>& source,
                                                     const Conf::FrameInfo& size)
{
    const Conf::FrameInfo from = source->GetFrameInfo();
    Conf::FrameInfo info = from;
    info.width = size.width;
    info.height = size.height;
    auto target = Proc::DataVideoFF::Create(source->GetPixelFormat(), info);
    const auto in = source->GetPlane(0);
    const auto out = static_cast<Proc::IDataVideo&>(*target).GetPlane(0);
    // The width in bytes of a single pixel in plane 0, used as the unit for all the copying below.
    const std::uint32_t bytes = Korvel::PixFmtDescription::Find(source->GetPixelFormat()).GetPlanWidthSize(1, 0);
    // Byte offsets of the source columns are worked out once and reused for every row. From 4
    // columns to 2 they are those of columns 0 and 2; the 64-bit product cannot overflow and the
    // result stays below the source width.
    std::vector<std::uint32_t> columns(info.width);
    for (std::uint32_t x = 0; x < info.width; ++x)
        columns[x] = static_cast<std::uint32_t>(std::uint64_t(x) * from.width / info.width) * bytes;
    for (std::uint32_t y = 0; y < info.height; ++y)
    {
        const std::uint8_t* row = in.GetRow(static_cast<std::uint32_t>(std::uint64_t(y) * from.height / info.height));
        std::uint8_t* destination = out.GetRow(y);
        for (std::uint32_t x = 0; x < info.width; ++x)
            std::memcpy(destination + std::size_t(x) * bytes, row + columns[x], bytes);
    }
    return target;
}
}

// The alpha-stop bit makes PrepareFrames skip SaveAlpha, so Postprocess has no plane to restore
// and the alpha stays with the frame through the effect.
const HelperSettings::ApplySettings ApplyEffectHelper::s_applyWithMask_alphaStop
    = static_cast<HelperSettings::ApplySettings>(HelperSettings::APPLY_WITH_MASK | HelperSettings::APPLY_ALPHA_STOP);

ApplyEffectHelper::ApplyEffectHelper(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo,
                                     HelperSettings::ApplySettings settings)
    : AlphaHelper(timer, undo), m_applySettings(settings)
{
}

void ApplyEffectHelper::PrepareEffect(const IPhotoCoreDrawer::IDataVideoList&, IEffectSettings::Ptr settings,
                                      SettingsCore&) const
{
    // This assigns the whole mode. A derived helper that adds a bit of its own must do so after
    // calling this, as CropHelper does.
    settings->HelperSetting().applyMode = m_applySettings;
}

void ApplyEffectHelper::PrepareFrames(IPhotoCoreDrawer::IDataVideoList& frames, IEffectSettings::ConstPtr settings,
                                      const SettingsCore&)
{
    // The alpha is taken before the shrink, so the kept plane has the full resolution and never
    // goes through the resizer.
    if (!(m_applySettings & HelperSettings::APPLY_ALPHA_STOP))
        SaveAlpha(frames.at(0));
    const HelperSettings& helper = settings->GetHelperSettings();
    ShrinkToLimit(frames.at(0), helper.maxWidth, helper.maxHeight);
}

bool ApplyEffectHelper::ShrinkToLimit(boost::intrusive_ptr<Proc::IDataVideo>& frame, std::uint32_t maxWidth,
                                      std::uint32_t maxHeight)
{
    const Conf::FrameInfo info = frame->GetFrameInfo();
    // A frame within both limits is not touched and no full size is recorded, so Postprocess does
    // not resize on its account.
    if (info.width <= maxWidth && info.height <= maxHeight)
        return false;
    m_fullWidth = info.width;
    m_fullHeight = info.height;
    m_aspectX = 1;
    m_aspectY = 1;
    // Each side is halved on its own, so the proportions may change for the run: 4000x1000 with
    // limits of 2000 runs at 2000x1000. Postprocess stretches it back to the recorded size.
    const std::uint32_t width = HalveUntilWithin(info.width, maxWidth);
    const std::uint32_t height = HalveUntilWithin(info.height, maxHeight);
    CoreUtil::ApplyEffect(ExplicitSize(width, height, info.aspectX, info.aspectY), frame, &m_timer);
    return true;
}

void ApplyEffectHelper::Postprocess(boost::intrusive_ptr<Proc::IDataVideo>& result)
{
    // Scaling back has to come before RestoreAlpha, which leaves the frame alone when its frame
    // information differs from that of the kept plane.
    if (m_fullWidth != 0 || m_fullHeight != 0 || m_aspectX != 0 || m_aspectY != 0)
        CoreUtil::ApplyEffect(ExplicitSize(m_fullWidth, m_fullHeight, 1, 1), result, &m_timer);
    RestoreAlpha(result);
}

void TwoInputEffectHelper::PrepareFrames(IPhotoCoreDrawer::IDataVideoList& frames, IEffectSettings::ConstPtr settings,
                                         const SettingsCore& core)
{
    // The first input goes first because it may be shrunk here, and the second is compared with
    // the size it ends up with.
    ApplyEffectHelper::PrepareFrames(frames, settings, core);
    if (frames.size() < 2)
        frames.resize(2);
    // A second frame brought by the run wins over the selection mask. With neither, the run ends
    // with MaskMissing.
    if (!frames[1] && m_undo)
        frames[1] = m_undo->GetMask(NO_INDEX);
    if (!frames[1])
        boost::throw_exception(Korvel::AddStack(PhotoCoreException()
                                                << TagPhotoCoreErrorCode(PhotoCoreError::MaskMissing)
                                                << TagLevelID(MessageLevelID::Default)),
                               BOOST_CURRENT_LOCATION);
    // The second input follows the size the first one runs at, so that no effect reads past it.
    const Conf::FrameInfo first = frames[0]->GetFrameInfo();
    const Conf::FrameInfo second = frames[1]->GetFrameInfo();
    // The scaled version is a new frame, so a selection mask fetched from the undo object keeps
    // its own size and pixels.
    if (first.width != second.width || first.height != second.height)
        frames[1] = ResizeNearest(frames[1], first);
}
}
