#pragma once

#include <Korvel/Core/IDataInput.h>
#include <Korvel/Core/IDataOutput.h>
#include <Korvel/Core/Property.h>
#include <Korvel/IBlob.h>
#include <Korvel/RefCount.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace Korvel::Proc
{
// Metadata of a still image as a property tree: groups (EXIF, IPTC ...) of tag nodes named by
// GetKey(group, block, tag); each tag node holds BLOCK_NAME, TAG_NAME, TAG, TAG_LABEL,
// TEXT_VALUE and optionally VALUE. The order of the operations is part of the contract.
class IImageMetadata : public virtual IRefCountable
{
public:
    ~IImageMetadata() override = default;

    virtual void Serialize(boost::intrusive_ptr<Core::IDataOutput> output) const = 0;
    virtual void Deserialize(boost::intrusive_ptr<Core::IDataInput> input) = 0;
    virtual boost::intrusive_ptr<IImageMetadata> Clone() const = 0;
    virtual const Core::Property& GetProperty() const = 0;
    // The tag node; an empty node when no group holds it.
    virtual const Core::Property& GetTagValue(const std::string& group, const std::string& block,
                                              const std::string& tag) const = 0;
    virtual void SetTagValue(const std::string& group, const std::string& block, const std::string& tag,
                             const std::string& value) = 0;
    // Removes the tags within GetKey(group, block, tag) that are not within a kept dotted path.
    virtual void RemoveTag(const std::string& group, const std::string& block, const std::string& tag,
                           const std::vector<std::string>& keep) = 0;
    // Writes the metadata into the image file at `path` whose content is `image`.
    virtual void Save(const ioPath& path, boost::intrusive_ptr<const IBlob> image) = 0;
    // The encoded image with the metadata embedded.
    virtual boost::intrusive_ptr<IBlob> Save(boost::intrusive_ptr<const IBlob> image,
                                             boost::intrusive_ptr<const IBlob> other) = 0;
    virtual boost::intrusive_ptr<IBlob> GetPreview() const = 0;
    virtual boost::intrusive_ptr<IBlob> GetThumbnail() const = 0;

    // group + "." + block + "." + tag.
    static std::string GetKey(const std::string& group, const std::string& block, const std::string& tag);

    static const std::string IMAGE_METADATA;
    static const std::string BASE_INFO_MAIN;
    static const std::string BASE_INFO;
    static const std::string BASE_INFO_FILE_TIME;
    static const std::string EXIF;
    static const std::string COMMENT;
    static const std::string IPTC;
    static const std::string XMP;
    static const std::string XMP_PACKET;
    static const std::string BLOCK_NAME;
    static const std::string TAG_NAME;
    static const std::string TAG;
    static const std::string TAG_LABEL;
    static const std::string TEXT_VALUE;
    static const std::string VALUE;
    static const std::string TAG_DATE_TIME;
    static const std::string TAG_ORIENTATION;
    static const std::string VAL_ORIENTATION_NORMAL; // "1"
    static const std::string BLOCK_IMAGE;
    static const std::string TAG_XRESOLUTION;
    static const std::string TAG_YRESOLUTION;
    static const std::string TAG_RESOLUTION_UOM;
    static const std::string VAL_RESOLUTION_UOM_PPI; // "2", the value of TAG_RESOLUTION_UOM for pixels per inch
    static const std::string TAG_COMPRESSION;        // the TIFF compression code, decimal
};
}
