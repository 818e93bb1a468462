/*
 * Checks the save settings through their public interface: creation by identifier, list handling,
 * comparison, replacement, codec output and key names. Three small helpers build the objects, and
 * the tests compare class identifiers and field values. Several expectations fix texts that are
 * also used as keys, so a failure there can mean that stored data would no longer be found.
 */
#include <Korvel/PhotoUtil/FormatSettings.h>
#include <Korvel/PhotoUtil/PhotoUtilException.h>
#include <Korvel/PhotoUtil/Settings.h>

#include <gtest/gtest.h>

using namespace Korvel;
using namespace Korvel::PhotoUtil;

namespace
{
// The raw pointer converts to the smart pointer on return, which then owns the object.
IFormatSettings::Ptr Jpeg(int quality) { return new JpegFormatSettings(quality); }
IFormatSettings::Ptr Tiff(const std::string& algorithm) { return new TiffFormatSettings(algorithm); }
IFormatSettings::Ptr Compression(const std::string& algorithm) { return new CompressionSettings(algorithm); }
}

TEST(FormatSettings, RegistryCreatesDefaultsAndRefusesUnknownIdentifiers)
{
    // Also fixes the default JPEG quality at 1.
    EXPECT_EQ(1, dynamic_cast<JpegFormatSettings&>(*IFormatSettings::CreateFormatSettings("jpegFormatSettings")).quality);
    for (const char* id : {"tiffFormatSettings", "compressionFormatSettings"})
    {
        auto settings = IFormatSettings::CreateFormatSettings(id);
        EXPECT_EQ(id, settings->GetClassId());
        // The cast succeeds for both identifiers because the compression settings derive from the
        // TIFF ones.
        EXPECT_EQ("packbits", dynamic_cast<TiffFormatSettings&>(*settings).compressionAlgorithm);
    }
    // Caught by hand because the description is checked as well as the exception type.
    try
    {
        IFormatSettings::CreateFormatSettings("pngFormatSettings");
        FAIL();
    }
    catch (const PhotoUtilException& e)
    {
        EXPECT_EQ("Unknown Format Setting type (pngFormatSettings)!", GetDescription(e));
    }
}

TEST(FormatSettings, SetFormatSettingReplacesByClassIdentifierAndIgnoresNull)
{
    std::vector<IFormatSettings::Ptr> list = {Jpeg(1), Tiff("packbits")};
    // The value 3 must appear at index 0, which shows that replacement keeps the position.
    IFormatSettings::SetFormatSetting(list, Jpeg(3));
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ(3, dynamic_cast<JpegFormatSettings&>(*list[0]).quality);
    // Appended although a TIFF entry is present, since matching goes by identifier and not by base
    // class.
    IFormatSettings::SetFormatSetting(list, Compression("lzw"));
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ("compressionFormatSettings", list[2]->GetClassId());
    IFormatSettings::SetFormatSetting(list, nullptr);
    EXPECT_EQ(3u, list.size());

    const auto copies = IFormatSettings::CloneSettings(list);
    ASSERT_EQ(3u, copies.size());
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        // Different addresses with equal contents prove a real copy and not a shared pointer.
        EXPECT_NE(list[i].get(), copies[i].get());
        EXPECT_TRUE(*list[i] == *copies[i]) << i;
    }
}

TEST(FormatSettings, EqualityIsSameClassAndValueAndOrderIsClassThenValue)
{
    // Each row gives the expected result of both == and <. Unequal pairs are listed in both
    // directions, so an ordering that holds both ways, or neither way, would fail.
    struct Case
    {
        IFormatSettings::Ptr left, right;
        bool equal, less;
    };
    const Case cases[] = {
        {Jpeg(5), Jpeg(5), true, false},
        {Jpeg(5), Jpeg(7), false, true},
        {Jpeg(7), Jpeg(5), false, false},
        {Jpeg(5), Tiff("lzw"), false, true}, // "jpeg..." orders before "tiff..."
        {Tiff("lzw"), Jpeg(5), false, false},
        {Tiff("deflate"), Tiff("lzw"), false, true},
        {Compression("lzw"), Compression("lzw"), true, false},
        {Tiff("lzw"), Compression("lzw"), false, false}, // "tiff..." orders after "compression..."
        {Compression("lzw"), Tiff("lzw"), false, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.equal, *c.left == *c.right) << c.left->GetClassId() << " vs " << c.right->GetClassId();
        EXPECT_EQ(c.less, *c.left < *c.right) << c.left->GetClassId() << " vs " << c.right->GetClassId();
    }
}

TEST(FormatSettings, CopyFromReplacementTakesOnlyTiffCompression)
{
    TiffFormatSettings tiff;
    EXPECT_TRUE(tiff.CopyFromReplacement(Compression("lzw")));
    EXPECT_EQ("lzw", tiff.compressionAlgorithm);
    EXPECT_FALSE(tiff.CopyFromReplacement(Jpeg(3)));
    EXPECT_FALSE(tiff.CopyFromReplacement(nullptr));
    // The two refused calls must not have disturbed the "lzw" taken earlier.
    EXPECT_EQ("lzw", tiff.compressionAlgorithm);
    JpegFormatSettings jpeg;
    EXPECT_FALSE(jpeg.CopyFromReplacement(Jpeg(9)));
    EXPECT_EQ(1, jpeg.quality);
    // "raw" is not the default algorithm, but the check here is that the clone keeps the derived
    // class's identifier.
    EXPECT_EQ("compressionFormatSettings", Compression("raw")->Clone()->GetClassId());
}

TEST(FormatSettings, UpdateFormatCodecWritesQualityAndCompressionIntoTheirTrees)
{
    auto codec = Conf::IFormatCodecVideo::Create();
    Jpeg(4)->UpdateFormatCodec(codec);
    Jpeg(6)->UpdateFormatCodec(codec); // replaces in place
    Tiff("lzw")->UpdateFormatCodec(codec);
    EXPECT_EQ(6, codec->GetCommonParameters()[Conf::IFormatCodec::TAG_QUALITY].GetInt64());
    // One child after two JPEG updates and a TIFF update: the second quality replaced the first,
    // and the compression went to the other tree.
    EXPECT_EQ(1u, codec->GetCommonParameters().Count());
    EXPECT_EQ("lzw", codec->GetEncodeParameters()["compression_algo"].GetString());
}

// Relies on the test process having no application store. The values 8 and "deflate" differ from
// the defaults 1 and "packbits", so a reset to the defaults would be noticed.
TEST(FormatSettings, WithoutAnApplicationStoreTheDefaultKeepsTheCurrentValue)
{
    JpegFormatSettings jpeg(8);
    jpeg.SetDefaultValue("JPEG");
    EXPECT_EQ(8, jpeg.quality);
    TiffFormatSettings tiff("deflate");
    tiff.SetDefaultValue("TIFF");
    EXPECT_EQ("deflate", tiff.compressionAlgorithm);
}

TEST(FormatSettings, KeyNames)
{
    EXPECT_EQ("ab", Settings::Name("a", "b", ""));
    // No separator stands between the format name and the option.
    EXPECT_EQ("FormatSaveSettings_TIFFcompression_algo",
              Settings::Name("TIFF", Settings::SaveOptions::Tiff::TAG_COMPRESSION_ALGORITHM, Settings::FORMAT_SAVE_SETTINGS));
}
