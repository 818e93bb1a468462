#pragma once

#include <glog/logging.h>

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

    // The text of every line of at least that severity containing `text`, oldest first.
    std::vector<std::string> Lines(const std::string& text, google::LogSeverity minimum = google::GLOG_INFO) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> found;
        for (const Line& line : m_lines)
            if (line.severity >= minimum && line.text.find(text) != std::string::npos)
                found.push_back(line.text);
        return found;
    }

    // How many such lines there are.
    int Count(const std::string& text, google::LogSeverity minimum = google::GLOG_INFO) const
    {
        return static_cast<int>(Lines(text, minimum).size());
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
