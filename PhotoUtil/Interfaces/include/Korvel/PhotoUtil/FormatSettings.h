/*
 * Declares the JPEG and TIFF save options, each a reference-counted object around one public
 * value. Callers hold them as IFormatSettings::Ptr, fill them through Deserialize or
 * SetDefaultValue, and pass the value to the encoder's description with UpdateFormatCodec. A class
 * derived from the TIFF one carries the same value under another identifier.
 */
#pragma once

#include <Korvel/PhotoUtil/IFormatSettings.h>

#include <cstdint>
#include <string>

namespace Korvel::PhotoUtil
{

class JpegFormatSettings : public RefCounted<IFormatSettings>
{
public:
    JpegFormatSettings();
    explicit JpegFormatSettings(std::int32_t quality);

    static Ptr CreateBase();
    static const std::string CLASS_ID; // "jpegFormatSettings"

    const std::string& GetClassId() const override;
    void Serialize(const boost::intrusive_ptr<ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const ISerializer>& serializer) override;
    void UpdateFormatCodec(boost::intrusive_ptr<Conf::IFormatCodecVideo>& codec) const override;
    void SetDefaultValue(const std::string& formatName) override;
    Ptr Clone() const override;
    bool operator==(const IFormatSettings& other) const override;
    bool operator<(const IFormatSettings& other) const override;

    std::int32_t quality;
};

class TiffFormatSettings : public RefCounted<IFormatSettings>
{
public:
    TiffFormatSettings();
    explicit TiffFormatSettings(std::string algorithm);

    static Ptr CreateBase();
    static const std::string CLASS_ID; // "tiffFormatSettings"

    const std::string& GetClassId() const override;
    void Serialize(const boost::intrusive_ptr<ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const ISerializer>& serializer) override;
    void UpdateFormatCodec(boost::intrusive_ptr<Conf::IFormatCodecVideo>& codec) const override;
    void SetDefaultValue(const std::string& formatName) override;
    // Overridden here and not in the JPEG class, because CompressionSettings can stand in for
    // these settings.
    bool CopyFromReplacement(const Ptr& other) override;
    Ptr Clone() const override;
    bool operator==(const IFormatSettings& other) const override;
    bool operator<(const IFormatSettings& other) const override;

    // Held as a name such as "lzw" or "packbits"; the known names are constants in Settings.h.
    std::string compressionAlgorithm;
};

// The compression of an opened TIFF image; stands in for the TIFF save settings.
class CompressionSettings final : public TiffFormatSettings
{
public:
    using TiffFormatSettings::TiffFormatSettings;

    static Ptr CreateBase();
    static const std::string CLASS_ID; // "compressionFormatSettings"

    // Equality and order start with the class identifier, so this override keeps an "lzw" here
    // different from an "lzw" in TiffFormatSettings.
    const std::string& GetClassId() const override;
    // Overridden so that a copy keeps this class and its identifier.
    Ptr Clone() const override;
};

} // namespace Korvel::PhotoUtil
