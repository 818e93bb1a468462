#pragma once

// The library's own image metadata: every tag kept in a property tree, with the base information
// of a file (size in pixels, codec, name, extension, folder, size in bytes, file times). It reads
// no tags from images and embeds none into them.

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Proc/IImageMetadata.h>
#include <Korvel/RefCount.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::PhotoCore
{
class StubImageMetadata : public RefCounted<Proc::IImageMetadata>
{
public:
    using Ptr = boost::intrusive_ptr<StubImageMetadata>;
    using CodecPtr = boost::intrusive_ptr<const Conf::IFormatCodecVideo>;

    // An empty tree with an unnamed root.
    static Ptr Create();
    // The base information of the file, and of the codec when one is given.
    static Ptr Create(const ioPath& path);
    static Ptr Create(const ioPath& path, const CodecPtr& codec);

    void Serialize(boost::intrusive_ptr<Core::IDataOutput> output) const override;
    void Deserialize(boost::intrusive_ptr<Core::IDataInput> input) override;
    boost::intrusive_ptr<Proc::IImageMetadata> Clone() const override;
    const Core::Property& GetProperty() const override { return m_root; }
    const Core::Property& GetTagValue(const std::string& group, const std::string& block,
                                      const std::string& tag) const override;
    void SetTagValue(const std::string& group, const std::string& block, const std::string& tag,
                     const std::string& value) override;
    void RemoveTag(const std::string& group, const std::string& block, const std::string& tag,
                   const std::vector<std::string>& keep) override;
    // Embedding is not built: both write nothing into the image and log a warning. The second
    // returns a copy of the image.
    void Save(const ioPath& path, boost::intrusive_ptr<const IBlob> image) override;
    boost::intrusive_ptr<IBlob> Save(boost::intrusive_ptr<const IBlob> image,
                                     boost::intrusive_ptr<const IBlob> other) override;
    // Nothing is extracted: both return null.
    boost::intrusive_ptr<IBlob> GetPreview() const override;
    boost::intrusive_ptr<IBlob> GetThumbnail() const override;

private:
    StubImageMetadata() = default;

    // Never throws: a failure is logged and the tags written before it stay.
    void SetBaseInfo(const ioPath& path, const CodecPtr& codec);

    Core::Property m_root;
};
}
