#pragma once

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/Property.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::Conf
{
// An output preset: a container description and an ordered list of streams, each a settings
// tree whose child KEY_TYPE_ID names its type and whose other children hold the codec
// (KEY_FILTER_VIDEO_CODEC / KEY_FILTER_AUDIO_CODEC) and filter settings (resize, frame rate,
// resample), addressed by the filters' CLASS_ID texts.
class IPreset : public virtual IRefCountable
{
public:
    // A preset over the given parts; `streams` are copied in order. A null format file is
    // replaced by an empty one.
    static boost::intrusive_ptr<IPreset> Create(const std::string& id, const std::string& name,
                                                const std::string& fileExtension, const std::string& description,
                                                boost::intrusive_ptr<const IFormatFile> formatFile,
                                                const std::vector<Core::Property>& streams,
                                                const std::vector<std::string>& tags = {});

    virtual const std::string& GetId() const = 0;
    virtual const std::string& GetName() const = 0;
    // Without the dot ("mp4").
    virtual const std::string& GetFileExtension() const = 0;
    virtual const std::string& GetDescription() const = 0;
    virtual const std::vector<std::string>& GetTags() const = 0;

    virtual std::uint32_t GetStreamCount() const = 0;
    // Settings of stream `index`; std::out_of_range for an index not below GetStreamCount().
    virtual const Core::Property& GetStreamSettings(std::uint32_t index) const = 0;
    // Indices of the streams whose KEY_TYPE_ID equals `type`, in stream order, appended to `out`
    // after clearing it.
    virtual void GetStreamIndices(const std::string& type, std::vector<std::uint32_t>& out) const = 0;
    // Replaces the settings of stream `index` with a copy; std::out_of_range for a bad index.
    virtual void SetStreamSettings(std::uint32_t index, const Core::Property& settings) = 0;

    virtual boost::intrusive_ptr<const IFormatFile> GetFormatFile() const = 0;

    // Boolean attributes (IS_TEMPORARY, KEY_DEFAULT_PRESET ...).
    virtual void SetAttribute(const std::string& key, bool value) = 0;
    // False when the attribute was not set.
    virtual bool RemoveAttribute(const std::string& key) = 0;
    virtual bool HasAttribute(const std::string& key) const = 0;
    // Value of a set attribute; false when not set.
    virtual bool GetAttribute(const std::string& key) const = 0;

    // Independent deep copy (streams, format file, attributes).
    virtual boost::intrusive_ptr<IPreset> Copy() const = 0;

    static const std::string STREAM_TYPE_VIDEO;      // "video"
    static const std::string STREAM_TYPE_AUDIO;      // "audio"
    static const std::string KEY_TYPE_ID;            // "type_id": the stream type text
    static const std::string KEY_FILTER_VIDEO_CODEC; // "filter_video_codec"
    static const std::string KEY_FILTER_AUDIO_CODEC; // "filter_audio_codec"
    static const std::string KEY_FORMAT;             // "format"
    static const std::string KEY_STREAMS;            // "streams"
    static const std::string KEY_DEFAULT_PRESET;     // "default_preset"
    static const std::string IS_TEMPORARY;           // "is_temporary"
};

// True when the preset has a video stream and no audio stream; null gives false.
bool IsVideoOnlyPreset(const boost::intrusive_ptr<const IPreset>& preset);
}
