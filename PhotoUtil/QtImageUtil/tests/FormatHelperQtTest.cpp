// The Qt image-format helper: dialog filters, the openable test, decoder names and the four
// save-option functions.

#include <Korvel/PhotoUtil/FormatHelper.h>
#include <Korvel/PhotoUtil/FormatHelperQt.h>
#include <Korvel/PhotoUtil/FormatSettings.h>

#include <Korvel/Conf/IFormatCodec.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Korvel;
using namespace Korvel::PhotoUtil;
using SettingsList = FormatHelperQt::SettingsList;

namespace
{
// Keeps the list's order, so comparing the result checks the number, classes and sequence of the
// settings at once. Items must not be null.
std::vector<std::string> ClassIds(const SettingsList& list)
{
    std::vector<std::string> ids;
    for (const auto& item : list)
        ids.push_back(item->GetClassId());
    return ids;
}

// The cast to a reference throws std::bad_cast for settings of another class, so a wrong type
// fails the test instead of yielding a meaningless number.
std::int32_t Quality(const IFormatSettings::Ptr& settings)
{
    return dynamic_cast<const JpegFormatSettings&>(*settings).quality;
}
} // namespace

// The whole string is compared, which pins the order of formats, the order of extensions within
// each and the ";;" between entries. A read-only format such as GIF must not appear.
TEST(FormatHelperQtTest, SaveFilterListsTheElevenWritableFormatsInTableOrder)
{
    EXPECT_EQ(FormatHelperQt::GetExtFilterForSaveDialog().toStdString(),
              "Image BMP (*.bmp);;Image DPX (*.dpx);;"
              "Image JPEG (*.jpg *.jpeg *.jpe *.jfif *.jif);;Image PBM (*.pbm);;Image PCX (*.pcx);;"
              "Image PGM (*.pgm *.pnm);;Image PNG (*.png);;Image PPM (*.ppm);;Image TGA (*.tga);;"
              "Image TIFF (*.tiff *.tif);;Image XBM (*.xbm)");
}

