#pragma once

// How an edited image is written: the file, the encoder's format settings and the metadata.

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/PhotoUtil/IFormatSettings.h>
#include <Korvel/PhotoUtil/ISerializer.h>
#include <Korvel/Proc/IImageMetadata.h>
#include <Korvel/Proc/Settings.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Korvel::PhotoCore
{
using FormatSettingsList = std::vector<PhotoUtil::IFormatSettings::Ptr>;

// The format settings and the metadata of an image. Copies share the format settings and own a
// clone of the metadata.
class MetadataSettings : public virtual PhotoUtil::ISerializable
{
public:
    using CodecPtr = boost::intrusive_ptr<const Conf::IFormatCodecVideo>;

    MetadataSettings() = default;
    MetadataSettings(const MetadataSettings& other);
    MetadataSettings& operator=(const MetadataSettings& other);
    ~MetadataSettings() override = default;

    // New metadata with the base information of the file (and of the codec when given).
    void CreateMetadata(const ioPath& path, const CodecPtr& codec);
    // Writes the codec's width, height and codec id into the base information of the metadata
    // held; nothing without a codec or metadata.
    void SetFormatCodecParameters(const CodecPtr& codec);
    // Removes the EXIF tags outside the kept dotted paths and the comment, IPTC and XMP groups.
    void ClearMetadata(const std::vector<std::string>& keep);

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    // Replaces the metadata by what the document holds and appends the document's format settings.
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    FormatSettingsList formatSettings;
    boost::intrusive_ptr<Proc::IImageMetadata> metadata;
};

class SettingsSave : public virtual PhotoUtil::ISerializable
{
public:
    SettingsSave() = default;
    // Both share the processing steps and format settings and clone the metadata.
    SettingsSave(const SettingsSave&) = default;
    SettingsSave& operator=(const SettingsSave&) = default;
    ~SettingsSave() override = default;

    // The file name, extension, codec id, thumbnail flag and format settings; reading appends the
    // document's format settings to those held.
    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    std::string fileName;
    std::string fileExtension;
    std::string codecId;
    // A thumbnail is made only for the MJPEG codec.
    bool saveThumbnail = true;
    // Not written. Set: the save runs on the calling thread.
    bool synchronous = true;
    // Not written: applied to the image before encoding.
    std::vector<std::shared_ptr<Proc::Settings>> processing;
    FormatSettingsList formatSettings;
    // Not written.
    MetadataSettings metadataSettings;
};
}
