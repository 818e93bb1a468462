/*
 * Remembers reported function and key pairs in one process-wide set behind a mutex, and logs a
 * warning only for a pair not yet in it.
 */
#include "Korvel/App/SettingsProblemLog.h"

#include <glog/logging.h>

#include <mutex>
#include <set>
#include <utility>

namespace Korvel::App
{
namespace
{
struct ReportedProblems
{
    std::mutex mutex;
    std::set<std::pair<std::string, std::string>> reported;
};

ReportedProblems& Reported()
{
    static ReportedProblems problems;
    return problems;
}
}

bool ReportSettingProblemOnce(const std::string& function, const std::string& key, const std::string& message)
{
    ReportedProblems& problems = Reported();
    {
        std::lock_guard<std::mutex> lock(problems.mutex);
        // emplace tells whether the pair was new. The message is not part of the pair, so a
        // different message for the same function and key stays silent.
        if (!problems.reported.emplace(function, key).second)
            return false;
    }
    LOG(WARNING) << function << ": " << message << " (key " << key << ")";
    return true;
}

void ForgetReportedSettingProblems()
{
    ReportedProblems& problems = Reported();
    std::lock_guard<std::mutex> lock(problems.mutex);
    problems.reported.clear();
}
}
