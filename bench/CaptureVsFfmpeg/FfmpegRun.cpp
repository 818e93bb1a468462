/*
 * Runs ffmpeg as a child process over the same area and length as the engine's recording and takes
 * its cost from the kernel's accounting for that child. The argument list is complete before the
 * fork, so the child has nothing to do but exec.
 */
#include "FfmpegRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace Bench
{
Result RecordWithFfmpeg(const std::string& path, const Options& options)
{
    const char* display = std::getenv("DISPLAY");
    // x11grab takes the display and the top left corner in one text: DISPLAY ":99" gives
    // ":99+0,0".
    const std::string input = std::string(display ? display : ":0") + "+0,0";
    const std::string size = std::to_string(options.size.width()) + "x" + std::to_string(options.size.height());
    const std::string fps = std::to_string(options.fps);
    const std::string duration = std::to_string(options.seconds);
    std::vector<std::string> arguments = {"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "x11grab", "-draw_mouse",
                                          "0", "-framerate", fps, "-video_size", size, "-i", input, "-t", duration,
                                          "-c:v", "libx264", "-preset", "ultrafast", "-profile:v", "baseline", "-g",
                                          "25", "-bf", "0", "-crf", "23", "-pix_fmt", "yuv420p", path};
    // These pointers lead into the strings of `arguments`, which must stay unchanged until the
    // exec; execvp needs the closing null.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    Result result;
    const pid_t child = fork();
    if (child == 0)
    {
        execvp("ffmpeg", argv.data());
        // Reached when execvp fails. _exit skips the exit handlers and stdio buffers copied from
        // the parent.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // If the fork or the wait fails, the CPU and memory figures keep their defaults.
    if (child > 0 && wait4(child, &status, 0, &usage) == child)
    {
        result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                            + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        // Linux counts ru_maxrss in kilobytes: 204800 becomes 200 MB.
        result.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    ProbeInto(path, result, options.fps);
    return result;
}
}
