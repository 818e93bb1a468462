#include "FFmpegLogBridge.h"

#include <Korvel/Proc/FFmpeg.h>

#include <glog/logging.h>

#include <cstdarg>
#include <mutex>
#include <string>

namespace Korvel::Core::Details
{
namespace
{
void Emit(int level, const std::string& line)
{
    if (level <= AV_LOG_ERROR)
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << line;
    else if (level <= AV_LOG_WARNING)
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << line;
    else if (level <= AV_LOG_INFO)
        VLOG(1) << __PRETTY_FUNCTION__ << ": " << line;
    else
        VLOG(2) << __PRETTY_FUNCTION__ << ": " << line;
}

void Callback(void* context, int level, const char* format, va_list arguments)
{
    if (level > AV_LOG_INFO && !VLOG_IS_ON(2))
        return;
    if (level > AV_LOG_WARNING && !VLOG_IS_ON(1))
        return;
    // FFmpeg writes one line in several calls; collect them per thread.
    thread_local std::string pending;
    thread_local int printPrefix = 1;
    char text[1024];
    av_log_format_line2(context, level, format, arguments, text, sizeof(text), &printPrefix);
    pending += text;
    for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n'))
    {
        Emit(level, pending.substr(0, end));
        pending.erase(0, end + 1);
    }
}
}

void InstallFFmpegLogBridge()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(&Callback); });
}
}
