/*
 * Checks in the encoded bytes that save settings reach the encoder. EncodeStill turns a generated
 * picture into a file image using a codec the settings have updated; the TIFF test then reads the
 * compression tag from it, and the JPEG test compares two qualities.
 */
#include <Korvel/PhotoUtil/FormatSettings.h>

#include <Korvel/Conf/EncoderDescription.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/IEncoder.h>
#include <Korvel/Proc/StreamOneFrameVideo.h>
#include <Korvel/Util/ImageUtils.h>

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Korvel;
using namespace Korvel::PhotoUtil;

namespace
{
// Encodes one 64 x 48 picture with the codec of the description after the settings updated it.
std::vector<std::uint8_t> EncodeStill(const std::string& codecId, const IFormatSettings& settings)
{
    auto codec = Conf::IFormatCodecVideo::Create();
    codec->SetCodecId(codecId);
    // The settings are applied after the codec identifier is set and before the encoder
    // description is made from the codec.
    settings.UpdateFormatCodec(codec);

    QImage image(64, 48, QImage::Format_ARGB32);
    // Red and green stay in range (63 * 4 = 252, 47 * 5 = 235), while blue wraps at 256.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    auto& core = Core::CoreManager::Instance();
    const auto frame = Util::ImageUtils::ImageToFrame(image, core.GetDataVideoFFFactory());
    const auto encoder =
        core.GetCodecFactory()->CreateVideoEncoder(Proc::StreamOneFrameVideo::Create(frame), Conf::MakeStillEncoderDescription(*codec));
    std::vector<std::uint8_t> bytes;
    // The encoder is read until it returns no packet, and the pieces are joined in order.
    while (const auto packet = encoder->Read())
        bytes.insert(bytes.end(), packet->GetData(), packet->GetData() + packet->GetSize());
    return bytes;
}

// The Compression tag (259) of the first image directory of a little-endian TIFF file.
int TiffCompression(const std::vector<std::uint8_t>& tiff)
{
    // Low byte first: 0x05 0x80 gives 0x8005, or 32773. at() throws on a truncated file instead of
    // reading past its end.
    const auto u16 = [&](std::size_t at) { return tiff.at(at) | tiff.at(at + 1) << 8; };
    // Both halves are made unsigned before the shift, so a high half of 0x8000 or more does not
    // overflow int.
    const auto u32 = [&](std::size_t at) { return std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16; };
    if (tiff.size() < 8 || tiff[0] != 'I' || tiff[1] != 'I')
        return -1;
    const std::size_t directory = u32(4);
    const int entries = u16(directory);
    for (int i = 0; i < entries; ++i)
    {
        // A two-byte count precedes entries of 12 bytes; with the directory at 8, the second entry
        // starts at 8 + 2 + 12 = 22.
        const std::size_t entry = directory + 2 + 12 * i;
        if (u16(entry) == 259)
            return u16(entry + 8);
    }
    return -1;
}
} // namespace

TEST(SaveSettingsReachEncoders, TiffCompressionTagFollowsTheAlgorithm)
{
    const std::pair<const char*, int> cases[] = {{"packbits", 32773}, {"lzw", 5}, {"deflate", 8}, {"raw", 1}};
    for (const auto& [algorithm, tag] : cases)
    {
        const auto tiff = EncodeStill(Conf::IFormatCodecVideo::CODEC_ID_TIFF, TiffFormatSettings(algorithm));
        EXPECT_EQ(tag, TiffCompression(tiff)) << algorithm;
    }
}

TEST(SaveSettingsReachEncoders, JpegQualityChangesTheEncoding)
{
    const auto low = EncodeStill(Conf::IFormatCodecVideo::CODEC_ID_MJPEG, JpegFormatSettings(10));
    const auto high = EncodeStill(Conf::IFormatCodecVideo::CODEC_ID_MJPEG, JpegFormatSettings(95));
    // An empty low-quality result would pass both comparisons below, so it is ruled out first.
    ASSERT_FALSE(low.empty());
    ASSERT_FALSE(high.empty());
    EXPECT_NE(low, high);
    EXPECT_LT(low.size(), high.size());
}
