/*
 * Registers itself with glog on construction and keeps warnings for a test to compare; other
 * severities are dropped.
 */
#pragma once

#include <glog/logging.h>

#include <mutex>
#include <string>
#include <vector>

// Collects the WARNING lines logged while it lives.
class WarningCapture : public google::LogSink
{
public:
    WarningCapture() { google::AddLogSink(this); }
    ~WarningCapture() override { google::RemoveLogSink(this); }

    void send(google::LogSeverity severity, const char*, const char*, int, const struct ::tm*, const char* message,
              std::size_t length) override
    {
        if (severity != google::GLOG_WARNING)
            return;
        // glog may call this from whichever thread logs, while the test reads Lines.
        std::lock_guard<std::mutex> lock(m_mutex);
        // The text is taken by length, not up to a terminator.
        m_lines.emplace_back(message, length);
    }

    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};
