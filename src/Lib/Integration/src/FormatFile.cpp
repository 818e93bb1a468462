#include "CompactJson.h"

#include <Integration/FormatFile.h>

#include <Korvel/Core/Version.h>

#include <boost/algorithm/string/predicate.hpp>
#include <glog/logging.h>
#include <nlohmann/json.hpp>

#include <locale>
#include <stdexcept>

namespace Korvel::Vistrel
{
namespace
{
const char* const ROOT = "rvmp";
const char* const VERSION = "version";
const char* const STREAM_INFOS = "stream_infos";
const char* const TYPE = "type";
const char* const GROUP = "group";
const char* const NAME = "name";
const char* const SCALE_FACTOR = "scale_factor";
const char* const PIP_POSITION = "pip_position";
const char* const PIP_SCALE = "pip_scale";
const char* const TYPE_VIDEO = "video";
const char* const TYPE_AUDIO = "audio";
const char* const GROUP_PIP = "pip";

constexpr std::int32_t STREAM_VIDEO = 1;
constexpr std::int32_t STREAM_AUDIO = 2;

const Core::Version FORMAT_VERSION(1, 0);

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

FormatFile::StreamInfo ReadStream(const nlohmann::json& element, std::int32_t index)
{
    FormatFile::StreamInfo info;
    const std::string type = element.at(TYPE).get<std::string>();
    if (type == TYPE_AUDIO)
        info.type = STREAM_AUDIO;
    else if (type == TYPE_VIDEO)
        info.type = STREAM_VIDEO;
    else
        throw std::domain_error("Description error: unsupported stream type");
    info.index = index;
    info.group = element.at(GROUP).get<std::string>();
    info.name = element.at(NAME).get<std::string>();
    if (info.type == STREAM_VIDEO)
    {
        info.scale_factor = element.at(SCALE_FACTOR).get<double>();
        if (element.contains(PIP_POSITION) && element.contains(PIP_SCALE))
        {
            info.pip_position = element.at(PIP_POSITION).get<std::string>();
            info.pip_scale = element.at(PIP_SCALE).get<double>();
        }
    }
    return info;
}

std::vector<FormatFile::StreamInfo> ReadDocument(const std::string& text)
{
    const nlohmann::json document = nlohmann::json::parse(text);
    const nlohmann::json& root = document.at(ROOT);
    const Core::Version version = Core::Util::VersionFromString(root.at(VERSION).get<std::string>(), ".");
    if (Core::Util::ShrinkVersion(version, 1) != Core::Version(FORMAT_VERSION.GetMajor()))
        throw std::domain_error("Unsupported RVM Project version");

    std::vector<FormatFile::StreamInfo> infos;
    const auto streams = root.find(STREAM_INFOS);
    if (streams == root.end())
        return infos;
    if (!streams->is_array())
        throw std::domain_error("Description error: stream_infos is not an array");
    std::int32_t index = 0;
    for (const nlohmann::json& element : *streams)
        infos.push_back(ReadStream(element, index++));
    return infos;
}
}

bool operator==(const FormatFile::StreamInfo& left, const FormatFile::StreamInfo& right)
{
    return left.type == right.type && left.index == right.index && left.group == right.group
        && left.name == right.name && left.scale_factor == right.scale_factor
        && left.pip_position == right.pip_position && left.pip_scale == right.pip_scale;
}

std::string FormatFile::GenerateMetadata(const std::vector<StreamInfo>& infos)
{
    Details::JsonObject body;
    body.Set(VERSION, Details::JsonString(Core::Util::VersionToString(FORMAT_VERSION, ".")));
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

const char* const FormatFile::METADATA_KEY = "korvelMetadata";

std::vector<FormatFile::StreamInfo> FormatFile::GetStreamInfo(
    const boost::intrusive_ptr<const Conf::IFormatFile>& formatFile)
{
    if (!formatFile)
        return {};
    std::string text = formatFile->GetKorvelSpecificMetadata();
    if (text.empty())
        text = FindMetadataDocument(formatFile->GetMetadata());
    return ParseMetadata(text);
}

std::string FormatFile::FindMetadataDocument(const Core::Property& containerMetadata)
{
    if (containerMetadata.IsValue())
        return std::string();
    for (const Core::Property& entry : containerMetadata)
    {
        if (boost::algorithm::iequals(entry.GetName(), METADATA_KEY, std::locale::classic())
            && entry.GetType() == Core::Property::Type::String)
            return entry.GetString();
    }
    return std::string();
}

std::vector<FormatFile::StreamInfo> FormatFile::ParseMetadata(const std::string& text)
{
    if (text.empty())
        return {};
    try
    {
        return ReadDocument(text);
    }
    catch (const std::exception&)
    {
        LOG(WARNING) << "Deprecated or invalid RVM Project.";
        return {};
    }
}
}
