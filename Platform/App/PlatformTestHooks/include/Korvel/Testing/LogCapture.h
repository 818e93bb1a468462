#pragma once

#include <glog/logging.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace Korvel::Testing
{
// Collects the log lines written while it lives (any thread), in order.
class LogCapture : public google::LogSink
{
public:
    struct Line
    {
        google::LogSeverity severity;
        std::string text;
    };

    LogCapture() { google::AddLogSink(this); }
    ~LogCapture() override { google::RemoveLogSink(this); }

    using google::LogSink::send;
    void send(google::LogSeverity severity, const char*, const char*, int, const google::LogMessageTime&,
              const char* message, size_t length) override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back({severity, std::string(message, length)});
    }

    std::vector<Line> Lines() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

    // The texts of the lines, optionally only those of one severity.
    std::vector<std::string> Texts(int severity = -1) const
    {
        std::vector<std::string> texts;
        for (const Line& line : Lines())
            if (severity < 0 || line.severity == severity)
                texts.push_back(line.text);
        return texts;
    }

    // Number of lines containing `part`.
    int Count(const std::string& part) const
    {
        const auto texts = Texts();
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const std::string& text) {
            return text.find(part) != std::string::npos;
        }));
    }

    // Index of the first line containing `part`, or -1.
    int IndexOf(const std::string& part) const
    {
        const auto texts = Texts();
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (texts[i].find(part) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
};
}
