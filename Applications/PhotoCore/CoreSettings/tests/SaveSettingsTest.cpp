/*
 * Checks how save settings are serialized, copied and read back, and how the stub image metadata
 * is filled, pruned and saved. Settings go through a JSON document and are compared after reading,
 * which shows which fields are written, which are appended to and which keep their value. The
 * metadata is a property tree addressed by group, block and tag, and the small helpers below turn
 * parts of it into plain strings for comparison. The file time test works on a real file in the
 * test folder, because its expectations depend on what the file system records.
 */
#include "EffectTestSupport.h"
#include "LogCapture.h"

#include <Korvel/PhotoCore/SettingsSave.h>
#include <Korvel/PhotoCore/StubImageMetadata.h>
#include <Korvel/PhotoUtil/FormatSettings.h>
#include <Korvel/PhotoUtil/PhotoUtilException.h>

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Proc/BlobFF.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

namespace
{
using namespace EffectTest;
using Metadata = Proc::IImageMetadata;

std::string TextOf(const Metadata& metadata, const std::string& group, const std::string& tag)
{
    const Core::Property& node = metadata.GetTagValue(group, Metadata::BASE_INFO, tag);
    return node.ChildExists(Metadata::TEXT_VALUE) ? node[Metadata::TEXT_VALUE].GetString() : std::string("<none>");
}

std::string BaseText(const Metadata& metadata, const std::string& tag)
{
    return TextOf(metadata, Metadata::BASE_INFO_MAIN, tag);
}

PhotoUtil::IFormatSettings::Ptr Jpeg(std::int32_t quality)
{
    return new PhotoUtil::JpegFormatSettings(quality);
}

// The cast to a reference throws std::bad_cast when the settings are of another kind, so a wrong
// type fails the test instead of yielding a wrong number.
std::int32_t QualityOf(const PhotoUtil::IFormatSettings::Ptr& settings)
{
    return dynamic_cast<const PhotoUtil::JpegFormatSettings&>(*settings).quality;
}

TEST(SaveSettings, DefaultsRoundTripWithoutTheUnwrittenFields)
{
    SettingsSave save;
    EXPECT_TRUE(save.fileName.empty() && save.fileExtension.empty() && save.codecId.empty());
    EXPECT_TRUE(save.saveThumbnail);
    EXPECT_TRUE(save.synchronous);

    // Each field gets a value that differs from its default, so a field that was not written shows
    // up as the default after reading.
    save.fileName = "photo";
    save.fileExtension = "jpeg";
    save.codecId = "mjpeg";
    save.saveThumbnail = false;
    save.synchronous = false;
    save.formatSettings = {Jpeg(70)};
    save.metadataSettings.metadata = StubImageMetadata::Create();
    Document document;
    document.serializer->Set("item", save);
    // The metadata set above is left out of the document, which is why it is still null after
    // reading.
    EXPECT_EQ(document.Json().find("imageMetadata"), std::string::npos);

    SettingsSave read;
    read.Deserialize(document.Item());
    EXPECT_EQ(read.fileName, "photo");
    EXPECT_EQ(read.fileExtension, "jpeg");
    EXPECT_EQ(read.codecId, "mjpeg");
    EXPECT_FALSE(read.saveThumbnail);
    // It was saved as false, so true here is the constructor's default: the flag does not travel
    // with the document.
    EXPECT_TRUE(read.synchronous);
    EXPECT_FALSE(read.metadataSettings.metadata);
    ASSERT_EQ(read.formatSettings.size(), 1u);
    EXPECT_EQ(QualityOf(read.formatSettings[0]), 70);
    // Reading builds a new format settings object that is equal in content but not the same
    // instance.
    EXPECT_NE(read.formatSettings[0], save.formatSettings[0]);
}

TEST(SaveSettings, FormatSettingsAreAppendedOnReading)
{
    SettingsSave stored;
    stored.formatSettings = {Jpeg(10), PhotoUtil::TiffFormatSettings::CreateBase()};
    const std::string json = ToJson(stored);

    SettingsSave save;
    save.formatSettings = {Jpeg(99)};
    ReadInto(json, save);
    // One entry was present and two were read: 1 + 2 = 3, with the old entry first and the stored
    // ones following in their order.
    ASSERT_EQ(save.formatSettings.size(), 3u);
    EXPECT_EQ(QualityOf(save.formatSettings[0]), 99);
    EXPECT_EQ(QualityOf(save.formatSettings[1]), 10);
    EXPECT_EQ(save.formatSettings[2]->GetClassId(), "tiffFormatSettings");

    // MetadataSettings reads the same collection from a document written by SettingsSave, and
    // appends in the same way.
    MetadataSettings metadata;
    metadata.formatSettings = {Jpeg(1)};
    ReadInto(ToJson(stored), metadata);
    EXPECT_EQ(metadata.formatSettings.size(), 3u);

    // A document without the collection keeps the list.
    Document empty;
    save.Deserialize(empty.serializer);
    EXPECT_EQ(save.formatSettings.size(), 3u);
}

TEST(SaveSettings, UnknownFormatSettingsFailAfterKeepingThoseReadBefore)
{
    Document document;
    const auto collection = document.serializer->SetCollection("FormatSettingsCollection");
    collection->Set("FormatSetting", *Jpeg(5));
    // The second entry is made by hand with a name that no format settings answer to. The first
    // entry is valid and comes before it.
    collection->AddItem()->AddItem("FormatSetting");
    document.root["FormatSettingsCollection"][std::size_t(1)]["FormatSetting"]["name"] = std::string("pngSettings");
    SettingsSave save;
    EXPECT_THROW(save.Deserialize(document.serializer), PhotoUtil::PhotoUtilException);
    // Entries are appended one by one with no rollback, so the list holds the good entry when the
    // exception leaves Deserialize. A caller that catches it has a partly filled object.
    ASSERT_EQ(save.formatSettings.size(), 1u);
    EXPECT_EQ(QualityOf(save.formatSettings[0]), 5);
}

TEST(SaveSettings, CopiedAndAssignedMetadataIsIndependentOfTheSource)
{
    SettingsSave source;
    source.metadataSettings.metadata = StubImageMetadata::Create();
    source.metadataSettings.metadata->SetTagValue(Metadata::EXIF, "image", "make", "original");
    source.formatSettings = {Jpeg(50)};

    SettingsSave copied(source);
    SettingsSave assigned;
    assigned = source;
    MetadataSettings assignedMetadata;
    assignedMetadata = source.metadataSettings;
    // The copy constructor, the assignment of the whole settings and the assignment of the
    // metadata part alone must each clone the metadata. Editing all three copies would reach the
    // source if any of them still shared its pointer.
    for (MetadataSettings* copy : {&copied.metadataSettings, &assigned.metadataSettings, &assignedMetadata})
    {
        ASSERT_TRUE(copy->metadata);
        EXPECT_NE(copy->metadata, source.metadataSettings.metadata);
        copy->metadata->SetTagValue(Metadata::EXIF, "image", "make", "edited");
    }
    const Core::Property& make = source.metadataSettings.metadata->GetTagValue(Metadata::EXIF, "image", "make");
    EXPECT_EQ(make[Metadata::TEXT_VALUE].GetString(), "original");
    // The format settings are shared.
    EXPECT_EQ(assigned.formatSettings[0], source.formatSettings[0]);
}

TEST(SaveSettings, MetadataTravelsAsTextAndAMissingOneReadsAsEmpty)
{
    MetadataSettings settings;
    // Without metadata the key is still written, with an empty text.
    EXPECT_NE(ToJson(settings).find("\"imageMetadata\":\"\""), std::string::npos);
    MetadataSettings read;
    ReadInto(ToJson(settings), read);
    ASSERT_TRUE(read.metadata) << "reading always makes new metadata";
    // The empty text turns into a metadata object with an empty tree, so null does not survive the
    // round trip as null.
    EXPECT_EQ(read.metadata->GetProperty().Count(), 0u);

    // The file need not exist: the metadata is created all the same, and a tag can be added to it.
    settings.CreateMetadata("/no/such/folder/picture.png", nullptr);
    settings.metadata->SetTagValue(Metadata::EXIF, "gps", "lat", "51.5");
    // The target already holds metadata from the first read. Equality of the whole trees shows
    // that the new content replaces it.
    ReadInto(ToJson(settings), read);
    EXPECT_EQ(read.metadata->GetProperty().GetName(), Metadata::IMAGE_METADATA);
    EXPECT_EQ(read.metadata->GetProperty(), settings.metadata->GetProperty());
}

TEST(SaveSettings, CodecParametersGoIntoTheBaseInformation)
{
    const auto codec = Conf::IFormatCodecVideo::Create();
    codec->InitByPixelAspect(640, 480, 1, 1);
    codec->SetCodecId("mjpeg");
    MetadataSettings settings;
    // With no metadata the call does nothing and does not create any, so CreateMetadata has to
    // come first.
    settings.SetFormatCodecParameters(codec);
    EXPECT_FALSE(settings.metadata) << "nothing to write into";

    settings.CreateMetadata("/tmp/a/photo.jpeg", nullptr);
    // A null codec is accepted and writes no tags.
    settings.SetFormatCodecParameters(nullptr);
    EXPECT_EQ(BaseText(*settings.metadata, Conf::IFormatCodecVideo::TAG_WIDTH), "<none>");
    settings.SetFormatCodecParameters(codec);
    EXPECT_EQ(BaseText(*settings.metadata, Conf::IFormatCodecVideo::TAG_WIDTH), "640");
    EXPECT_EQ(BaseText(*settings.metadata, Conf::IFormatCodecVideo::TAG_HEIGHT), "480");
    EXPECT_EQ(BaseText(*settings.metadata, Conf::IFormatCodec::TAG_CODEC_ID), "mjpeg");

    // Passing the codec on creation has the same effect as setting it afterwards. The width is
    // kept as a number beside its text, so both forms need to stay in step.
    const auto withCodec = StubImageMetadata::Create("/tmp/a/photo.jpeg", codec);
    const Core::Property& width =
        withCodec->GetTagValue(Metadata::BASE_INFO_MAIN, Metadata::BASE_INFO, Conf::IFormatCodecVideo::TAG_WIDTH);
    EXPECT_EQ(width[Metadata::VALUE].GetInt64(), 640);
}

TEST(SaveSettings, BaseInformationOfAMissingFileHasNoSizeOrTimes)
{
    const auto metadata = StubImageMetadata::Create("/tmp/a/photo.jpeg");
    EXPECT_EQ(metadata->GetProperty().GetName(), Metadata::IMAGE_METADATA);
    // Name, extension and folder come from the path text alone, so they are present without a
    // file. Size and times need the file itself, and the whole time group is absent rather than
    // empty.
    EXPECT_EQ(BaseText(*metadata, Conf::IFormatFile::TAG_FILENAME), "photo.jpeg");
    EXPECT_EQ(BaseText(*metadata, Conf::IFormatFile::TAG_FILE_EXTENSION), "jpeg");
    EXPECT_EQ(BaseText(*metadata, Conf::IFormatFile::TAG_FILE_PATH), "/tmp/a");
    EXPECT_EQ(BaseText(*metadata, Conf::IFormatFile::TAG_FORMAT_FILE_SIZE), "<none>");
    EXPECT_FALSE(metadata->GetProperty().ChildExists(Metadata::BASE_INFO_FILE_TIME));
    // Asking for an unknown group gives an empty node, not an exception.
    EXPECT_EQ(metadata->GetTagValue("nosuchgroup", "b", "t").Count(), 0u);
}

// Expected texts are computed at run time because %x and %X follow the locale and the result
// follows the local time zone.
std::string LocalTimeText(std::time_t seconds, const char* format)
{
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[50] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

TEST(SaveSettings, FileTimesUseTheBirthTimeOnlyWhenTheFileSystemKeepsOne)
{
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "save-settings-times";
    std::filesystem::create_directories(folder);
    // Only the part after the last dot counts as the extension, so "shot.tar.png" must give "png".
    const std::filesystem::path file = folder / "shot.tar.png";
    // The temporary stream is closed at the end of the statement, so all five bytes are in the
    // file before its size is read.
    std::ofstream(file) << "12345";
    // The status changes a second after the birth, so that the two times tell apart.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // Modified 2001-02-03 04:05:06 local time, long before the file was made.
    std::tm modified{};
    // tm_year counts from 1900 and tm_mon from zero, so 101 and 1 mean February 2001.
    modified.tm_year = 101;
    modified.tm_mon = 1;
    modified.tm_mday = 3;
    modified.tm_hour = 4;
    modified.tm_min = 5;
    modified.tm_sec = 6;
    // A negative value lets mktime work out whether daylight saving time applies; a fixed value
    // could shift the hour.
    modified.tm_isdst = -1;
    const std::time_t modifiedAt = std::mktime(&modified);
    const timespec times[2] = {{modifiedAt, 0}, {modifiedAt, 0}};
    // This sets the access and modification times. The kernel sets the status change time to now
    // as a side effect, while the birth time stays, which is what the sleep above relies on.
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);

    const auto metadata = StubImageMetadata::Create(file.string());
    EXPECT_EQ(BaseText(*metadata, Conf::IFormatFile::TAG_FORMAT_FILE_SIZE), "5");
    EXPECT_EQ(BaseText(*metadata, Conf::IFormatFile::TAG_FILE_EXTENSION), "png");
    const std::string group = Metadata::BASE_INFO_FILE_TIME;
    EXPECT_EQ(TextOf(*metadata, group, Conf::IFormatFile::TAG_FILE_MODIFY_TIME), LocalTimeText(modifiedAt, "%x %X"));
    EXPECT_NE(TextOf(*metadata, group, Conf::IFormatFile::TAG_FILE_LAST_ACCESS_TIME), "<none>");
    const Core::Property& dateTime = metadata->GetTagValue(group, Metadata::BASE_INFO, Metadata::TAG_DATE_TIME);
    EXPECT_EQ(dateTime[Metadata::TAG_LABEL].GetString(), "DateTime");

    struct statx status{};
    ASSERT_EQ(statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME | STATX_CTIME, &status), 0);
    // statx reports in the mask which fields it really filled, and not every file system provides
    // a birth time, so both outcomes are checked.
    if ((status.stx_mask & STATX_BTIME) != 0)
    {
        // With equal seconds the checks below could not tell the birth time from the status change
        // time. The pause of 1.1 seconds guarantees different whole seconds.
        ASSERT_NE(status.stx_btime.tv_sec, status.stx_ctime.tv_sec);
        const std::time_t born = static_cast<std::time_t>(status.stx_btime.tv_sec);
        EXPECT_EQ(TextOf(*metadata, group, Conf::IFormatFile::TAG_FILE_CREATE_TIME), LocalTimeText(born, "%x %X"));
        EXPECT_EQ(dateTime[Metadata::TEXT_VALUE].GetString(), LocalTimeText(born, "%Y:%m:%d %H:%M:%S"));
    }
    else
    {
        // Without a birth time the create tag is left out, not filled with the status change time,
        // and DateTime falls back to the modification time.
        EXPECT_EQ(TextOf(*metadata, group, Conf::IFormatFile::TAG_FILE_CREATE_TIME), "<none>");
        EXPECT_EQ(dateTime[Metadata::TEXT_VALUE].GetString(), "2001:02:03 04:05:06");
    }
    std::filesystem::remove_all(folder);
}

