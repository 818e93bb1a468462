#pragma once

// A recording made by the capture engine of a bar-code content (every picture shows its frame
// number), and the frame numbers and times ffmpeg decodes from a file.

#include "MediaCheck.h"
#include "RecordingRig.h"

#include <AudIOTesting/PulseTestServer.h>
#include <Lumetra/Testing/BarCode.h>
#include <Lumetra/Testing/MediaFixtures.h>
#include <Lumetra/Testing/MovingContent.h>

#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

namespace PageTesting
{
constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;

// Three seconds of the bar-code content in the top-left corner of the screen, with system sound,
// at 30 frames a second, as the program records them; made once per test program. Empty when the
// engine failed (its errors are in `errors`).
inline std::string CapturedRecording(std::string* errors = nullptr)
{
    static std::string made;
    static std::string failure;
    if (made.empty() && failure.empty())
    {
        const std::string path = MediaFixtures::Folder() + "/PageRecording.mkv";
        Korvel::AudIO::Testing::PulseTestServer::Instance().WakeDefaultSink();
        Lumetra::Testing::BarCodeContent code;
        code.width = WIDTH;
        code.height = HEIGHT;
        Lumetra::Testing::MovingContent content(30, code);
        if (!QTest::qWaitFor([&] { return content.Painted() >= 3; }, 5000))
            failure += "the bar-code content does not paint\n";

        Recording::Rig rig;
        rig.settings.video.frameRate = 30.0;
        rig.settings.area.rect = QRect(0, 0, WIDTH, HEIGHT);
        rig.controller->Initialize(std::make_shared<Korvel::Rv::Project>(Korvel::ioPath(path)), rig.settings,
                                   {Recording::Rig::Screen(QRect(0, 0, WIDTH, HEIGHT)), Recording::Rig::SystemSound()},
                                   Korvel::Rv::CaptureModeDefault);
        rig.controller->StartCapture();
        QTest::qWait(3000);
        rig.controller->StopCapture(Korvel::Rv::CaptureStopReasonStop);
        for (const std::string& description : rig.errors.Descriptions())
            failure += description + "\n";
        if (!std::filesystem::exists(path))
            failure += "no file was written\n";
        if (failure.empty())
            made = path;
    }
    if (errors)
        *errors = failure;
    return made;
}

struct CodedFrame
{
    double time;
    long number;
};

// The pictures of the first video stream that show a valid code, in file order, with their times.
inline std::vector<CodedFrame> CodedFrames(const std::string& path)
{
    const std::vector<double> times = Recording::DecodedVideoTimes(path);
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-nostdin", "-v", "error", "-i", QString::fromStdString(path), "-fps_mode", "passthrough",
                            "-vf", QString("scale=%1:%2").arg(WIDTH).arg(HEIGHT), "-f", "rawvideo", "-pix_fmt", "gray", "-"});
    ffmpeg.waitForFinished(120000);
    const QByteArray luma = ffmpeg.readAllStandardOutput();
    std::vector<CodedFrame> frames;
    const int size = WIDTH * HEIGHT;
    for (std::size_t i = 0; i < times.size() && static_cast<int>((i + 1) * size) <= luma.size(); ++i)
        if (const auto number = Lumetra::Testing::BarCode::Read(
                reinterpret_cast<const std::uint8_t*>(luma.constData() + i * size), WIDTH, HEIGHT, WIDTH))
            frames.push_back({times[i], *number});
    return frames;
}
}