TEST(FormatHelperQtTest, FilterEntriesOfNamesAndExtensions)
{
    // Different characters for the two separators show that each one lands in its own place.
    EXPECT_EQ(FormatHelperQt::GetExtFilterForFormatName("TIFF", ',', true, ';').toStdString(),
              "Image TIFF (*.tiff,*.tif);*.tiff,*.tif");
    EXPECT_THROW(FormatHelperQt::GetExtFilterForFormatName("NOPE", ' ', false, ' '), std::invalid_argument);

    // The cases cover a match in upper case, the JPEG fallback for an unknown extension, and the
    // same read-only format with and without saving.
    const struct
    {
        const char* extension;
        bool forSaving;
        const char* expected;
    } cases[] = {
        {"PNG", false, "Image PNG (*.png)"},
        {"xyz", false, "Image JPEG (*.jpg *.jpeg *.jpe *.jfif *.jif)"},
        {"gif", true, "Image JPEG (*.jpg *.jpeg *.jpe *.jfif *.jif)"}, // read-only, saving
        {"gif", false, "Image GIF (*.gif)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatHelperQt::GetExtFilterForExtension(c.extension, c.forSaving).toStdString(), c.expected)
            << c.extension;
}

TEST(FormatHelperQtTest, OpenFilterHoldsTheGroupNameEveryPatternAndAllFiles)
{
    const std::string filter = FormatHelperQt::GetExtFilterForOpenImagesDialog().toStdString();
    const std::string patterns = FormatHelperQt::GetSupportedFormatExtensionsForGroup("all_images", ' ').toStdString();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(filter.rfind("All images (", 0), 0u) << filter;
    // The leading bracket and the trailing ");;" make sure that the patterns fill a bracketed part
    // of their own, directly before the All Files entry. An optional tip between name and patterns
    // is not checked.
    EXPECT_NE(filter.find("(" + patterns + ");;All Files (*.*)"), std::string::npos) << filter;
    EXPECT_NE(patterns.find("*.jpg *.jpeg"), std::string::npos);
    EXPECT_EQ(FormatHelperQt::GetSupportsTransparencyFormats().toStdString(), "BMP, DPX, PNG, TGA, TIFF");
}

TEST(FormatHelperQtTest, CanOpenExistingFilesWithAnImageSuffixInAnyCase)
{
    QTemporaryDir folder;
    // The files are created empty: CanOpenFile judges by suffix and existence and never reads the
    // content. "missing.png" is left out here, so its good suffix alone must not be enough.
    for (const char* name : {"picture.PNG", "picture.txt", "no_suffix", "picture.Jpeg"})
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const std::pair<const char*, bool> cases[] = {
        {"picture.PNG", true}, {"picture.Jpeg", true}, {"picture.txt", false},
        {"no_suffix", false},  {"missing.png", false},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(FormatHelperQt::CanOpenFile(folder.filePath(name)), expected) << name;
}

TEST(FormatHelperQtTest, DecoderAndEncoderNames)
{
    // The full name comes from the codec library, so only "PNG" is required in it, and the value
    // itself then serves as the expected text for the guessed cases.
    const std::string png = FormatHelperQt::GetDecoderName("png", "");
    EXPECT_NE(png.find("PNG"), std::string::npos) << png;
    // The "none" id and an empty id must both lead to the guess from the extension.
    EXPECT_EQ(FormatHelperQt::GetDecoderName(Conf::IFormatCodec::CODEC_ID_NONE, "png"), "Probably " + png);
    EXPECT_EQ(FormatHelperQt::GetDecoderName("", "png"), "Probably " + png);
    EXPECT_EQ(FormatHelperQt::GetEncoderName("", "png"), "Probably " + FormatHelperQt::GetEncoderName("png", ""));
}

TEST(FormatHelperQtTest, SaveOptionListsTakeCurrentValuesReplacementsAndDefaults)
{
    // 42 serves as a marker: wherever it shows up later, the value was taken from this object.
    const IFormatSettings::Ptr current(new JpegFormatSettings(42));

    const SettingsList jpeg = FormatHelperQt::SetSaveSettings("JPG", {current});
    ASSERT_EQ(ClassIds(jpeg), std::vector<std::string>{JpegFormatSettings::CLASS_ID});
    EXPECT_EQ(Quality(jpeg.front()), 42);
    // Compares pointers. Sharing the object would let edits of the new save settings change the
    // current ones.
    EXPECT_NE(jpeg.front(), current); // a clone

    const SettingsList defaults = FormatHelperQt::GetSaveOptionsDefault(FormatHelper::FORMAT_JPEG, {current});
    ASSERT_EQ(defaults.size(), 1u);
    // The 42 must be ignored here although a setting of the same class is supplied. The expected
    // value is that of a freshly constructed object, so the test relies on the user's default
    // being the same.
    EXPECT_EQ(Quality(defaults.front()), JpegFormatSettings().quality);

    // Unknown extensions and names give an empty list, without an exception and without falling
    // back to JPEG.
    EXPECT_TRUE(FormatHelperQt::SetSaveSettings("xyz", {current}).empty());
    EXPECT_TRUE(FormatHelperQt::GetSaveOptionsDefault("NOPE", {current}).empty());

    // the opened TIFF's compression stands in for the TIFF save settings
    const SettingsList tiff =
        FormatHelperQt::SetSaveSettings("tif", {IFormatSettings::Ptr(new CompressionSettings("lzw"))});
    ASSERT_EQ(ClassIds(tiff), std::vector<std::string>{TiffFormatSettings::CLASS_ID});
    EXPECT_EQ(dynamic_cast<const TiffFormatSettings&>(*tiff.front()).compressionAlgorithm, "lzw");
}

TEST(FormatHelperQtTest, SetFormatSettingReplacesInPlaceAndFilterRemovesTheCodecsOwn)
{
    const IFormatSettings::Ptr tiff(new TiffFormatSettings());
    SettingsList list{IFormatSettings::Ptr(new JpegFormatSettings(10)), tiff};
    const IFormatSettings::Ptr replacement(new JpegFormatSettings(77));
    FormatHelperQt::SetFormatSettingForFormat(list, replacement, FormatHelper::FORMAT_JPEG);
    ASSERT_EQ(list.size(), 2u);
    // Pointer equality shows that the given object itself is stored, at the old position and with
    // its neighbour untouched.
    EXPECT_EQ(list[0], replacement);
    EXPECT_EQ(list[1], tiff);

    // Lists compare by pointer, so the surviving TIFF element must be the same object as before.
    // The JPEG settings go because they belong to the format found for "mjpeg".
    EXPECT_EQ(FormatHelperQt::FilterSaveOptions("mjpeg", list), SettingsList{tiff});

    // a stand-in class of the format's record is replaced too; anything else is appended
    SettingsList opened{IFormatSettings::Ptr(new CompressionSettings("lzw"))};
    FormatHelperQt::SetFormatSettingForFormat(opened, tiff, FormatHelper::FORMAT_TIFF);
    EXPECT_EQ(opened, SettingsList{tiff});
    FormatHelperQt::SetFormatSettingForFormat(opened, replacement, FormatHelper::FORMAT_TIFF);
    EXPECT_EQ(opened, (SettingsList{tiff, replacement}));
    // An unknown codec has no record to filter by, so the list comes back complete.
    EXPECT_EQ(FormatHelperQt::FilterSaveOptions("no-such-codec", list), list);
}
