/*
 * Keeps image metadata as a property tree: the root holds groups, a group holds tag nodes named by
 * the full key of group, block and tag, and a tag node holds its names, label and text as
 * children. Nodes are found by comparing whole names, since the dots in a key are part of the
 * name. Creating from a path fills the base-information groups from the codec, the path and the
 * file status, in that order. The save methods log a warning and embed nothing.
 */
#include <Korvel/PhotoCore/StubImageMetadata.h>

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/PropertySerializer.h>
#include <Korvel/Proc/BlobFF.h>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <ctime>

namespace Korvel::PhotoCore
{
namespace
{
using Metadata = Proc::IImageMetadata;
using Core::Property;

// The direct child named exactly `name` (a name with a path separator is not walked), or null.
Property* FindDirect(Property& parent, const std::string& name)
{
    const auto found = std::find_if(parent.begin(), parent.end(),
                                    [&name](const Property& child) { return child.GetName() == name; });
    // The pointer refers to the child inside the parent, not to a copy, so it must not be used
    // once that child is removed.
    return found == parent.end() ? nullptr : &*found;
}

// Looks before it adds, so repeated calls with one name share a single child instead of piling up
// duplicates.
Property& DirectChild(Property& parent, const std::string& name)
{
    Property* found = FindDirect(parent, name);
    return found ? *found : parent.Add(Property(name));
}

// A text child of a tag node; empty when it is absent or holds another type.
std::string TextOf(const Property& node, const std::string& key)
{
    // A value node has no children to search, so it is sorted out before the loop.
    if (node.IsValue())
        return {};
    const auto found = std::find_if(node.begin(), node.end(),
                                    [&key](const Property& child) { return child.GetName() == key; });
    return found != node.end() && found->GetType() == Property::Type::String ? found->GetString() : std::string();
}

// The tag node in the group, taken or created; its earlier VALUE stays.
Property& WriteTag(Property& group, const std::string& block, const std::string& tag, const std::string& label,
                   const std::string& text)
{
    // The node name is built from the group's own name, so the group must already carry it.
    // GetTagValue builds its key from the same three parts and therefore finds this node.
    Property& node = DirectChild(group, Metadata::GetKey(group.GetName(), block, tag));
    node.SetChildT(Metadata::BLOCK_NAME, block);
    node.SetChildT(Metadata::TAG_NAME, tag);
    node.SetChildT(Metadata::TAG, std::int64_t(0));
    node.SetChildT(Metadata::TAG_LABEL, label);
    node.SetChildT(Metadata::TEXT_VALUE, text);
    return node;
}

void WriteBaseTag(Property& group, const std::string& tag, const std::string& text)
{
    WriteTag(group, Metadata::BASE_INFO, tag, "", text);
}

void WriteBaseNumber(Property& group, const std::string& tag, std::int64_t value)
{
    // The number is kept twice, as text and as an integer: 1920 gives the text "1920" and the
    // value 1920.
    WriteTag(group, Metadata::BASE_INFO, tag, "", std::to_string(value)).SetChildT(Metadata::VALUE, value);
}

// Formats in the local time zone and drops fractions of a second. A time that localtime_r cannot
// convert gives an empty string.
std::string FormatTime(const statx_timestamp& stamp, const char* format)
{
    const std::time_t seconds = static_cast<std::time_t>(stamp.tv_sec);
    std::tm local{};
    char text[50] = {};
    if (localtime_r(&seconds, &local) == nullptr)
        return {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// p equals q or lies below it.
bool Within(const std::string& p, const std::string& q)
{
    // The character after the prefix must be a dot, so that only whole key parts match: "a.b.c"
    // lies below "a.b", but "a.bc" does not. The length test comes first and keeps the index
    // inside p.
    return p == q || (p.size() > q.size() && p.compare(0, q.size(), q) == 0 && p[q.size()] == '.');
}

bool WithinAny(const std::string& path, const std::vector<std::string>& kept)
{
    return std::any_of(kept.begin(), kept.end(), [&path](const std::string& k) { return Within(path, k); });
}

// Within any kept path for some path below the group.
bool KeepsInside(const std::string& group, const std::vector<std::string>& kept)
{
    // The roles are reversed against WithinAny: here the kept path has to equal the group or lie
    // below it.
    return std::any_of(kept.begin(), kept.end(), [&group](const std::string& k) { return Within(k, group); });
}
}

StubImageMetadata::Ptr StubImageMetadata::Create()
{
    return Ptr(new StubImageMetadata());
}

StubImageMetadata::Ptr StubImageMetadata::Create(const ioPath& path)
{
    return Create(path, nullptr);
}

// Names the root and fills in the base information, which the overload without arguments does not
// do. A null codec is allowed and leaves out the size and codec id.
StubImageMetadata::Ptr StubImageMetadata::Create(const ioPath& path, const CodecPtr& codec)
{
    Ptr metadata(new StubImageMetadata());
    metadata->m_root.SetName(Metadata::IMAGE_METADATA);
    metadata->SetBaseInfo(path, codec);
    return metadata;
}

void StubImageMetadata::Serialize(boost::intrusive_ptr<Core::IDataOutput> output) const
{
    Core::PropertySerializer::Serialize(m_root, output, true);
}

void StubImageMetadata::Deserialize(boost::intrusive_ptr<Core::IDataInput> input)
{
    Core::PropertySerializer::Deserialize(m_root, input, true);
}

boost::intrusive_ptr<Proc::IImageMetadata> StubImageMetadata::Clone() const
{
    const Ptr clone = Create();
    clone->m_root = m_root;
    return clone;
}

const Property& StubImageMetadata::GetTagValue(const std::string& group, const std::string& block,
                                               const std::string& tag) const
{
    // One shared empty property answers for a missing tag. Being static, it outlives the call, so
    // returning a reference to it is valid.
    static const Property empty;
    const std::string key = GetKey(group, block, tag);
    // The key already contains the group name, so the groups are simply searched in turn until a
    // node matches.
    for (const Property& child : m_root)
    {
        if (child.IsValue() || child.Count() == 0)
            continue;
        const auto found = std::find_if(child.begin(), child.end(),
                                        [&key](const Property& node) { return node.GetName() == key; });
        if (found != child.end())
            return *found;
    }
    return empty;
}

void StubImageMetadata::SetTagValue(const std::string& group, const std::string& block, const std::string& tag,
                                    const std::string& value)
{
    // A missing group or tag is created on the way; an existing tag gets the new text.
    WriteTag(DirectChild(m_root, group), block, tag, "", value);
}

// Removes the tags at or below the given address, except those at or below a kept path. A group
// that does not exist is no error.
void StubImageMetadata::RemoveTag(const std::string& group, const std::string& block, const std::string& tag,
                                  const std::vector<std::string>& keep)
{
    Property* groupNode = FindDirect(m_root, group);
    if (groupNode == nullptr)
        return;
    std::string target = GetKey(group, block, tag);
    // Parts left out of the address can leave dots at the end of the key. Trimming turns "g.b."
    // into "g.b", which then covers the whole block through Within.
    while (!target.empty() && target.back() == '.')
        target.pop_back();
    // The group may go as a whole only if no kept path lies in it; otherwise its tags are checked
    // one by one below, and the group node stays even if it ends up empty.
    if (target == group && !KeepsInside(group, keep))
    {
        for (std::size_t i = 0; i < m_root.Count(); ++i)
            if (&m_root[i] == groupNode)
            {
                // groupNode refers to the removed child from here on, so the loop and the method
                // are left without using it again.
                m_root.RemoveChild(i);
                break;
            }
        return;
    }
    // The index moves on only past a node that stays. When node 1 of 0, 1, 2 is removed, the old
    // node 2 becomes node 1 and must be checked at the same index.
    for (std::size_t i = 0; i < groupNode->Count();)
    {
        const Property& node = (*groupNode)[i];
        // The path comes from the block and tag names stored in the node, not from the node's
        // name.
        const std::string path = GetKey(group, TextOf(node, BLOCK_NAME), TextOf(node, TAG_NAME));
        if (Within(path, target) && !WithinAny(path, keep))
            groupNode->RemoveChild(i);
        else
            ++i;
    }
}

void StubImageMetadata::Save(const ioPath& path, boost::intrusive_ptr<const IBlob>)
{
    LOG(WARNING) << "The image metadata is not embedded into " << path.utf8string()
                 << ": embedding metadata is not built";
}

boost::intrusive_ptr<IBlob> StubImageMetadata::Save(boost::intrusive_ptr<const IBlob> image,
                                                    boost::intrusive_ptr<const IBlob>)
{
    LOG(WARNING) << "The image metadata is not embedded into the encoded image: embedding metadata is not built";
    // No image gives null; otherwise the caller gets a blob made from the image's data and size,
    // without metadata. The second argument is not used.
    if (!image)
        return nullptr;
    return Proc::BlobFF::Create(image->GetData(), image->GetSize());
}

// The result is null, so callers must be ready to go without a preview.
boost::intrusive_ptr<IBlob> StubImageMetadata::GetPreview() const
{
    VLOG(30) << __PRETTY_FUNCTION__ << ": Not implemented";
    return nullptr;
}

boost::intrusive_ptr<IBlob> StubImageMetadata::GetThumbnail() const
{
    VLOG(30) << __PRETTY_FUNCTION__ << ": Not implemented";
    return nullptr;
}

// Works in stages, and what was written before a failure stays in the tree. Exceptions are logged
// and not passed on, so Create still returns an object when the information is incomplete.
void StubImageMetadata::SetBaseInfo(const ioPath& path, const CodecPtr& codec)
{
    VLOG(30) << "Trying to make base image options";
    try
    {
        Property& main = DirectChild(m_root, BASE_INFO_MAIN);
        if (codec)
        {
            const auto width = static_cast<std::uint32_t>(codec->GetTag<std::int64_t>(Conf::IFormatCodecVideo::TAG_WIDTH, 0));
            const auto height =
                static_cast<std::uint32_t>(codec->GetTag<std::int64_t>(Conf::IFormatCodecVideo::TAG_HEIGHT, 0));
            WriteBaseNumber(main, Conf::IFormatCodecVideo::TAG_WIDTH, width);
            WriteBaseNumber(main, Conf::IFormatCodecVideo::TAG_HEIGHT, height);
            WriteBaseTag(main, Conf::IFormatCodec::TAG_CODEC_ID, codec->GetCodecId());
        }
        WriteBaseTag(main, Conf::IFormatFile::TAG_FILENAME, path.filename().utf8string());
        std::string extension = path.extension().utf8string();
        // The dot is dropped, so ".jpg" is stored as "jpg".
        extension.erase(std::remove(extension.begin(), extension.end(), '.'), extension.end());
        WriteBaseTag(main, Conf::IFormatFile::TAG_FILE_EXTENSION, extension);
        WriteBaseTag(main, Conf::IFormatFile::TAG_FILE_PATH, path.parent_path().utf8string());

        struct statx status{};
        // A file that cannot be queried, such as one not yet written, keeps its name, extension
        // and folder but gets no size and no times. A relative path is resolved against the
        // working directory.
        if (statx(AT_FDCWD, path.utf8string().c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &status) != 0)
            return;
        WriteBaseNumber(main, Conf::IFormatFile::TAG_FORMAT_FILE_SIZE, static_cast<std::int64_t>(status.stx_size));

        // The status-change time is no creation time: only a birth time the file system keeps is
        // written as one, and the picture's date falls back to the modification time.
        const bool born = (status.stx_mask & STATX_BTIME) != 0;
        Property& times = DirectChild(m_root, BASE_INFO_FILE_TIME);
        if (born)
            WriteBaseTag(times, Conf::IFormatFile::TAG_FILE_CREATE_TIME, FormatTime(status.stx_btime, "%x %X"));
        WriteBaseTag(times, Conf::IFormatFile::TAG_FILE_MODIFY_TIME, FormatTime(status.stx_mtime, "%x %X"));
        WriteBaseTag(times, Conf::IFormatFile::TAG_FILE_LAST_ACCESS_TIME, FormatTime(status.stx_atime, "%x %X"));
        // This date uses the fixed, colon-separated Exif layout, while the %x %X texts above
        // follow the locale.
        WriteTag(times, BASE_INFO, TAG_DATE_TIME, "DateTime",
                 FormatTime(born ? status.stx_btime : status.stx_mtime, "%Y:%m:%d %H:%M:%S"));
    }
    catch (const std::exception& e)
    {
        LOG(ERROR) << "The base information of " << path.utf8string() << " is incomplete: " << e.what();
    }
    catch (...)
    {
        // Reached by exceptions not derived from std::exception, which carry no what() text.
        LOG(ERROR) << "The base information of " << path.utf8string()
                   << " is incomplete: " << boost::current_exception_diagnostic_information();
    }
}
}
