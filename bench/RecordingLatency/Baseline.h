#pragma once

#include "Measurement.h"

#include <QRect>
#include <QString>

namespace Lumetra::Testing
{
class MovingContent;
}

namespace Latency
{
// One recording by the capture engine alone, built and initialised as the program does it
// (Bench::MakeCaptureControllerLikeTheProgram, the program's media-core start-up) with the
// settings the program reads from the same settings text and the same area:
// Initialize + StartCapture -> first recorded frame, StopCapture -> the file's final close.
class Baseline
{
public:
    // `settingsText`: the program's settings store (INI text); `folder`: where the recordings go.
    Baseline(const QByteArray& settingsText, const QString& folder);

    // The n-th record stops StopPhaseMs(n, frame rate) later than `recordMs` after its start.
    Measurement Record(const QRect& area, const Lumetra::Testing::MovingContent& content, int recordMs);
    // The frame rate of the settings, once recorded.
    double FrameRate() const { return m_frameRate; }

private:
    std::string m_storeName;
    QString m_folder;
    int m_runs = 0;
    double m_frameRate = 30;
};
}
