#pragma once

#include <glog/logging.h>

#include <mutex>
#include <string>
#include <vector>

namespace Korvel::Rv::Testing
{
// Every log line written while it exists, with verbose level 30 switched on.
class LogLines : public google::LogSink
{
public:
    LogLines()
        : m_previousLevel(FLAGS_v)
    {
        FLAGS_v = 30;
        google::AddLogSink(this);
    }
    ~LogLines() override
    {
        google::RemoveLogSink(this);
        FLAGS_v = m_previousLevel;
    }
    void send(google::LogSeverity severity, const char*, const char*, int, const struct ::tm*, const char* message,
              size_t length) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back({severity, std::string(message, length)});
    }
    // Lines containing the text (of the severity, or any when -1).
    int Count(const std::string& text, int severity = -1)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int count = 0;
        for (const auto& [lineSeverity, line] : m_lines)
            if ((severity < 0 || lineSeverity == severity) && line.find(text) != std::string::npos)
                ++count;
        return count;
    }

private:
    int m_previousLevel;
    std::mutex m_mutex;
    std::vector<std::pair<int, std::string>> m_lines;
};
} // namespace Korvel::Rv::Testing
