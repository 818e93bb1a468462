#include "UtilApp/DebugSettings.h"

#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <cstdlib>
#include <locale>

#include <pwd.h>
#include <unistd.h>

namespace
{
const std::string FILE_PATH = "~/.config/korvel/rvq/debug.ini";

const char* Environment(const char* name)
{
    return std::getenv(name);
}

// HOME, else USERPROFILE, else HOMEDRIVE followed by HOMEPATH, else the account's home.
std::string HomeFolder()
{
    if (const char* home = Environment("HOME"))
        return home;
    if (const char* profile = Environment("USERPROFILE"))
        return profile;
    const char* drive = Environment("HOMEDRIVE");
    const char* path = Environment("HOMEPATH");
    if (drive || path)
        return std::string(drive ? drive : "") + (path ? path : "");
    if (const passwd* entry = getpwuid(getuid()))
        return entry->pw_dir ? entry->pw_dir : "";
    return "";
}
}

struct DebugSettings::Impl
{
    boost::property_tree::ptree tree;

    bool Is(const char* key, const char* defaultValue, const char* selectingWord) const
    {
        return tree.get<std::string>(key, defaultValue) == selectingWord;
    }
};

DebugSettings::DebugSettings()
    : m_impl(new Impl)
{
    const std::string path = GetFilePath();
    if (path.empty())
        return;
    try
    {
        boost::property_tree::ini_parser::read_ini(path, m_impl->tree, std::locale());
    }
    catch (...)
    {
        m_impl->tree.clear();
    }
}

DebugSettings::~DebugSettings() = default;

bool DebugSettings::IsDebug() const
{
    return true;
}

DebugSettings::CaptureGraphBuilderType DebugSettings::GetCaptureGraphBuilderType() const
{
    return m_impl->Is("Capture.graph_builder", "mixed", "separated") ? SeparatedCaptureGraphBuilder
                                                                      : MixedCaptureGraphBuilder;
}

DebugSettings::ProjectStreamBuilderType DebugSettings::GetProjectStreamBuilderType() const
{
    return m_impl->Is("Project.streams_builder", "videomixer", "smartmap") ? SmartMapProjectStreamBuilder
                                                                            : VideoMixerProjectStreamBuilder;
}

std::string DebugSettings::GetFilePath()
{
    const std::string home = HomeFolder();
    if (home.empty())
        return "";
    return home + FILE_PATH.substr(1);
}
