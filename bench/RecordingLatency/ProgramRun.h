#pragma once

#include "Measurement.h"

#include <QByteArray>
#include <QRect>
#include <QString>

#include <functional>

namespace Lumetra::Testing
{
class MovingContent;
}

namespace Latency
{
// How the user starts and stops the recording.
enum class Trigger
{
    Click,  // the start button of the configuring panel, the stop button of the control panel
    Hotkey, // the start/stop hotkey, Ctrl+Shift+F10
};
const char* TriggerName(Trigger trigger);

struct ProgramSetup
{
    QString programPath;
    QRect area;   // dragged out with the area selector
    int recordMs; // recorded time after the stop controls were given back
    // The settings store's text for a results folder.
    std::function<QByteArray(const QString& resultsFolder)> settingsText;
    // Where each recording is copied to; empty: nowhere (the private home goes with the run).
    QString keepFolder;
};

// One recording of the program as a user makes it: started as a child with a private HOME and
// the seeded settings, --activate-preset=Capture-MainConfiguration, the area dragged out with
// XTEST, started and stopped by `trigger`. Start: the trigger -> the first recorded frame was
// shown; stop: the trigger -> the final close of the .mkv.
// The stop comes `stopPhaseMs` (see StopPhaseMs) after the recorded time.
Measurement RecordWithProgram(const ProgramSetup& setup, Trigger trigger,
                              const Lumetra::Testing::MovingContent& content, double stopPhaseMs);
}
