/*
 * Checks which font paths FontsLoader reads from its JSON configuration and what the plug-in's
 * resource bundle contains. LoadPathForFonts is static and takes no argument, so the tests steer
 * it through the configuration file that the fixture writes to the resources folder; without that
 * file it reads the embedded configuration. SHIPPED_FONTS is the shared expectation for the
 * embedded case: its order must match the configuration, and its paths must match the bundle.
 * Malformed documents are checked through the parse error attached to the thrown JsonException.
 */
#include <Korvel/VovudEro/VovudEroText/FontsLoader.h>
#include <Korvel/VovudEro/VovudEroText/IObjectsConnectorID.h>

#include <Korvel/Core/Exceptions.h>

#include <ResourcesFolderTest.h>

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QResource>
#include <QString>

#include <gtest/gtest.h>

#include <boost/exception/get_error_info.hpp>

#include <string>
#include <utility>
#include <vector>

using Korvel::VovudEro::VovudEroText::FontsLoader;

namespace
{
const std::string MISSING_NODES = "Not all required nodes are found in config";

class FontsLoaderTest : public Korvel::PhotoUtil::Testing::ResourcesFolderTest
{
protected:
    // Puts the given JSON under the "config" node of the file, so the tests write just the inner
    // document: {"items":{}} becomes {"config":{"items":{}}}. A second call in the same test
    // replaces the first document.
    void WriteConfig(const std::string& config) { WriteLocal("Fonts-utf8-photo.json", R"({"config":)" + config + "}"); }

