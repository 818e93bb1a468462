#pragma once

#include "Korvel/App/SettingsProblemLog.h"

#include <glog/logging.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace Korvel::Testing
{
// Collects the glog lines written while it lives. Settings problems already reported once in the
// process are forgotten, so that each test sees its own first report.
class LogCapture : public google::LogSink
{
public:
    LogCapture()
    {
        App::ForgetReportedSettingProblems();
        google::AddLogSink(this);
    }
    ~LogCapture() override { google::RemoveLogSink(this); }

    void send(google::LogSeverity severity, const char*, const char*, int, const struct ::tm*, const char* message,
              size_t length) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(Line{severity, std::string(message, length)});
    }

    struct Line
    {
        google::LogSeverity severity;
        std::string text;
    };

    std::vector<Line> Lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

    // How many lines contain `part`.
    int Count(const std::string& part) const
    {
        const auto lines = Lines();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const Line& line) { return line.text.find(part) != std::string::npos; }));
    }

    bool AnyContains(const std::string& part) const { return Count(part) > 0; }

private:
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
};
}
