/*
 * Builds one reading of a process from its /proc folder: memory and thread count from status,
 * descriptors by counting entries of fd, CPU time from stat. SampleProcess combines the helpers'
 * results and derives the valid flag from them.
 */
#include "ProcessSample.h"

#include <dirent.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace Endurance
{
namespace
{
int CountEntries(const std::string& folder)
{
    DIR* dir = opendir(folder.c_str());
    // Returning -1 keeps a folder that cannot be opened apart from an empty one; SampleProcess
    // takes it as an invalid sample.
    if (!dir)
        return -1;
    int count = 0;
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(dir);
    return count;
}

// utime and stime, the 14th and 15th fields of /proc/<pid>/stat, after the parenthesised name.
double CpuSeconds(const std::string& statPath)
{
    std::ifstream file(statPath);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return 0.0;
    // The name may itself hold spaces or parentheses, so splitting starts past the last ")" and
    // its space, where field 3 begins.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index)
    {
        if (index == 14)
            utime = std::stoull(field);
        else if (index == 15)
            stime = std::stoull(field);
    }
    // The counters are in clock ticks: 250 ticks at 100 per second give 2.5 s.
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}
}

ProcessSample SampleProcess(pid_t pid, double seconds)
{
    ProcessSample sample;
    sample.seconds = seconds;
    const std::string folder = "/proc/" + std::to_string(pid);
    std::ifstream status(folder + "/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("VmRSS:", 0) == 0)
            sample.rssMb = std::stod(line.substr(6)) / 1024.0; // kB
        else if (line.rfind("Threads:", 0) == 0)
            sample.threads = std::stoi(line.substr(8));
    }
    sample.descriptors = CountEntries(folder + "/fd");
    sample.cpuSeconds = CpuSeconds(folder + "/stat");
    // A missing status file leaves threads at 0, which marks the sample invalid.
    sample.valid = sample.threads > 0 && sample.descriptors >= 0;
    return sample;
}
}
