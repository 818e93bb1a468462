/*
 * Lets a test read what glog reported at ERROR: the object hooks itself in as a sink and stores
 * the source file, source line and text of each such message.
 */
#pragma once

#include <glog/logging.h>

#include <mutex>
#include <string>
#include <vector>

namespace IoCTesting
{
// Collects the ERROR lines glog writes while it lives.
class ErrorLogCapture : public google::LogSink
{
public:
    struct Line
    {
        std::string file; // base name
        int line;
        std::string text;
    };

    ErrorLogCapture() { google::AddLogSink(this); }
    ~ErrorLogCapture() override { google::RemoveLogSink(this); }

    using google::LogSink::send;
    void send(google::LogSeverity severity, const char*, const char* baseFilename, int line,
              const google::LogMessageTime&, const char* message, size_t messageLength) override
    {
        // Only an exact match counts, so FATAL messages are left out as well.
        if (severity != google::GLOG_ERROR)
            return;
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The text is copied with its given length, since glog's buffer is only good during the
        // call.
        m_lines.push_back({baseFilename, line, std::string(message, messageLength)});
    }

    std::vector<Line> Lines() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
};
}
