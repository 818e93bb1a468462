#pragma once

// Reads the image-block tags of a picture's header without decoding it: from the first image file
// directory of the EXIF data (a JPEG's APP1 segment or a TIFF file) the orientation, the X and Y
// resolution, their unit and the compression; when the EXIF data give no resolution, the file's own
// density (JFIF or PNG pHYs) instead. Every read is bounded by the bytes there are: damaged or
// hostile files give fewer tags, never a failure.

#include <Korvel/Proc/IImageMetadata.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Korvel::Proc
{
struct ImageHeaderTags
{
    std::optional<std::string> orientation;    // decimal, "1" to "8" for sane files
    std::optional<std::string> xResolution;    // "numerator/denominator"
    std::optional<std::string> yResolution;
    std::optional<std::string> resolutionUnit; // "2" inch, "3" centimetre
    std::optional<std::string> compression;    // decimal TIFF compression code
};

// Random access to the bytes of a picture; Read returns how many bytes it copied.
class IByteSource
{
public:
    virtual ~IByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    virtual std::size_t Read(std::uint64_t offset, void* target, std::size_t size) const = 0;
};

ImageHeaderTags ReadImageHeaderTags(const IByteSource& source);
ImageHeaderTags ReadImageHeaderTags(const std::uint8_t* data, std::size_t size);
// Of a local file; a file that cannot be opened gives no tags.
ImageHeaderTags ReadImageHeaderTagsFromFile(const std::string& path);

// Writes the tags found into the metadata, group EXIF, block BLOCK_IMAGE; tags not found are left
// as they were.
void FillImageMetadata(const ImageHeaderTags& tags, IImageMetadata& metadata);
}
