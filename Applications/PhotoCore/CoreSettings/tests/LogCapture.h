/*
 * Registers itself with glog as a sink for as long as it lives and stores the lines it receives,
 * so that a test can count them by severity and text.
 */
#pragma once

// Log lines written while a capture exists.

#include <glog/logging.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace EffectTest
{
class LogCapture : public google::LogSink
{
public:
    LogCapture() { google::AddLogSink(this); }
    ~LogCapture() override { google::RemoveLogSink(this); }

    void send(google::LogSeverity severity, const char*, const char*, int, const struct ::tm*, const char* message,
              size_t length) override
    {
        // Lines can arrive from other threads while Count reads the vector, so both take the lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        // The length bounds the copy, as the text need not be zero-terminated.
        m_lines.emplace_back(severity, std::string(message, length));
    }

    // The lines of the severity that contain the text.
    int Count(google::LogSeverity severity, const std::string& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int count = 0;
        for (const auto& [lineSeverity, line] : m_lines)
            if (lineSeverity == severity && line.find(text) != std::string::npos)
                ++count;
        return count;
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<google::LogSeverity, std::string>> m_lines;
};
}