// EXIF tags image.make, image.model, gps.lat and gps.lon.
StubImageMetadata::Ptr ExifSample()
{
    const auto metadata = StubImageMetadata::Create();
    for (const auto& [block, tag] : std::vector<std::pair<std::string, std::string>>{
             {"image", "make"}, {"image", "model"}, {"gps", "lat"}, {"gps", "lon"}})
        metadata->SetTagValue(Metadata::EXIF, block, tag, block + tag);
    // The tag in a second group shows whether a removal in the EXIF group spills over into others.
    metadata->SetTagValue(Metadata::IPTC, "b", "t", "v");
    return metadata;
}

// Lists full tag paths such as "exif.gps.lat". A removed group gives "<no group>" while a group
// without tags gives an empty list, a difference the cases below depend on.
std::vector<std::string> ExifTags(const Metadata& metadata)
{
    std::vector<std::string> names;
    const Core::Property& root = metadata.GetProperty();
    if (!root.ChildExists(Metadata::EXIF))
        return {"<no group>"};
    for (const auto& node : root[Metadata::EXIF])
        names.push_back(node.GetName());
    return names;
}

TEST(SaveSettings, RemoveTagKeepsOnlyTheKeptPaths)
{
    struct Case
    {
        // An empty block means the whole group; otherwise only tags of that block may be removed.
        std::string block;
        std::vector<std::string> keep;
        std::vector<std::string> left;
    };
    // With nothing kept, the group node goes too; with any kept path it stays, even if no tag is
    // left in it. A kept path covers everything below it: "exif.gps" saves both gps tags, and
    // "exif" saves all four. For block "gps" keeping "exif.gps.lon", only lat is removed, since
    // the image tags lie outside the block.
    const std::vector<Case> cases{
        {"", {}, {"<no group>"}},
        {"", {"exif.gps"}, {"exif.gps.lat", "exif.gps.lon"}},
        {"", {"exif.image.make"}, {"exif.image.make"}},
        // A kept path is a whole component: "exif.ima" keeps nothing but the group node.
        {"", {"exif.ima"}, {}},
        {"gps", {}, {"exif.image.make", "exif.image.model"}},
        {"gps", {"exif.gps.lon"}, {"exif.image.make", "exif.image.model", "exif.gps.lon"}},
        {"image", {"exif"}, {"exif.image.make", "exif.image.model", "exif.gps.lat", "exif.gps.lon"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.block + " keeping " + (c.keep.empty() ? std::string("nothing") : c.keep.front()));
        // Each case starts from a fresh sample because RemoveTag changes the tree in place.
        const auto metadata = ExifSample();
        metadata->RemoveTag(Metadata::EXIF, c.block, "", c.keep);
        EXPECT_EQ(ExifTags(*metadata), c.left);
        EXPECT_TRUE(metadata->GetProperty().ChildExists(Metadata::IPTC));
    }

    const auto metadata = ExifSample();
    metadata->RemoveTag("nosuchgroup", "", "", {});
    // The two groups are EXIF and IPTC; an unknown group name leaves both alone.
    EXPECT_EQ(metadata->GetProperty().Count(), 2u);

    MetadataSettings settings;
    settings.metadata = ExifSample();
    settings.metadata->SetTagValue(Metadata::XMP, "b", "t", "v");
    // Clearing covers every group present here. The kept path lies in EXIF, so that group shrinks
    // to one tag while IPTC and XMP vanish with their nodes.
    settings.ClearMetadata({"exif.image.model"});
    EXPECT_EQ(ExifTags(*settings.metadata), std::vector<std::string>{"exif.image.model"});
    EXPECT_FALSE(settings.metadata->GetProperty().ChildExists(Metadata::IPTC));
    EXPECT_FALSE(settings.metadata->GetProperty().ChildExists(Metadata::XMP));
}

TEST(SaveSettings, SavingMetadataWarnsThatNothingIsEmbedded)
{
    // The capture has to exist before the first Save, since both warnings are counted through it.
    LogCapture log;
    const auto metadata = StubImageMetadata::Create();
    metadata->Save("/tmp/out/picture.jpeg", nullptr);
    EXPECT_EQ(log.Count(google::GLOG_WARNING, "/tmp/out/picture.jpeg"), 1);

    const std::string bytes = "encoded";
    const auto image = Proc::BlobFF::Create(bytes.data(), bytes.size());
    const auto saved = metadata->Save(image, nullptr);
    ASSERT_TRUE(saved);
    // The result is a separate blob with the same bytes, so the caller does not get its own input
    // object back.
    EXPECT_NE(saved.get(), image.get());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(saved->GetData()), saved->GetSize()), bytes);
    // The count runs over the whole test: one warning from saving to a path and one from saving to
    // a blob.
    EXPECT_EQ(log.Count(google::GLOG_WARNING, "not embedded"), 2);
    EXPECT_FALSE(metadata->GetThumbnail());
    EXPECT_FALSE(metadata->GetPreview());
}
}
