/*
 * Brings a loaded frame, its EXIF tags and the core settings into agreement. The tag-driven steps
 * read a tag as text, parse its number and act on it; those that change orientation, resolution or
 * pixel aspect write the tags back to describe the new state. Null metadata read as absent tags
 * and take no writes, so the steps still run. The resolution and aspect steps both set
 * core.passThrough.resolution, and the aspect step reads tags the resolution step writes, so their
 * order matters.
 */
#include <Korvel/PhotoCore/EffectApplier.h>
#include <Korvel/PhotoCore/EngineTables.h>
#include <Korvel/PhotoCore/FormatHelper.h>
#include <Korvel/PhotoCore/IOHelper.h>
#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>

#include <Korvel/PhotoUtil/FormatSettings.h>
#include <Korvel/PhotoUtil/IFormatSettings.h>
#include <Korvel/Proc/SettingsEffectFlip.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

namespace Korvel::PhotoCore::Helpers
{
namespace
{
using Metadata = Proc::IImageMetadata;

constexpr double CENTIMETRES_PER_INCH = 2.54;

// The text of an image-block EXIF tag; none when the metadata do not hold the tag.
std::optional<std::string> TagText(const IOHelper::MetadataPtr& metadata, const std::string& tag)
{
    if (!metadata)
        return std::nullopt;
    const Core::Property& node = metadata->GetTagValue(Metadata::EXIF, Metadata::BLOCK_IMAGE, tag);
    // A tag that is present but not a string gives an empty string, which stays distinct from an
    // absent tag; neither parser below finds a number in it.
    if (node.IsValue())
        return node.GetType() == Core::Property::Type::String ? node.GetString() : std::string();
    if (node.Count() == 0)
        return std::nullopt;
    for (const Core::Property& child : node)
        if (child.GetName() == Metadata::TEXT_VALUE && child.GetType() == Core::Property::Type::String)
            return child.GetString();
    return std::string();
}

void SetTag(const IOHelper::MetadataPtr& metadata, const std::string& tag, const std::string& text)
{
    // Without metadata the write is dropped, so callers need no check of their own.
    if (metadata)
        metadata->SetTagValue(Metadata::EXIF, Metadata::BLOCK_IMAGE, tag, text);
}

// The decimal integer the text starts with.
std::optional<long long> LeadingInteger(const std::string& text)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are stepped over
    // first.
    while (begin != end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    if (begin != end && *begin == '+')
        ++begin;
    long long value = 0;
    // Text after the digits is ignored, so "6 (turned)" gives 6. A number too large for long long
    // gives none.
    const auto [rest, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || rest == begin)
        return std::nullopt;
    return value;
}

// "n/1" or "n" gives n; another denominator, or text that is no ratio, gives 0.
long long WholeResolution(const std::optional<std::string>& text)
{
    if (!text)
        return 0;
    // Without a slash, npos makes the first part the whole text. "300/1" and "300" both give 300,
    // while "3000/10" gives 0 although it divides evenly.
    const std::size_t slash = text->find('/');
    const std::string numeratorText = text->substr(0, slash);
    long long numerator = 0;
    const auto [rest, error] = std::from_chars(numeratorText.data(), numeratorText.data() + numeratorText.size(), numerator);
    // The numerator must be used up to its end: "72.5" stops at the point and gives 0.
    if (error != std::errc() || rest != numeratorText.data() + numeratorText.size()
        || numerator > std::numeric_limits<std::int32_t>::max())
        return 0;
    if (slash == std::string::npos)
        return numerator;
    const std::string denominatorText = text->substr(slash + 1);
    long long denominator = 0;
    const auto [end, denominatorError] =
        std::from_chars(denominatorText.data(), denominatorText.data() + denominatorText.size(), denominator);
    if (denominatorError != std::errc() || end != denominatorText.data() + denominatorText.size())
        return 0;
    return denominator == 1 ? numerator : 0;
}

// Writes the "n/1" form that WholeResolution reads back; 299.72 becomes "300/1".
std::string PerInchText(double value)
{
    return std::to_string(std::llround(value)) + "/1";
}

Proc::SettingsResizer Resizer(std::uint32_t width, std::uint32_t height, Proc::SettingsResizer::ResizeMode mode,
                              std::uint32_t aspectX, std::uint32_t aspectY)
{
    Proc::SettingsResizer resizer(Proc::SettingsResizer::FRAME_SIZE_CUSTOM, mode, width, height, aspectX, aspectY);
    // A target computed from an aspect ratio or asked for by a caller can be odd, such as 33 by
    // 21.
    resizer.SetOddSizesAllowed(true, true);
    resizer.SetResizeMethod(Proc::SettingsResizer::METHOD_BICUBIC);
    return resizer;
}
}

// Keyed by the number in the compression tag; the value becomes the compression algorithm of the
// format settings.
const std::map<int, std::string>& IOHelper::s_exif2FFCompressionMapping = EngineTables::Exif2FFCompressionMapping();

// Joins the caller's rotation and the turn the orientation tag asks for into one transpose. Flips
// run at once inside the switch and the turn after it; the mirrored orientations rely on that
// order.
void IOHelper::LoadPrepareOrientation(Core::PerformanceTimer& timer, SettingsCore&, FramePtr& frame,
                                      const MetadataPtr& metadata, Proc::SettingsEffectTranspose::Rotation rotation)
{
    Proc::SettingsEffectTranspose turn(int(rotation) % 4);
    const std::optional<std::string> text = TagText(metadata, Metadata::TAG_ORIENTATION);
    const std::optional<long long> orientation = text ? LeadingInteger(*text) : std::nullopt;
    const auto flip = [&](bool vertical, bool horizontal) {
        CoreUtil::ApplyEffect(Proc::SettingsEffectFlip(vertical, horizontal), frame, &timer);
    };
    switch (orientation.value_or(0))
    {
    case 2:
        flip(false, true);
        break;
    case 3:
        turn.AddAngle90();
        turn.AddAngle90();
        break;
    case 4:
        flip(true, false);
        break;
    // Mirroring the rows moves the pixel at row r, column c of H rows to row H-1-r; the clockwise
    // quarter turn then brings it to row c, column r, the transposition this value stands for.
    // Turning before flipping would give the result of value 7.
    case 5:
        turn.AddAngle90();
        flip(true, false);
        break;
    case 6:
        turn.AddAngle90();
        break;
    case 7:
        turn.SubAngle90();
        flip(true, false);
        break;
    case 8:
        turn.SubAngle90();
        break;
    default:
        break;
    }
    if (turn.GetAngle90() != 0)
        CoreUtil::ApplyEffect(turn, frame, &timer);
    // The orientation is now in the pixels, so a tag left as it was would make a later reader turn
    // them again. Other values leave the tag alone, even when the caller's own rotation was
    // applied.
    if (orientation && *orientation >= 2 && *orientation <= 8)
        SetTag(metadata, Metadata::TAG_ORIENTATION, Metadata::VAL_ORIENTATION_NORMAL);
}

void IOHelper::LoadPrepareResolution(SettingsCore& core, const ioPath& path, const std::string& format,
                                     const MetadataPtr& metadata)
{
    const long long tagX = WholeResolution(TagText(metadata, Metadata::TAG_XRESOLUTION));
    const long long tagY = WholeResolution(TagText(metadata, Metadata::TAG_YRESOLUTION));
    double x = double(tagX);
    double y = double(tagY);
    // One missing or unusable tag discards the other too, so both axes come from the same source.
    // The format's pair is treated alike: a zero on either side selects the default for both.
    if (tagX == 0 || tagY == 0)
    {
        // The format's resolution is per inch already.
        const std::unique_ptr<FormatHelper> helper(FormatHelper::Create(format, path));
        const FormatHelper::Resolution pair = helper->GetResolution();
        const bool usable = pair.first != 0 && pair.second != 0;
        x = usable ? pair.first : IPhotoCoreDrawer::RESOLUTION_DEFAULT;
        y = usable ? pair.second : IPhotoCoreDrawer::RESOLUTION_DEFAULT;
    }
    else if (TagText(metadata, Metadata::TAG_RESOLUTION_UOM) == std::optional<std::string>("3"))
    {
        // Resolutions per centimetre are written back per inch.
        x *= CENTIMETRES_PER_INCH;
        y *= CENTIMETRES_PER_INCH;
    }
    x = std::max(x, double(IPhotoCoreDrawer::RESOLUTION_DEFAULT));
    y = std::max(y, double(IPhotoCoreDrawer::RESOLUTION_DEFAULT));
    // The core keeps the unrounded larger axis while the tags are rounded: 118 per centimetre
    // gives 299.72 here and "300/1" in the tag, as long as the default is lower.
    core.passThrough.resolution = std::max(x, y);
    SetTag(metadata, Metadata::TAG_XRESOLUTION, PerInchText(x));
    SetTag(metadata, Metadata::TAG_YRESOLUTION, PerInchText(y));
    // The values are per inch by now, whatever their source; with the unit left at 3, a second run
    // would multiply by 2.54 again.
    SetTag(metadata, Metadata::TAG_RESOLUTION_UOM, Metadata::VAL_RESOLUTION_UOM_PPI);
}

void IOHelper::LoadPrepareAspect(Core::PerformanceTimer& timer, SettingsCore& core, FramePtr& frame,
                                 const MetadataPtr& metadata)
{
    const Conf::FrameInfo info = frame->GetFrameInfo();
    // Besides skipping square pixels, this keeps a zero aspect part out of the divisions below.
    if (info.aspectX == info.aspectY || info.aspectX == 0 || info.aspectY == 0)
        return;
    // The product is formed in 64 bits and before the division, so it neither wraps nor loses the
    // fraction early: 720 at 16:15 gives 768.
    std::uint64_t width = info.width;
    std::uint64_t height = info.height;
    if (info.aspectX > info.aspectY)
        width = width * info.aspectX / info.aspectY;
    else
        height = height * info.aspectY / info.aspectX;
    CoreUtil::ApplyEffect(Resizer(std::uint32_t(width), std::uint32_t(height), Proc::SettingsResizer::MODE_STRETCH, 1, 1),
                          frame, &timer);
    // Square pixels take the finer of the two resolutions on both axes. Decoders that state the
    // pixel aspect as a reduced ratio (2:1 for 300 by 150 per inch) leave the resolutions in the
    // tags; the aspect parts stand for them only when the tags tell none.
    const long long tagX = WholeResolution(TagText(metadata, Metadata::TAG_XRESOLUTION));
    const long long tagY = WholeResolution(TagText(metadata, Metadata::TAG_YRESOLUTION));
    const long long larger = tagX > 0 && tagY > 0 ? std::max(tagX, tagY) : std::max(info.aspectX, info.aspectY);
    core.passThrough.resolution = double(larger);
    SetTag(metadata, Metadata::TAG_XRESOLUTION, std::to_string(larger) + "/1");
    SetTag(metadata, Metadata::TAG_YRESOLUTION, std::to_string(larger) + "/1");
}

// Carries the compression named by the tag over to the format settings. An absent tag or a code
// the table does not hold leaves those settings as they were.
void IOHelper::LoadPrepareCompression(SettingsCore&, MetadataSettings& metadataSettings)
{
    const std::optional<std::string> text = TagText(metadataSettings.metadata, Metadata::TAG_COMPRESSION);
    if (!text)
        return;
    const long long code = LeadingInteger(*text).value_or(0);
    // Checked before the cast to int, which could otherwise turn a huge code into one the table
    // holds.
    if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max())
        return;
    const auto found = s_exif2FFCompressionMapping.find(int(code));
    if (found == s_exif2FFCompressionMapping.end())
        return;
    const PhotoUtil::IFormatSettings::Ptr settings =
        PhotoUtil::IFormatSettings::CreateFormatSettings(PhotoUtil::CompressionSettings::CLASS_ID);
    dynamic_cast<PhotoUtil::TiffFormatSettings&>(*settings).compressionAlgorithm = found->second;
    PhotoUtil::IFormatSettings::SetFormatSetting(metadataSettings.formatSettings, settings);
}

// A side below 1 keeps the source's length and is not scaled to match the other: 400 by 300 with
// width 200 and height 0 asks for 200 by 300.
void IOHelper::LoadPrepareResize(Core::PerformanceTimer& timer, FramePtr& frame, int width, int height)
{
    const Conf::FrameInfo info = frame->GetFrameInfo();
    const std::uint32_t targetWidth = width >= 1 ? std::uint32_t(width) : info.width;
    const std::uint32_t targetHeight = height >= 1 ? std::uint32_t(height) : info.height;
    if (targetWidth == info.width && targetHeight == info.height)
        return;
    CoreUtil::ApplyEffect(Resizer(targetWidth, targetHeight, Proc::SettingsResizer::MODE_FILL, info.aspectX, info.aspectY),
                          frame, &timer);
}
}
