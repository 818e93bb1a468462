/*
 * Holds an output preset: its names and tags, a container description, an ordered list of stream
 * settings and a set of boolean attributes. Each preset owns a private clone of the container
 * description, made both on creation and on Copy, so presets do not affect each other or the
 * caller's object. Streams are addressed by their position, and their number is fixed at
 * construction. IsVideoOnlyPreset works on top of the interface by asking for the indices of each
 * stream type.
 */
#include <Korvel/Conf/IPreset.h>

#include <map>
#include <stdexcept>

namespace Korvel::Conf
{
namespace
{
class Preset final : public IPreset
{
    KORVEL_REFCOUNT_IMPL

public:
    // A null formatFile is replaced by an empty one, so m_formatFile is never null and the copy
    // constructor can clone it without a check.
    Preset(std::string id, std::string name, std::string extension, std::string description,
           boost::intrusive_ptr<const IFormatFile> formatFile, std::vector<Core::Property> streams,
           std::vector<std::string> tags)
        : m_id(std::move(id)), m_name(std::move(name)), m_extension(std::move(extension)),
          m_description(std::move(description)),
          m_formatFile(formatFile ? formatFile->Clone() : IFormatFile::Create()), m_streams(std::move(streams)),
          m_tags(std::move(tags))
    {
    }

    // Written out because a default copy would share the format file through the pointer instead
    // of cloning it.
    Preset(const Preset& other)
        : IPreset(other), m_id(other.m_id), m_name(other.m_name), m_extension(other.m_extension),
          m_description(other.m_description), m_formatFile(other.m_formatFile->Clone()), m_streams(other.m_streams),
          m_tags(other.m_tags), m_attributes(other.m_attributes)
    {
    }

    const std::string& GetId() const override { return m_id; }
    const std::string& GetName() const override { return m_name; }
    const std::string& GetFileExtension() const override { return m_extension; }
    const std::string& GetDescription() const override { return m_description; }
    const std::vector<std::string>& GetTags() const override { return m_tags; }

    std::uint32_t GetStreamCount() const override { return static_cast<std::uint32_t>(m_streams.size()); }

    // An index at or past the stream count throws std::out_of_range, here and in
    // SetStreamSettings, so setting cannot add a stream.
    const Core::Property& GetStreamSettings(std::uint32_t index) const override { return m_streams.at(index); }

    void GetStreamIndices(const std::string& type, std::vector<std::uint32_t>& out) const override
    {
        // The result replaces whatever the caller left in the vector.
        out.clear();
        for (std::uint32_t index = 0; index < m_streams.size(); ++index)
        {
            const Core::Property& stream = m_streams[index];
            // A plain value node cannot hold a type child, so it is treated like a stream without
            // one. Such streams, and those whose type is not a string, are skipped without an
            // error.
            const auto typeNode = stream.IsValue() ? stream.end() : stream.FindChild(KEY_TYPE_ID);
            if (typeNode != stream.end() && typeNode->GetType() == Core::Property::Type::String
                && typeNode->GetString() == type)
                out.push_back(index);
        }
    }

    void SetStreamSettings(std::uint32_t index, const Core::Property& settings) override
    {
        m_streams.at(index) = settings;
    }

    // The pointer is to const, so the container cannot be changed through it.
    boost::intrusive_ptr<const IFormatFile> GetFormatFile() const override { return m_formatFile; }

    void SetAttribute(const std::string& key, bool value) override { m_attributes[key] = value; }
    bool RemoveAttribute(const std::string& key) override { return m_attributes.erase(key) > 0; }
    bool HasAttribute(const std::string& key) const override { return m_attributes.count(key) > 0; }
    // Returns false both for a missing key and for one stored as false; HasAttribute tells the two
    // apart.
    bool GetAttribute(const std::string& key) const override
    {
        const auto found = m_attributes.find(key);
        return found != m_attributes.end() && found->second;
    }

    boost::intrusive_ptr<IPreset> Copy() const override { return new Preset(*this); }

private:
    std::string m_id;
    std::string m_name;
    std::string m_extension;
    std::string m_description;
    boost::intrusive_ptr<const IFormatFile> m_formatFile;
    std::vector<Core::Property> m_streams;
    std::vector<std::string> m_tags;
    std::map<std::string, bool> m_attributes;
};
}

boost::intrusive_ptr<IPreset> IPreset::Create(const std::string& id, const std::string& name,
                                              const std::string& fileExtension, const std::string& description,
                                              boost::intrusive_ptr<const IFormatFile> formatFile,
                                              const std::vector<Core::Property>& streams,
                                              const std::vector<std::string>& tags)
{
    return new Preset(id, name, fileExtension, description, std::move(formatFile), streams, tags);
}

// Needs at least one video stream and no audio stream, so a preset without streams is not video
// only. Streams of other types have no influence.
bool IsVideoOnlyPreset(const boost::intrusive_ptr<const IPreset>& preset)
{
    if (!preset)
        return false;
    std::vector<std::uint32_t> video;
    std::vector<std::uint32_t> audio;
    preset->GetStreamIndices(IPreset::STREAM_TYPE_VIDEO, video);
    preset->GetStreamIndices(IPreset::STREAM_TYPE_AUDIO, audio);
    return !video.empty() && audio.empty();
}
}