    // The parse error of the JsonException LoadPathForFonts throws, or "no error".
    static std::string ParseErrorOfLoading()
    {
        try
        {
            // The paths are ignored, as just the exception matters here. Exceptions of another
            // type pass through and fail the test.
            FontsLoader::LoadPathForFonts();
        }
        catch (const Korvel::Core::JsonException& e)
        {
            // get_error_info returns null when the exception carries no such tag, and the pointer
            // refers into the exception, so the text is copied out before the handler ends.
            const std::string* error = boost::get_error_info<Korvel::Core::JsonException::TagParseError>(e);
            return error ? *error : "JsonException without parse error";
        }
        return "no error";
    }
};

// Shipped fonts: resource path and the family the file declares.
const std::vector<std::pair<std::string, QString>> SHIPPED_FONTS = {
    {":/VovudEroText/Fonts/LeagueSpartan-Black.otf", "League Spartan"},
    {":/VovudEroText/Fonts/Dosis-ExtraBold.otf", "Dosis"},
    {":/VovudEroText/Fonts/Cabin-SemiBold.otf", "Cabin"},
    {":/VovudEroText/Fonts/BebasNeue-Bold.otf", "Bebas Neue"},
    {":/VovudEroText/Fonts/YanoneKaffeesatz-Regular.otf", "Yanone Kaffeesatz"},
    {":/VovudEroText/Fonts/CabinSketch-Regular.ttf", "Cabin Sketch"},
    {":/VovudEroText/Fonts/Quicksand-Light.ttf", "Quicksand Light"},
    {":/VovudEroText/Fonts/Comfortaa-Regular.ttf", "Comfortaa"},
    {":/VovudEroText/Fonts/LeckerliOne-Regular.ttf", "Leckerli One"},
    {":/VovudEroText/Fonts/KaushanScript-Regular.otf", "Kaushan Script"},
    {":/VovudEroText/Fonts/Humor-Sans.ttf", "Humor Sans"},
    {":/VovudEroText/Fonts/lobster.otf", "Lobster Two"},
};

TEST_F(FontsLoaderTest, ShippedConfigurationListsTwelveFontsInOrderEachRegisteringItsFamily)
{
    const std::vector<std::string> paths = FontsLoader::LoadPathForFonts();
    // The loop indexes SHIPPED_FONTS by the position in paths, so a different length must stop the
    // test here.
    ASSERT_EQ(paths.size(), SHIPPED_FONTS.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(paths[i], SHIPPED_FONTS[i].first);
        const int id = QFontDatabase::addApplicationFont(QString::fromStdString(paths[i]));
        ASSERT_GE(id, 0) << paths[i];
        EXPECT_TRUE(QFontDatabase::applicationFontFamilies(id).contains(SHIPPED_FONTS[i].second))
            << QFontDatabase::applicationFontFamilies(id).join(", ").toStdString();
    }
}

// The bundle holds the configuration, zlib-compressed, and the twelve fonts, stored as they are
// (a font is read straight from the library's memory), and nothing else.
TEST_F(FontsLoaderTest, BundleHoldsTheConfigurationCompressedAndTheFontsUncompressed)
{
    const QResource config(":/VovudEroText/configs/Fonts-utf8-photo.json");
    ASSERT_TRUE(config.isValid());
    EXPECT_EQ(config.compressionAlgorithm(), QResource::ZlibCompression);
    // Sorting by name is case-sensitive, which puts "Fonts" before "configs".
    EXPECT_EQ(QDir(":/VovudEroText").entryList(QDir::NoFilter, QDir::Name), (QStringList{"Fonts", "configs"}));
    EXPECT_EQ(QDir(":/VovudEroText/configs").entryList(QDir::NoFilter, QDir::Name), QStringList{"Fonts-utf8-photo.json"});

    QStringList expected;
    for (const auto& [path, family] : SHIPPED_FONTS)
    {
        SCOPED_TRACE(path);
        const QResource font(QString::fromStdString(path));
        ASSERT_TRUE(font.isValid());
        EXPECT_EQ(font.compressionAlgorithm(), QResource::NoCompression);
        // A lower bound on the size in bytes, which an empty or stub file would not reach.
        EXPECT_GT(font.size(), 10000);
        expected << QFileInfo(font.fileName()).fileName();
    }
    // The default QStringList sort is case-sensitive like QDir::Name, so "lobster.otf" comes last
    // in both lists.
    expected.sort();
    EXPECT_EQ(QDir(":/VovudEroText/Fonts").entryList(QDir::NoFilter, QDir::Name), expected);
}

// The document in the resources folder replaces the embedded one entirely, and every call reads
// anew: paths are taken as written, and an empty "items" gives no fonts and no error.
TEST_F(FontsLoaderTest, DocumentInTheResourcesFolderReplacesTheEmbeddedOneOnEveryCall)
{
    // Neither path exists, yet both come back unchanged: the loader does not check that a font can
    // be opened.
    WriteConfig(R"({"schemaVersion":0,"items":{"0":{"path":"/nowhere/Own.otf"},"1":{"path":":/Own/Second.ttf"}}})");
    EXPECT_EQ(FontsLoader::LoadPathForFonts(), (std::vector<std::string>{"/nowhere/Own.otf", ":/Own/Second.ttf"}));

    WriteConfig(R"({"schemaVersion":0,"items":{}})");
    EXPECT_TRUE(FontsLoader::LoadPathForFonts().empty());
}

TEST_F(FontsLoaderTest, MissingItemsOrPathIsAParseError)
{
    // One entry without "path" fails the whole load, even after a good one, and a renamed "items"
    // counts as missing. An array in place of the numbered object is accepted.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {R"({"schemaVersion":0})", MISSING_NODES},
        {R"({"schemaVersion":0,"fonts":{"0":{"path":"a.ttf"}}})", MISSING_NODES},
        {R"({"schemaVersion":0,"items":{"0":{"path":"a.ttf"},"1":{"file":"b.ttf"}}})", MISSING_NODES},
        {R"({"schemaVersion":0,"items":[{"path":"a.ttf"},{"path":"b.ttf"}]})", "no error"},
    };
    for (const auto& [config, expected] : cases)
    {
        SCOPED_TRACE(config);
        WriteConfig(config);
        EXPECT_EQ(ParseErrorOfLoading(), expected);
    }
}

// The reader refuses the document before the loader sees it.
TEST_F(FontsLoaderTest, SchemaOtherThanZeroFailsInTheReader)
{
    // The items are well formed, so the schema number alone causes the failure. The message
    // differs from MISSING_NODES, which shows that the required nodes were not what stopped it.
    WriteConfig(R"({"schemaVersion":1,"items":{"0":{"path":"a.ttf"}}})");
    EXPECT_EQ(ParseErrorOfLoading(), "Unknown schema version of config");
}

TEST(FontsLoaderIds, TextBusIdsAreTheirOwnNames)
{
    using Korvel::VovudEro::VovudEroText::IObjectsConnectorID;
    // Emitters and receivers meet on the bus by these strings, so a changed value would part them
    // from code that uses the literal name.
    EXPECT_EQ(IObjectsConnectorID::TEXT_ITEM_REMOVED, "TEXT_ITEM_REMOVED");
    EXPECT_EQ(IObjectsConnectorID::TEXT_ITEM_FONT_SIZE_PREVIEW_TO_TAB, "TEXT_ITEM_FONT_SIZE_PREVIEW_TO_TAB");
    EXPECT_EQ(IObjectsConnectorID::TEXT_ITEM_ROTATION_PREVIEW_TO_TAB, "TEXT_ITEM_ROTATION_PREVIEW_TO_TAB");
}
}
