#include <Korvel/Vistrel/StreamDescription.h>

#include <boost/algorithm/string/predicate.hpp>
#include <glog/logging.h>
#include <nlohmann/json.hpp>

#include <locale>
#include <stdexcept>

namespace Korvel::Vistrel
{
namespace StreamDescription
{
namespace
{
StreamInfo ReadStream(const nlohmann::json& element, std::int32_t index)
{
    StreamInfo info;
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

std::vector<StreamInfo> ReadDocument(const std::string& text)
{
    const nlohmann::json document = nlohmann::json::parse(text);
    const nlohmann::json& root = document.at(ROOT);
    const Core::Version version = Core::Util::VersionFromString(root.at(VERSION).get<std::string>(), ".");
    if (Core::Util::ShrinkVersion(version, 1) != Core::Version(FormatVersion().GetMajor()))
        throw std::domain_error("Unsupported RVM Project version");

    std::vector<StreamInfo> infos;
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

Core::Version FormatVersion()
{
    return Core::Version(1, 0);
}

std::vector<StreamInfo> Read(const boost::intrusive_ptr<const Conf::IFormatFile>& formatFile)
{
    if (!formatFile)
        return {};
    std::string text = formatFile->GetKorvelSpecificMetadata();
    if (text.empty())
        text = FindDocument(formatFile->GetMetadata());
    return Parse(text);
}

std::string FindDocument(const Core::Property& containerMetadata)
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

std::vector<StreamInfo> Parse(const std::string& text)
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

bool operator==(const StreamInfo& left, const StreamInfo& right)
{
    return left.type == right.type && left.index == right.index && left.group == right.group && left.name == right.name
           && left.scale_factor == right.scale_factor && left.pip_position == right.pip_position
           && left.pip_scale == right.pip_scale;
}
}
