/*
 * Checks the format table through FormatHelper: the three lookups, their error messages, the
 * contents and order of the rows, and the default settings attached to them. The expected lists
 * are written out in full, so adding a format or changing a flag or an extension requires an
 * update here. The uniqueness checks protect the lookups, which return the first match.
 */
#include <Korvel/PhotoUtil/FormatHelper.h>

#include <Korvel/Conf/IFormatFile.h>

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using namespace Korvel;
using namespace Korvel::PhotoUtil;
using Video = Conf::IFormatCodecVideo;

// Misses are requested with mustExist as false, so they return the empty element, whose name is
// the empty string.
TEST(FormatTable, LookupsByExtensionCodecAndName)
{
    struct Case
    {
        const char* how;
        std::string key;
        std::string expected; // empty: the empty element
    };
    // The misses mark the limits of each lookup: ".jpg" because dots are not stripped, "MJPEG"
    // because codecs are matched by their exact identifier, and "jpeg" as a name because names are
    // case-sensitive.
    const Case cases[] = {
        {"ext", "jpg", "JPEG"},   {"ext", "JPG", "JPEG"},  {"ext", ".jpg", ""},     {"ext", "CR2", "RAW"},
        {"ext", "pnm", "PGM"},    {"ext", "heic", ""},     {"codec", Video::CODEC_ID_MJPEG, "JPEG"},
        {"codec", Conf::IFormatCodec::CODEC_ID_NONE, "RAW"}, {"codec", "MJPEG", ""}, {"name", "TIFF", "TIFF"},
        {"name", "jpeg", ""},
    };
    for (const Case& c : cases)
    {
        const std::string how = c.how;
        // Any value of how other than "ext" or "codec" falls through to the lookup by name.
        const auto& found = how == "ext"     ? FormatHelper::GetFormatDescriptionForExtension(c.key, false)
                            : how == "codec" ? FormatHelper::GetFormatDescriptionForCodec(c.key, false)
                                             : FormatHelper::GetFormatDescription(c.key, false);
        EXPECT_EQ(c.expected, found.first) << how << " " << c.key;
    }
    // Compares addresses, so a miss must return the shared element itself and not an equal copy.
    EXPECT_EQ(&FormatHelper::s_emptyImageFormat, &FormatHelper::GetFormatDescription("nope", false));
}

TEST(FormatTable, ThrowingLookupsNameWhatWasAsked)
{
    const auto message = [](const auto& call) {
        try
        {
            call();
        }
        catch (const std::invalid_argument& e)
        {
            // Keeps the first line, so text that follows the message in what() does not matter.
            // Without a line break the whole text is kept.
            const std::string text = e.what();
            return text.substr(0, text.find('\n'));
        }
        // Reached when the call returns normally, so a missing exception shows up as a readable
        // mismatch.
        return std::string("no exception");
    };
    // The message repeats the extension as the caller wrote it, not the lower-case form used for
    // the search.
    EXPECT_EQ("Unknown extension: HEIC", message([] { FormatHelper::GetFormatDescriptionForExtension("HEIC", true); }));
    EXPECT_EQ("Unknown codec: h264", message([] { FormatHelper::GetFormatDescriptionForCodec("h264", true); }));
    // The group call has no mustExist argument; an unknown group throws by itself.
    EXPECT_EQ("Unknown image format: word", message([] { FormatHelper::GetSupportedFormatExtensionsForGroup("word"); }));
    EXPECT_EQ("RAW", FormatHelper::GetFormatDescriptionForExtension("cr2", true).first);
}

TEST(FormatTable, OrderFlagsAndGroups)
{
    // One pass collects the rows in table order, and the sets beside the plain counts reveal
    // duplicates.
    std::vector<std::string> names, writable, transparent;
    std::set<std::string> codecs, extensions;
    std::size_t extensionCount = 0;
    for (auto it = FormatHelper::begin(); it != FormatHelper::end(); ++it)
    {
        names.push_back(it->first);
        if (!it->second.readOnly)
            writable.push_back(it->first);
        if (it->second.supportsTransparency)
            transparent.push_back(it->first);
        codecs.insert(it->second.codec);
        extensionCount += it->second.extensions.size();
        extensions.insert(it->second.extensions.begin(), it->second.extensions.end());
    }
    // Alphabetical, because the map sorts by name whatever the order in which rows are added.
    EXPECT_EQ((std::vector<std::string>{"BMP", "DPX", "GIF", "JPEG", "JPEG2000", "PBM", "PCX", "PGM", "PICTOR", "PIX",
                                        "PNG", "PPM", "RAW", "SUNRUST", "TGA", "TIFF", "WEBP", "XBM"}),
              names);
    EXPECT_EQ((std::vector<std::string>{"BMP", "DPX", "JPEG", "PBM", "PCX", "PGM", "PNG", "PPM", "TGA", "TIFF", "XBM"}),
              writable);
    EXPECT_EQ((std::vector<std::string>{"BMP", "DPX", "PNG", "TGA", "TIFF"}), transparent);
    // Equal sizes mean that no two formats share a codec, so a codec lookup has one possible
    // answer.
    EXPECT_EQ(names.size(), codecs.size());
    EXPECT_EQ(extensionCount, extensions.size()); // no extension in two rows

    const auto all = FormatHelper::GetSupportedFormatExtensionsForGroup(Conf::IFormatFile::GROUP_ALL_IMAGES);
    // 38 extensions come from RAW and 25 from the other 17 formats. The first and last entries
    // follow the name order, from BMP to XBM.
    ASSERT_EQ(63u, all.size());
    EXPECT_EQ("bmp", all.front());
    EXPECT_EQ("xbm", all.back());
    EXPECT_EQ((std::vector<std::string>{"pgm", "pnm"}), FormatHelper::GetSupportedFormatExtensionsForGroup("PGM"));
}

// Looks at the two formats that have encode parameters, and at which class may replace their
// settings: none for JPEG, the compression settings for TIFF.
TEST(FormatTable, EncodeParametersHoldDefaultSettings)
{
    const auto& jpeg = FormatHelper::GetFormatDescription(FormatHelper::FORMAT_JPEG, true).second;
    ASSERT_EQ(1u, jpeg.encodeParams.size());
    EXPECT_EQ("jpegFormatSettings", jpeg.encodeParams[0].settings->GetClassId());
    EXPECT_EQ("", jpeg.encodeParams[0].replacementClassId);
    const auto& tiff = FormatHelper::GetFormatDescription(FormatHelper::FORMAT_TIFF, true).second;
    ASSERT_EQ(1u, tiff.encodeParams.size());
    EXPECT_EQ("tiffFormatSettings", tiff.encodeParams[0].settings->GetClassId());
    EXPECT_EQ("compressionFormatSettings", tiff.encodeParams[0].replacementClassId);
    EXPECT_EQ("jpg", jpeg.extensions.front());
}
