#pragma once

#include <string>

namespace Korvel::App
{
// Writes one WARNING line "<function>: <message> (key <key>)" the first time a problem is
// reported for that function and key in this process, and nothing on later reports. Settings that
// are read on every call (a damaged value, a value of the wrong type) are therefore logged once.
// Returns whether the line was written. Callers never pass the value itself: it may be a secret.
bool ReportSettingProblemOnce(const std::string& function, const std::string& key, const std::string& message);

// Forgets which problems were reported, so that each is logged again once. For tests.
void ForgetReportedSettingProblems();
}
