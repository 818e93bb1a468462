// The library's constants, its settings registry and its format table live in this one file, in
// the order they depend on each other: constants first, then the class identifiers, then the
// registry, then the table (whose default settings are created through the registry).

#include <Korvel/PhotoUtil/FormatHelper.h>
#include <Korvel/PhotoUtil/FormatSettings.h>
#include <Korvel/PhotoUtil/Settings.h>

#include "FormatSettingsRegistry.h"

#include <Korvel/Conf/IFormatCodecVideo.h>

namespace Korvel::PhotoUtil
{
namespace Settings
{
// Prefix of the keys under which save settings are looked up in the application's store; changing
// it makes values stored earlier unreachable.
const std::string FORMAT_SAVE_SETTINGS = "FormatSaveSettings";

namespace SaveOptions::Tiff
{
// Used in three places: as the serialized key, as the codec parameter name and as the last part of
// the stored key. A new text affects all three.
const std::string TAG_COMPRESSION_ALGORITHM = "compression_algo";
const std::string VAL_COMPRESSION_ALGORITHM_RAW = "raw";
const std::string VAL_COMPRESSION_ALGORITHM_LZW = "lzw";
const std::string VAL_COMPRESSION_ALGORITHM_DEFLATE = "deflate";
const std::string VAL_COMPRESSION_ALGORITHM_PACKBITS = "packbits";
// Copies the string above, so it has to stay below it: objects in one source file are initialised
// from top to bottom.
const std::string VAL_COMPRESSION_ALGORITHM_DEFAULT = VAL_COMPRESSION_ALGORITHM_PACKBITS;
}

namespace EffectInfo
{
const std::string KEY_NAME = "name";
const std::string KEY_GROUP = "group_name";
const std::string TAG_SETTINGS = "settings";
const std::string TAG_SETTINGS_PREVIEW = "settings_preview";
const std::string KEY_ENABLED = "enabled";
}

namespace ConfigData
{
const std::string INTENSITY = "intensity";
const std::string SCHEMA_VERSION_KEY = "schemaVersion";
const std::string GROUPS = "groups";
const std::string GROUP_ITEM_NAME = "name";
const std::string ITEMS = "items";
}
} // namespace Settings

const std::string IFormatSettings::FORMAT_SETTINGS = "FormatSettingsCollection";
const std::string IFormatSettings::FORMAT_SETTING = "FormatSetting";
// The class identifiers are registry keys, they are what lists match on, and their text decides
// the sort order: "compression..." before "jpeg..." before "tiff...". They must stay distinct, or
// one class would replace another in a list.
const std::string JpegFormatSettings::CLASS_ID = "jpegFormatSettings";
const std::string TiffFormatSettings::CLASS_ID = "tiffFormatSettings";
const std::string CompressionSettings::CLASS_ID = "compressionFormatSettings";

const FormatSettingsRegistry::Creators& FormatSettingsRegistry::Get()
{
    // Built on the first call, when the identifiers are copied in as keys, so they must be
    // initialised by then. A new settings class needs a row here before CreateFormatSettings can
    // make it.
    static const Creators creators = {
        {JpegFormatSettings::CLASS_ID, &JpegFormatSettings::CreateBase},
        {TiffFormatSettings::CLASS_ID, &TiffFormatSettings::CreateBase},
        {CompressionSettings::CLASS_ID, &CompressionSettings::CreateBase},
    };
    return creators;
}

// The names are the table's keys and are matched with exact case, so "jpeg" is not a format name.
const std::string FormatHelper::FORMAT_JPEG = "JPEG";
const std::string FormatHelper::FORMAT_PNG = "PNG";
const std::string FormatHelper::FORMAT_BMP = "BMP";
const std::string FormatHelper::FORMAT_DPX = "DPX";
const std::string FormatHelper::FORMAT_PBM = "PBM";
const std::string FormatHelper::FORMAT_PGM = "PGM";
const std::string FormatHelper::FORMAT_PPM = "PPM";
const std::string FormatHelper::FORMAT_PIX = "PIX";
const std::string FormatHelper::FORMAT_PICTOR = "PICTOR";
const std::string FormatHelper::FORMAT_SUNRUST = "SUNRUST";
const std::string FormatHelper::FORMAT_TIFF = "TIFF";
const std::string FormatHelper::FORMAT_TGA = "TGA";
const std::string FormatHelper::FORMAT_PCX = "PCX";
const std::string FormatHelper::FORMAT_XBM = "XBM";
const std::string FormatHelper::FORMAT_JPEG2000 = "JPEG2000";
const std::string FormatHelper::FORMAT_GIF = "GIF";
const std::string FormatHelper::FORMAT_WEBP = "WEBP";
const std::string FormatHelper::FORMAT_RAW = "RAW";
// Comes first in the JPEG row below, so it is also the first extension that callers see for that
// format.
const std::string FormatHelper::DEFAULT_EXTENTION = "jpg";
const std::string FormatHelper::SELECTION_EXTENTION = "pgm";

namespace
{
using Record = FormatHelper::FormatRecord;
using Video = Conf::IFormatCodecVideo;

// Makes a list with one entry: a default settings object from the registry, and the identifier of
// a class that may stand in for it, empty when there is none. An identifier missing from the
// registry throws here and stops the table from being built. The object belongs to the table's
// record, so code that wants different values should change a clone.
std::vector<Record::EncodeParam> Params(const std::string& classId, const std::string& replacement = {})
{
    return {Record::EncodeParam{IFormatSettings::CreateFormatSettings(classId), replacement}};
}

const FormatHelper::ImageFormats& BuildTable()
{
    // The lambda runs once, on the first call, and later calls return the same object, so
    // references and iterators into the table stay valid while the library is in use.
    static const FormatHelper::ImageFormats table = [] {
        const std::vector<Record::EncodeParam> none;
        FormatHelper::ImageFormats formats;
        // emplace keeps an existing entry, so a second row with the same name would be dropped
        // without an error. The order of the calls does not matter, as the map sorts by name.
        const auto add = [&](const std::string& name, const Record& record) { formats.emplace(name, record); };
        // After the extensions come supportsTransparency, auxiliaryFlag, the encode parameters and
        // readOnly. The first two are neighbouring bools that the compiler cannot tell apart if
        // swapped. This row reads: no transparency, auxiliaryFlag set, JPEG settings, writable.
        add(FormatHelper::FORMAT_JPEG,
            Record(Video::CODEC_ID_MJPEG, {FormatHelper::DEFAULT_EXTENTION, "jpeg", "jpe", "jfif", "jif"}, false, true,
                   Params(JpegFormatSettings::CLASS_ID), false));
        add(FormatHelper::FORMAT_PNG, Record(Video::CODEC_ID_PNG, {"png"}, true, true, none, false));
        add(FormatHelper::FORMAT_BMP, Record(Video::CODEC_ID_BMP, {"bmp"}, true, false, none, false));
        add(FormatHelper::FORMAT_DPX, Record(Video::CODEC_ID_DPX, {"dpx"}, true, false, none, false));
        add(FormatHelper::FORMAT_PBM, Record(Video::CODEC_ID_PBM, {"pbm"}, false, false, none, false));
        // Extensions must be lower case and appear in one row, because the lookup stops at the
        // first match. "pnm" is listed here, so it resolves to PGM and not to PBM or PPM.
        add(FormatHelper::FORMAT_PGM, Record(Video::CODEC_ID_PGM, {"pgm", "pnm"}, false, false, none, false));
        add(FormatHelper::FORMAT_PPM, Record(Video::CODEC_ID_PPM, {"ppm"}, false, false, none, false));
        // The last argument marks the format as read-only, so it can be found by the lookups but
        // is not offered as writable.
        add(FormatHelper::FORMAT_PIX, Record(Video::CODEC_ID_PIX, {"pix"}, false, false, none, true));
        add(FormatHelper::FORMAT_PICTOR, Record(Video::CODEC_ID_PICTOR, {"pic"}, false, false, none, true));
        add(FormatHelper::FORMAT_SUNRUST, Record(Video::CODEC_ID_SUNRAST, {"sun", "ras"}, false, false, none, true));
        // The second identifier names CompressionSettings as the replacement, which
        // TiffFormatSettings::CopyFromReplacement accepts.
        add(FormatHelper::FORMAT_TIFF, Record(Video::CODEC_ID_TIFF, {"tiff", "tif"}, true, true,
                                              Params(TiffFormatSettings::CLASS_ID, CompressionSettings::CLASS_ID), false));
        add(FormatHelper::FORMAT_TGA, Record(Video::CODEC_ID_TARGA, {"tga"}, true, false, none, false));
        add(FormatHelper::FORMAT_PCX, Record(Video::CODEC_ID_PCX, {"pcx"}, false, false, none, false));
        add(FormatHelper::FORMAT_XBM, Record(Video::CODEC_ID_XBM, {"xbm"}, false, false, none, false));
        add(FormatHelper::FORMAT_JPEG2000, Record(Video::CODEC_ID_JPEG2000, {"jp2", "j2p"}, false, true, none, true));
        add(FormatHelper::FORMAT_GIF, Record(Video::CODEC_ID_GIF, {"gif"}, false, false, none, true));
        add(FormatHelper::FORMAT_WEBP, Record(Video::CODEC_ID_WEBP, {"webp"}, false, true, none, true));
        // One row covers 38 extensions and has no codec of its own. A codec lookup for
        // CODEC_ID_NONE therefore returns RAW, and a second row with that identifier would make
        // the result depend on name order.
        add(FormatHelper::FORMAT_RAW,
            Record(Conf::IFormatCodec::CODEC_ID_NONE,
                   {"3fr", "arw", "bay", "bmq", "cine", "cr2", "crw", "cs1", "dc2", "dcr", "dng", "erf", "fff",
                    "hdr", "ia",  "k25", "kc2", "kdc", "mdc",  "mef", "mos", "mrw", "nef", "nrw", "orf", "pef",
                    "pxn", "qtk", "raf", "raw", "rw2", "rdc", "rwl", "sr2", "srf", "srw", "sti", "x3f"},
                   false, true, none, true));
        return formats;
    }();
    return table;
}

const FormatHelper::ImageFormats::value_type& BuildEmptyFormat()
{
    // The empty name, or the address of this element, is what marks a failed lookup. The flags do
    // not: readOnly is false here, so code that tests it first would take a miss for a writable
    // format.
    static const FormatHelper::ImageFormats::value_type empty{std::string(), Record(std::string(), {}, false, false, {}, false)};
    return empty;
}
} // namespace

// Both references name the same objects that the accessor functions below return, so comparing
// addresses works across the two ways in.
const FormatHelper::ImageFormats::value_type& FormatHelper::s_emptyImageFormat = BuildEmptyFormat();
// Builds the table during static initialisation if nothing asked for it earlier. It has to stay
// below the names, identifiers and constants, which the rows copy.
const FormatHelper::ImageFormats& FormatHelper::s_imageFormats = BuildTable();

// Gives the library's other source files access to the builder, which is local to this file.
const FormatHelper::ImageFormats& FormatHelperTable()
{
    return BuildTable();
}

const FormatHelper::ImageFormats::value_type& FormatHelperEmptyFormat()
{
    return BuildEmptyFormat();
}

} // namespace Korvel::PhotoUtil
