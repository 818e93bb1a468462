#pragma once

// The table of still-image file formats: name, codec, extensions, transparency, read-only, and
// the save settings each encoder accepts. Built once while the library loads; read-only after.

#include <Korvel/PhotoUtil/IFormatSettings.h>

#include <map>
#include <string>
#include <vector>

namespace Korvel::PhotoUtil
{

class FormatHelper
{
public:
    struct FormatRecord
    {
        struct EncodeParam
        {
            IFormatSettings::Ptr settings;
            std::string replacementClassId;
        };

        FormatRecord(const std::string& codec, const std::vector<std::string>& extensions, bool supportsTransparency,
                     bool auxiliaryFlag, const std::vector<EncodeParam>& encodeParams, bool readOnly);
        FormatRecord(const FormatRecord&) = default;

        std::string codec;
        std::vector<std::string> extensions;
        bool supportsTransparency;
        bool auxiliaryFlag;
        std::vector<EncodeParam> encodeParams;
        bool readOnly;
    };

    using ImageFormats = std::map<std::string, FormatRecord>;

    // Lookups answer s_emptyImageFormat (empty name) when nothing matches and mustExist is false,
    // and throw std::invalid_argument when it is true.
    static const ImageFormats::value_type& GetFormatDescription(const std::string& name, bool mustExist);
    // Case-insensitive; the extension without its dot.
    static const ImageFormats::value_type& GetFormatDescriptionForExtension(const std::string& extension, bool mustExist);
    static const ImageFormats::value_type& GetFormatDescriptionForCodec(const std::string& codec, bool mustExist);
    // Every extension for IFormatFile::GROUP_ALL_IMAGES, else the extensions of the format so named.
    static std::vector<std::string> GetSupportedFormatExtensionsForGroup(const std::string& group);

    static ImageFormats::const_iterator begin();
    static ImageFormats::const_iterator end();

    static const ImageFormats& s_imageFormats;
    static const ImageFormats::value_type& s_emptyImageFormat;

    static const std::string FORMAT_JPEG;
    static const std::string FORMAT_PNG;
    static const std::string FORMAT_BMP;
    static const std::string FORMAT_DPX;
    static const std::string FORMAT_PBM;
    static const std::string FORMAT_PGM;
    static const std::string FORMAT_PPM;
    static const std::string FORMAT_PIX;
    static const std::string FORMAT_PICTOR;
    static const std::string FORMAT_SUNRUST;
    static const std::string FORMAT_TIFF;
    static const std::string FORMAT_TGA;
    static const std::string FORMAT_PCX;
    static const std::string FORMAT_XBM;
    static const std::string FORMAT_JPEG2000;
    static const std::string FORMAT_GIF;
    static const std::string FORMAT_WEBP;
    static const std::string FORMAT_RAW;
    static const std::string DEFAULT_EXTENTION;   // "jpg"
    static const std::string SELECTION_EXTENTION; // "pgm"
};

} // namespace Korvel::PhotoUtil
