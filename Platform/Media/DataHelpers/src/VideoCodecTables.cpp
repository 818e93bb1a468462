// Default descriptions and allowed values of the video codecs the recorder and the export presets
// use. The values follow what FFmpeg's encoders for them take (libx264, mjpeg, libvpx, gif).
// The still-image codecs that saved photos use (png, bmp, tiff, pgm) have helpers of their own:
// they are no stream codecs, so containers never offer them.

#include "DataHelper.h"
#include "Tables.h"

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Conf/PropertyConstraints.h>
#include <Korvel/PixFmt.h>
#include <Korvel/PixFmtDescription.h>

#include <boost/rational.hpp>

#include <optional>

namespace Korvel::Conf::Details
{
namespace
{
struct Limits
{
    std::int64_t minimum;
    std::int64_t maximum;
};

struct VideoCodecRow
{
    const std::string& codecId;
    std::optional<Limits> bitrate; // none: the encoder has no bitrate control (gif)
    std::int64_t defaultBitrate;
    std::optional<Limits> quality; // codec-native scale; none: no quality setting
    std::optional<std::int64_t> defaultQuality; // the default description carries TAG_QUALITY
    const char* preset;                           // encoder preset option, or null
    // Formats of the framework's pixel-format table that the encoder takes, the one it encodes
    // from first; empty when the table holds none that describes its input (gif wants palettes).
    std::vector<PixFmt> pixelFormats;
    // Highest frame rate the format can show; none: any rate.
    std::optional<Core::Property::Rational> maxFrameRate;
};

// Function-local tables: the rows refer to constants of other libraries.
const std::vector<VideoCodecRow>& VideoRows()
{
    using Rational = Core::Property::Rational;
    static const std::vector<VideoCodecRow> rows{
        {IFormatCodecVideo::CODEC_ID_H264, Limits{100000, 50000000}, 8000000, Limits{0, 51}, 23, "veryfast",
         {PIX_FMT_YUV420P, PIX_FMT_YUVJ420P, PIX_FMT_NV12, PIX_FMT_GRAY8}, std::nullopt},
        {IFormatCodecVideo::CODEC_ID_MJPEG, Limits{1000000, 200000000}, 40000000, Limits{1, 100}, std::nullopt,
         nullptr, {PIX_FMT_YUVJ420P, PIX_FMT_YUV420P}, std::nullopt},
        {IFormatCodecVideo::CODEC_ID_VP8, Limits{100000, 30000000}, 8000000, Limits{4, 63}, 30, nullptr,
         {PIX_FMT_YUV420P}, std::nullopt},
        // GIF frame delays count hundredths of a second and players stretch delays below two of
        // them, so 50 frames per second is the fastest animation that plays as recorded.
        {IFormatCodecVideo::CODEC_ID_GIF, std::nullopt, 0, std::nullopt, std::nullopt, nullptr, {}, Rational(50, 1)},
    };
    return rows;
}

// The still-image codecs: the description names the codec only; the formats are those the FFmpeg
// encoder takes, the one it encodes from first.
struct StillCodecRow
{
    const std::string& codecId;
    std::vector<PixFmt> pixelFormats;
};

const std::vector<StillCodecRow>& StillRows()
{
    static const std::vector<StillCodecRow> rows{
        {IFormatCodecVideo::CODEC_ID_PNG, {PIX_FMT_RGB24, PIX_FMT_RGBA, PIX_FMT_GRAY8}},
        {IFormatCodecVideo::CODEC_ID_BMP, {PIX_FMT_BGR24, PIX_FMT_BGRA, PIX_FMT_GRAY8}},
        {IFormatCodecVideo::CODEC_ID_TIFF, {PIX_FMT_RGB24, PIX_FMT_RGBA, PIX_FMT_GRAY8}},
        {IFormatCodecVideo::CODEC_ID_PGM, {PIX_FMT_GRAY8}},
    };
    return rows;
}

boost::intrusive_ptr<ValueListConstraint> PixelFormatList(const std::vector<PixFmt>& formats)
{
    std::vector<std::pair<std::string, std::int64_t>> values;
    for (const PixFmt format : formats)
        values.emplace_back(PixFmtDescription::Find(format).GetName(), format);
    return ValueListConstraint::FromEnumeration(values);
}

boost::intrusive_ptr<ValueListConstraint> FrameRatesUpTo(const Core::Property::Rational& maximum)
{
    std::vector<ValueListConstraint::Entry> entries;
    for (const auto& [name, rate] : GetNamedFrameRates())
    {
        if (rate <= maximum)
            entries.push_back({name, Core::Property(name, rate)});
    }
    return new ValueListConstraint(std::move(entries));
}

Core::Property DefaultDescription(const VideoCodecRow& row)
{
    Core::Property description;
    description.SetChildT(IFormatCodec::TAG_CODEC_ID, row.codecId);
    description.SetChildT(IFormatCodec::TAG_BITRATE_MODE, IFormatCodec::TAG_BITRATE_MODE_VBR);
    if (row.defaultQuality)
        description.SetChildT(IFormatCodec::TAG_QUALITY, *row.defaultQuality);
    if (row.bitrate)
        description.SetChildT(IFormatCodec::TAG_BITRATE, row.defaultBitrate);
    Core::Property& options = description.SetChild(IFormatCodec::TAG_CODEC_OPTIONS_ENCODE);
    if (row.preset)
        options.SetChildT(IFormatCodec::TAG_PRESET, std::string(row.preset));
    return description;
}
}

const std::vector<std::string>& GetVideoCodecIds()
{
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> result;
        for (const auto& row : VideoRows())
            result.push_back(row.codecId);
        return result;
    }();
    return ids;
}

boost::intrusive_ptr<IDataHelper> CreateVideoCodecHelper(const std::string& codecId)
{
    for (const auto& row : VideoRows())
    {
        if (row.codecId != codecId)
            continue;
        IDataHelper::Constraints constraints;
        if (row.bitrate)
            constraints[IFormatCodec::TAG_BITRATE] = RangeConstraint::Integer(row.bitrate->minimum, row.bitrate->maximum);
        if (row.quality)
            constraints[IFormatCodec::TAG_QUALITY] = RangeConstraint::Integer(row.quality->minimum, row.quality->maximum);
        if (!row.pixelFormats.empty())
            constraints[IFormatCodecVideo::TAG_PIXEL_FORMAT] = PixelFormatList(row.pixelFormats);
        if (row.maxFrameRate)
            constraints[IFormatCodecVideo::TAG_FPS] = FrameRatesUpTo(*row.maxFrameRate);
        return new DataHelper(DefaultDescription(row), std::move(constraints));
    }
    for (const auto& row : StillRows())
    {
        if (row.codecId != codecId)
            continue;
        Core::Property description;
        description.SetChildT(IFormatCodec::TAG_CODEC_ID, row.codecId);
        IDataHelper::Constraints constraints;
        constraints[IFormatCodecVideo::TAG_PIXEL_FORMAT] = PixelFormatList(row.pixelFormats);
        return new DataHelper(std::move(description), std::move(constraints));
    }
    return nullptr;
}
}
