#pragma once

#include <glog/logging.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

// Collects the log lines written while it exists.
class LogCapture : public google::LogSink
{
public:
    LogCapture() { google::AddLogSink(this); }
    ~LogCapture() override { google::RemoveLogSink(this); }

    void send(google::LogSeverity severity, const char*, const char*, int, const struct ::tm*, const char* message,
              size_t length) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back({severity, std::string(message, length)});
    }

    // Lines of at least that severity containing the text.
    int Count(const std::string& text, google::LogSeverity minimum = google::GLOG_INFO) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [&](const Line& line) {
            return line.severity >= minimum && line.text.find(text) != std::string::npos;
        }));
    }

    // The text of every line containing `text`, oldest first.
    std::vector<std::string> Lines(const std::string& text) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> found;
        for (const Line& line : m_lines)
            if (line.text.find(text) != std::string::npos)
                found.push_back(line.text);
        return found;
    }

private:
    struct Line
    {
        google::LogSeverity severity;
        std::string text;
    };
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
};
