#include <Korvel/Conf/EncoderDescription.h>

namespace Korvel::Conf
{
namespace
{
void AddOptions(Core::Property& options, const Core::Property& parameters)
{
    for (const Core::Property& parameter : parameters)
    {
        if (!parameter.IsValue())
            continue;
        options.RemoveChild(parameter.GetName());
        options.Add(parameter);
    }
}
}

Core::Property MakeStillEncoderDescription(const IFormatCodecVideo& codec)
{
    Core::Property description = codec.GetProperty();
    Core::Property& options = description.SetChild(IFormatCodec::TAG_CODEC_OPTIONS_ENCODE);
    AddOptions(options, codec.GetCommonParameters());
    AddOptions(options, codec.GetEncodeParameters());
    if (!description.ChildExists(IFormatCodecVideo::TAG_FPS))
        description.SetChildT(IFormatCodecVideo::TAG_FPS, Core::Property::Rational(1, 1));
    return description;
}
}
