#include "CompactJson.h"

#include <Integration/FormatFile.h>

#include <Korvel/Vistrel/StreamDescription.h>

namespace Korvel::Vistrel
{
using namespace StreamDescription;

namespace
{
std::string StreamObject(const FormatFile::StreamInfo& info)
{
    Details::JsonObject stream;
    stream.Set(TYPE, Details::JsonString(info.type == STREAM_AUDIO ? TYPE_AUDIO : TYPE_VIDEO));
    stream.Set(GROUP, Details::JsonString(info.group));
    stream.Set(NAME, Details::JsonString(info.name));
    if (info.type == STREAM_VIDEO)
    {
        stream.Set(SCALE_FACTOR, Details::JsonNumber(info.scale_factor));
        if (info.group == GROUP_PIP)
        {
            stream.Set(PIP_SCALE, Details::JsonNumber(info.pip_scale));
            stream.Set(PIP_POSITION, Details::JsonString(info.pip_position));
        }
    }
    return stream.ToString();
}
}

std::string FormatFile::GenerateMetadata(const std::vector<StreamInfo>& infos)
{
    Details::JsonObject body;
    body.Set(VERSION, Details::JsonString(Core::Util::VersionToString(FormatVersion(), ".")));
    if (!infos.empty())
    {
        std::string streams = "[";
        for (std::size_t i = 0; i < infos.size(); ++i)
        {
            if (i > 0)
                streams += ',';
            streams += StreamObject(infos[i]);
        }
        streams += ']';
        body.Set(STREAM_INFOS, std::move(streams));
    }
    Details::JsonObject root;
    root.Set(ROOT, body.ToString());
    return root.ToString();
}

const char* const FormatFile::METADATA_KEY = StreamDescription::METADATA_KEY;

std::vector<FormatFile::StreamInfo> FormatFile::GetStreamInfo(
    const boost::intrusive_ptr<const Conf::IFormatFile>& formatFile)
{
    return StreamDescription::Read(formatFile);
}

std::string FormatFile::FindMetadataDocument(const Core::Property& containerMetadata)
{
    return StreamDescription::FindDocument(containerMetadata);
}

std::vector<FormatFile::StreamInfo> FormatFile::ParseMetadata(const std::string& text)
{
    return StreamDescription::Parse(text);
}
}
