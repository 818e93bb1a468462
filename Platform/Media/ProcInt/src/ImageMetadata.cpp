/*
 * Joins metadata names into dotted keys and defines the shared key parts and values as strings.
 */
#include <Korvel/Proc/IImageMetadata.h>

namespace Korvel::Proc
{
// Parts are joined as given: EXIF, BLOCK_IMAGE and TAG_ORIENTATION give "exif.image.orientation",
// while an empty block would leave two dots in a row.
std::string IImageMetadata::GetKey(const std::string& group, const std::string& block, const std::string& tag)
{
    return group + "." + block + "." + tag;
}

// These are namespace-scope std::string objects, so static initializers in other source files must
// not rely on them being constructed already.
const std::string IImageMetadata::IMAGE_METADATA = "image_metadata";
const std::string IImageMetadata::BASE_INFO_MAIN = "base_info_main";
const std::string IImageMetadata::BASE_INFO = "base_info";
const std::string IImageMetadata::BASE_INFO_FILE_TIME = "base_info_file_time";
const std::string IImageMetadata::EXIF = "exif";
const std::string IImageMetadata::COMMENT = "comment";
const std::string IImageMetadata::IPTC = "iptc";
const std::string IImageMetadata::XMP = "xmp";
const std::string IImageMetadata::XMP_PACKET = "xmp_packet";
const std::string IImageMetadata::BLOCK_NAME = "block_name";
const std::string IImageMetadata::TAG_NAME = "tag_name";
const std::string IImageMetadata::TAG = "tag";
const std::string IImageMetadata::TAG_LABEL = "tag_label";
const std::string IImageMetadata::TEXT_VALUE = "text_value";
const std::string IImageMetadata::VALUE = "value";
const std::string IImageMetadata::TAG_DATE_TIME = "date_time";
const std::string IImageMetadata::TAG_ORIENTATION = "orientation";
// Kept as text, so compare it with a string and not a number; Exif uses 1 for an image that needs
// no rotation or mirroring.
const std::string IImageMetadata::VAL_ORIENTATION_NORMAL = "1";
const std::string IImageMetadata::BLOCK_IMAGE = "image";
const std::string IImageMetadata::TAG_XRESOLUTION = "x_resolution";
const std::string IImageMetadata::TAG_YRESOLUTION = "y_resolution";
const std::string IImageMetadata::TAG_RESOLUTION_UOM = "resolution_unit";
// Exif uses 2 for a resolution given per inch.
const std::string IImageMetadata::VAL_RESOLUTION_UOM_PPI = "2";
const std::string IImageMetadata::TAG_COMPRESSION = "compression";
}
