// The program as a user runs it, over long recordings. Needs an X display with a 1920x1080 screen,
// a PulseAudio server whose default sink's monitor is the system sound, pactl and xdotool; the
// tests' servers do (source scripts/xserver.sh; start_xvfb; start_pulse).
//
//   bench_endurance pauses [--cycles N=50] [--keep FOLDER]
//     Sound against picture through N pause/resume cycles by the pause hotkey at random
//     intervals of 0.5-3 s: the largest and the median offset of a click from its picture, the
//     drift between the first and the last ten clicks, the file's length against the unpaused
//     time.
//   bench_endurance soak [--minutes N=30] [--keep FOLDER]
//     N minutes with every source on; the process's memory, threads, descriptors and CPU every
//     10 s, the targets against what was measured, dropped frames and the sync figures.
//
// --keep copies the recording and the program's log to FOLDER.

#include "EnduranceOptions.h"
#include "PauseRun.h"
#include "Soak.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    const Endurance::ParsedOptions parsed = Endurance::ParseOptions(argc, argv);
    if (!parsed.options)
    {
        std::fprintf(stderr, "bench_endurance: %s\nusage: bench_endurance pauses [--cycles N] [--keep FOLDER]\n"
                             "       bench_endurance soak [--minutes N] [--keep FOLDER]\n",
                     parsed.error.c_str());
        return 2;
    }
    QCoreApplication app(argc, argv);
    return parsed.options->run == Endurance::Run::Soak ? Endurance::RunSoak(*parsed.options)
                                                        : Endurance::RunPauses(*parsed.options);
}
