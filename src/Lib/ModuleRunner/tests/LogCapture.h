/*
 * Lets a test read what glog reported during a scope, by registering as a sink on construction and
 * unregistering on destruction.
 */
#pragma once

#include <glog/logging.h>

#include <mutex>
#include <string>
#include <vector>

namespace ModuleRunnerTesting
{
// Collects the WARNING and ERROR lines glog writes while it lives.
class LogCapture : public google::LogSink
{
public:
    LogCapture() { google::AddLogSink(this); }
    ~LogCapture() override { google::RemoveLogSink(this); }

    using google::LogSink::send;
    void send(google::LogSeverity severity, const char*, const char*, int, const google::LogMessageTime&,
              const char* message, size_t length) override
    {
        if (severity < google::GLOG_WARNING)
            return;
        // Any thread may log, so the lists are guarded, and the readers return copies. The message
        // is stored with its length because glog does not promise a terminating null.
        const std::lock_guard<std::mutex> lock(m_mutex);
        (severity == google::GLOG_ERROR ? m_errors : m_warnings).emplace_back(message, length);
    }

    std::vector<std::string> Errors() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_errors;
    }

    std::vector<std::string> Warnings() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_warnings;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_warnings;
};
}
