/*
 * Checks that SetDefaultValue overlays a settings object with what the application's settings
 * store holds for a format.
 */
#include <Korvel/PhotoUtil/FormatSettings.h>

#include <Korvel/App/Application.h>
#include <Korvel/App/ISettingsManager.h>

#include <gtest/gtest.h>

using namespace Korvel;
using namespace Korvel::PhotoUtil;

TEST(StoredSaveDefaults, StoredValuesReplaceTheCurrentOnesAndMissingOnesKeepThem)
{
    const auto store = App::Application::Instance()->GetSettingsManager();
    ASSERT_TRUE(store);

    TiffFormatSettings tiff("packbits");
    tiff.SetDefaultValue("TIFF");
    EXPECT_EQ("packbits", tiff.compressionAlgorithm);
    // The key joins "FormatSaveSettings_", the format name given to SetDefaultValue and the
    // field's tag, with no separator between the last two.
    store->SetString("FormatSaveSettings_TIFFcompression_algo", "lzw");
    tiff.SetDefaultValue("TIFF");
    EXPECT_EQ("lzw", tiff.compressionAlgorithm);

    JpegFormatSettings jpeg(1);
    store->SetInt64("FormatSaveSettings_JPEG" + Conf::IFormatCodec::TAG_QUALITY, 85);
    jpeg.SetDefaultValue("JPEG");
    EXPECT_EQ(85, jpeg.quality);
    // This test stores nothing for PNG, so the 85 from the previous call stays.
    jpeg.SetDefaultValue("PNG");
    EXPECT_EQ(85, jpeg.quality);
}
