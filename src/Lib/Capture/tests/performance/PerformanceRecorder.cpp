// Records the screen of $DISPLAY with the capture engine built as the program builds it and
// prints what the file holds and what the recording cost, for the recording performance tests:
//
//   capture-performance-recorder <file.mkv> <seconds> <fps> <width>x<height>
//
// prints "frames span_seconds max_rss_mb first_frame_ms stop_ms settled_frames", the last the
// frames a second or more after the first.

#include "BenchOptions.h"
#include "EngineRun.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 5)
    {
        std::fprintf(stderr, "usage: capture-performance-recorder <file.mkv> <seconds> <fps> <width>x<height>\n");
        return 2;
    }
    char* size[] = {argv[0], const_cast<char*>("--fps"), argv[3], const_cast<char*>("--size"), argv[4], argv[2]};
    const Bench::ParsedOptions parsed = Bench::ParseOptions(6, size);
    if (!parsed.options)
    {
        std::fprintf(stderr, "capture-performance-recorder: %s\n", parsed.error.c_str());
        return 2;
    }
    QApplication app(argc, argv);
    const Bench::Result result = Bench::RecordWithEngine(argv[1], *parsed.options);
    std::printf("%ld %.3f %.1f %.0f %.0f %ld\n", result.frames, result.duration, result.maxRssMb, result.firstFrameMs,
                result.stopMs, result.settledFrames);
    return result.frames > 0 ? 0 : 1;
}
