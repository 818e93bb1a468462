/*
 * Stores and restores two kinds of settings: image metadata with a list of format settings, and
 * the file name, extension, codec id and thumbnail choice of a save with a list of its own. Both
 * pass their list through the same pair of helpers, which record a class id with each entry and
 * use it to create the right object on reading. Metadata travels as one serialized string and is
 * cloned when its settings are copied.
 */
#include <Korvel/PhotoCore/SettingsSave.h>
#include <Korvel/PhotoCore/StubImageMetadata.h>

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Core/DataInputString.h>
#include <Korvel/Core/DataOutputString.h>

#include <cstdint>

namespace Korvel::PhotoCore
{
namespace
{
const std::string KEY_SAVE_FILE_NAME = "FormatSaveFileName";
const std::string KEY_SAVE_FILE_EXTENSION = "FormatSaveFileExtension";
const std::string KEY_SAVE_CODEC_ID = "FormatSaveCodecID";
const std::string KEY_SAVE_SAVE_THUMBNAIL = "FormatSaveSaveThumbnail";
const std::string KEY_IMAGE_METADATA = "imageMetadata";

using PhotoUtil::IFormatSettings;

boost::intrusive_ptr<Proc::IImageMetadata> CloneOf(const boost::intrusive_ptr<Proc::IImageMetadata>& metadata)
{
    // Null stays null, so settings that have no metadata can be copied as well.
    return metadata ? metadata->Clone() : nullptr;
}

// One element per format settings object, each holding it under its class id.
void WriteFormatSettings(PhotoUtil::ISerializer& serializer, const FormatSettingsList& list)
{
    const auto collection = serializer.SetCollection(IFormatSettings::FORMAT_SETTINGS);
    // Entries are dereferenced without a test, so the list must not hold null pointers.
    for (const auto& settings : list)
        collection->Set(IFormatSettings::FORMAT_SETTING, *settings);
}

// Appends the stored format settings to the list; the ones read before a failure stay.
void ReadFormatSettings(const PhotoUtil::ISerializer& serializer, FormatSettingsList& list)
{
    const auto collection = serializer.GetCollection(IFormatSettings::FORMAT_SETTINGS);
    if (!collection)
        return;
    for (std::uint64_t i = 0; i < collection->Count(); ++i)
    {
        const auto element = (*collection)[i];
        const auto item = element->GetItem(IFormatSettings::FORMAT_SETTING);
        // An element without the setting is passed over and reading goes on, so the list may gain
        // fewer entries than the collection counts.
        if (!item)
            continue;
        // Get fills an object that already exists, so the stored class id has to select and create
        // the concrete type first.
        const IFormatSettings::Ptr settings = IFormatSettings::CreateFormatSettings(item->GetClassId());
        element->Get(IFormatSettings::FORMAT_SETTING, *settings);
        list.push_back(settings);
    }
}
}

MetadataSettings::MetadataSettings(const MetadataSettings& other)
    : PhotoUtil::ISerializable(other), formatSettings(other.formatSettings), metadata(CloneOf(other.metadata))
{
}

MetadataSettings& MetadataSettings::operator=(const MetadataSettings& other)
{
    // Without this test a self-assignment would swap the metadata for a clone and part it from
    // anyone else holding the pointer.
    if (this == &other)
        return *this;
    // An assigned copy is edited on its own, as a constructed one is.
    formatSettings = other.formatSettings;
    metadata = CloneOf(other.metadata);
    return *this;
}

// Replaces any earlier metadata. The codec may be null; then only what the path and the file tell
// is filled in.
void MetadataSettings::CreateMetadata(const ioPath& path, const CodecPtr& codec)
{
    metadata = StubImageMetadata::Create(path, codec);
}

// Copies the picture size and codec id into the main base-information group. It does nothing
// without a codec or without metadata, so the metadata must have been created or read beforehand.
void MetadataSettings::SetFormatCodecParameters(const CodecPtr& codec)
{
    if (!codec || !metadata)
        return;
    const auto setBaseTag = [this](const std::string& tag, const std::string& text) {
        metadata->SetTagValue(Proc::IImageMetadata::BASE_INFO_MAIN, Proc::IImageMetadata::BASE_INFO, tag, text);
    };
    // A size tag the codec does not have counts as 0 and is written as the text "0".
    const auto width = static_cast<std::int32_t>(codec->GetTag<std::int64_t>(Conf::IFormatCodecVideo::TAG_WIDTH, 0));
    const auto height = static_cast<std::int32_t>(codec->GetTag<std::int64_t>(Conf::IFormatCodecVideo::TAG_HEIGHT, 0));
    setBaseTag(Conf::IFormatCodecVideo::TAG_WIDTH, std::to_string(width));
    setBaseTag(Conf::IFormatCodecVideo::TAG_HEIGHT, std::to_string(height));
    setBaseTag(Conf::IFormatCodec::TAG_CODEC_ID, codec->GetCodecId());
}

void MetadataSettings::ClearMetadata(const std::vector<std::string>& keep)
{
    if (!metadata)
        return;
    // Only the EXIF call passes the keep list on. The comment, IPTC and XMP groups below are
    // removed with no exceptions, and the base-information groups are not touched.
    metadata->RemoveTag(Proc::IImageMetadata::EXIF, "", "", keep);
    for (const std::string* group : {&Proc::IImageMetadata::COMMENT, &Proc::IImageMetadata::IPTC,
                                     &Proc::IImageMetadata::XMP, &Proc::IImageMetadata::XMP_PACKET})
        metadata->RemoveTag(*group, "", "", {});
}

void MetadataSettings::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    std::string text;
    if (metadata)
    {
        const auto output = Core::DataOutputString::Create();
        metadata->Serialize(output);
        text = output->GetString();
    }
    // The key is written even without metadata, with an empty text. Deserialize then skips the
    // parsing and ends with an empty metadata object, so null does not survive a round trip.
    serializer->Set(KEY_IMAGE_METADATA, text);
    WriteFormatSettings(*serializer, formatSettings);
}

void MetadataSettings::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    metadata = StubImageMetadata::Create();
    const std::string text = serializer->Get(KEY_IMAGE_METADATA, std::string());
    if (!text.empty())
        metadata->Deserialize(Core::DataInputString::Create(text));
    ReadFormatSettings(*serializer, formatSettings);
}

void SettingsSave::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    serializer->Set(KEY_SAVE_FILE_NAME, fileName);
    serializer->Set(KEY_SAVE_FILE_EXTENSION, fileExtension);
    serializer->Set(KEY_SAVE_CODEC_ID, codecId);
    serializer->Set(KEY_SAVE_SAVE_THUMBNAIL, saveThumbnail);
    WriteFormatSettings(*serializer, formatSettings);
}

void SettingsSave::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    // The present value is passed as the default, so a key missing from the stored settings leaves
    // its member unchanged.
    fileName = serializer->Get(KEY_SAVE_FILE_NAME, fileName);
    fileExtension = serializer->Get(KEY_SAVE_FILE_EXTENSION, fileExtension);
    codecId = serializer->Get(KEY_SAVE_CODEC_ID, codecId);
    saveThumbnail = serializer->Get(KEY_SAVE_SAVE_THUMBNAIL, saveThumbnail);
    ReadFormatSettings(*serializer, formatSettings);
}
}
