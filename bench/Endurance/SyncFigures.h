#pragma once

#include <Lumetra/Testing/ClickSync.h>

#include <QString>

namespace Endurance
{
// The recording's rate: one frame of it is the bound on sound against picture and on the length.
constexpr int RECORDING_FPS = 30;
constexpr double FRAME_MS = 1000.0 / RECORDING_FPS;
// The content paints off the recording's rate, so that the grabs fall on every part of its frames.
constexpr int CONTENT_FPS = 27;

// The bar-code content that clicks through PulseAudio once every 30 of its frames.
Lumetra::Testing::BarCodeContent ClickingBarCode();

// "met" or "MISSED".
const char* Verdict(bool met);

// The time the program recorded, pauses left out, as it reports it when it stops; -1 when missing.
double SecondsRecorded(const QString& log);

// Matches the recording's clicks to the content's; prints the sync figures against their
// targets: the largest and median offset over all clicks, the drift between the first and the
// last ten clicks, and the pictures' length against the time recorded. False when the file could
// not be read.
bool PrintSyncFigures(const Lumetra::Testing::RecordedTrack& track, const Lumetra::Testing::MovingContent& content,
                      const QString& log);
}
