/*
 * Registers itself with glog for its own lifetime and keeps the text of serious messages, so a
 * test can check what was logged.
 */
#pragma once

#include <glog/logging.h>

#include <mutex>
#include <string>
#include <vector>

namespace Korvel::PhotoUtil::Testing
{
// Collects the WARNING and ERROR lines logged while it exists.
class WarningLines : public google::LogSink
{
public:
    WarningLines() { google::AddLogSink(this); }
    ~WarningLines() override { google::RemoveLogSink(this); }

    void send(google::LogSeverity severity, const char*, const char*, int, const struct ::tm*, const char* message,
              size_t length) override
    {
        if (severity < google::GLOG_WARNING)
            return;
        // Messages may come from several threads, so the list is touched only under the mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        // The text is taken by length, as glog does not end it with a null.
        m_lines.emplace_back(message, length);
    }

    std::vector<std::string> Lines()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};
}
