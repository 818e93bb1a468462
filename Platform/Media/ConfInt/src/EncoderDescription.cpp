#include <Korvel/Conf/EncoderDescription.h>

#include <set>
#include <string>

namespace Korvel::Conf
{
namespace
{
// Keys that describe the stream rather than configure the encoder: the encoder reads them from
// the description itself, and no FFmpeg encoder knows them as options. The size limits are what
// a codec accepts, no encoder setting either.
bool IsDescriptionKey(const std::string& key)
{
    static const std::set<std::string> keys{
        IFormatCodec::TAG_CODEC_ID,
        IFormatCodec::TAG_BITRATE,
        IFormatCodec::TAG_BITRATE_MODE,
        IFormatCodec::TAG_GLOBAL_HEADER,
        IFormatCodecVideo::TAG_WIDTH,
        IFormatCodecVideo::TAG_HEIGHT,
        IFormatCodecVideo::TAG_ASPECTX,
        IFormatCodecVideo::TAG_ASPECTY,
        IFormatCodecVideo::TAG_FPS,
        IFormatCodecVideo::TAG_PIXEL_FORMAT,
        IFormatCodecVideo::TAG_MAX_I_FRAME_INTERVAL,
        IFormatCodecVideo::TAG_MAX_B_FRAME_SEQUENCE,
        IFormatCodecVideo::TAG_MIN_LIMIT_WIDTH,
        IFormatCodecVideo::TAG_MIN_LIMIT_HEIGHT,
    };
    return keys.count(key) != 0;
}

// Stream keys join the description unless it has its own value; the rest become encoder options.
void AddOptions(Core::Property& description, const Core::Property& parameters)
{
    for (const Core::Property& parameter : parameters)
    {
        if (!parameter.IsValue())
            continue;
        if (IsDescriptionKey(parameter.GetName()))
        {
            if (!description.ChildExists(parameter.GetName()))
                description.Add(parameter);
            continue;
        }
        Core::Property& options = description.SetChild(IFormatCodec::TAG_CODEC_OPTIONS_ENCODE);
        options.RemoveChild(parameter.GetName());
        options.Add(parameter);
    }
}
}

Core::Property MakeStillEncoderDescription(const IFormatCodecVideo& codec)
{
    Core::Property description = codec.GetProperty();
    description.SetChild(IFormatCodec::TAG_CODEC_OPTIONS_ENCODE);
    AddOptions(description, codec.GetCommonParameters());
    AddOptions(description, codec.GetEncodeParameters());
    if (!description.ChildExists(IFormatCodecVideo::TAG_FPS))
        description.SetChildT(IFormatCodecVideo::TAG_FPS, Core::Property::Rational(1, 1));
    return description;
}
}
