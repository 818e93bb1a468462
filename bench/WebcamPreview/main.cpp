// The camera preview of the settings dialog, fed by the synthetic test camera at 30 fps: frames
// painted by the preview against frames delivered by the camera in the same run.

#include "Korvel/CaptuRE/CaptureFactory.h"
#include "Korvel/CaptuRE/TestCamera.h"
#include "RvUiWidgets/VideoPreviewWidget.h"
#include "RvUiWidgets/WebCameraPreviewStream.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
constexpr double TARGET_RATIO = 0.95;
constexpr double CAMERA_RATE = 30.0;

struct Options
{
    double seconds = 5.0;
    QString preset = QStringLiteral("1280 x 720");
};

// Reads the arguments as pairs of name and value after the program name. A last name without a
// value is ignored, and an unknown name is skipped together with its value.
Options ParseOptions(const QStringList& arguments)
{
    Options options;
    for (int i = 1; i + 1 < arguments.size(); i += 2)
    {
        if (arguments[i] == "--seconds")
            options.seconds = std::max(1.0, arguments[i + 1].toDouble());
        else if (arguments[i] == "--preset")
            options.preset = arguments[i + 1];
    }
    return options;
}
}

int main(int argc, char** argv)
{
    // Set before the application and the capture factory exist, so that code reading it from then
    // on finds it. The last argument replaces a value already in the environment.
    setenv(Korvel::CaptuRE::kTestCameraVariable, "1", 1);
    QApplication application(argc, argv);
    const Options options = ParseOptions(application.arguments());

    const auto factory = Korvel::CaptuRE::CaptureFactory::Create();
    boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice> camera;
    for (const auto& device : factory->GetDeviceMonitor()->GetDevices(Korvel::CaptuRE::kDeviceKindVideo))
        if (device->GetId() == Korvel::CaptuRE::kTestCameraId)
            camera = device;
    // Still null when no listed device had the test camera's id.
    if (!camera)
    {
        std::fprintf(stderr, "The test camera is not listed\n");
        return 1;
    }

    Korvel::Rv::UI::VideoPreviewWidget preview;
    preview.resize(preview.sizeHint());
    preview.show();
    // Qt paints a window only once it is exposed; without this wait the painted count could stay
    // at 0 for reasons unrelated to the preview's speed.
    if (!QTest::qWaitForWindowExposed(&preview))
    {
        std::fprintf(stderr, "The preview window was not shown\n");
        return 1;
    }
    auto* stream = new Korvel::Rv::WebCameraPreviewStream(&preview);
    // Set by the stream's error signal, which is connected before StartStream so that an early
    // failure is not missed. It also ends the wait for the first frame at once.
    bool openFailed = false;
    QObject::connect(stream, &Korvel::Rv::WebCameraPreviewStream::WebCameraOpenError, [&] { openFailed = true; });

    QElapsedTimer wall;
    wall.start();
    stream->SetDevice(camera, options.preset, CAMERA_RATE);
    stream->StartStream();
    // Both counters start with the first frame, so that the camera's start-up is not measured.
    // A camera that never delivers is reported below, from the counters.
    static_cast<void>(QTest::qWaitFor([&] { return openFailed || preview.PaintedFrameCount() > 0; }, 5000));
    // Starting values to subtract later. If delivered goes from 4 to 154 and painted from 3 to
    // 151, the run counts 150 and 148, a ratio of 0.987.
    const long long deliveredAtStart = stream->DeliveredFrameCount();
    const long long paintedAtStart = preview.PaintedFrameCount();
    QElapsedTimer measured;
    measured.start();
    // qWait keeps the event loop running, so frames go on being painted; a plain sleep on this
    // thread would stop that.
    QTest::qWait(static_cast<int>(options.seconds * 1000));
    const long long delivered = stream->DeliveredFrameCount() - deliveredAtStart;
    const long long painted = preview.PaintedFrameCount() - paintedAtStart;
    // The wait can last longer than asked, so the rates are worked out from the time that really
    // passed.
    const double seconds = measured.elapsed() / 1000.0;
    stream->StopStream();

    // Also keeps the ratio and the rates below from dividing by zero delivered frames. Zero
    // painted frames are no error here and give a ratio of 0.
    if (openFailed || delivered <= 0)
    {
        std::fprintf(stderr, "The test camera delivered no frame\n");
        return 1;
    }
    const double ratio = static_cast<double>(painted) / static_cast<double>(delivered);
    std::printf("preset            %s at %.0f fps\n", options.preset.toUtf8().constData(), CAMERA_RATE);
    std::printf("measured          %.2f s\n", seconds);
    std::printf("delivered frames  %lld (%.1f fps)\n", delivered, delivered / seconds);
    std::printf("painted frames    %lld (%.1f fps)\n", painted, painted / seconds);
    // The target is reported only: a miss still ends with status 0, while a missing camera, an
    // unshown window or no delivered frame ends with 1.
    std::printf("painted/delivered %.3f (target >= %.2f): %s\n", ratio, TARGET_RATIO,
                ratio >= TARGET_RATIO ? "met" : "missed");
    // Counted from before the device was set, so unlike the measured time it includes the camera's
    // start-up and stopping the stream.
    std::printf("wall time         %.2f s\n", wall.elapsed() / 1000.0);
    return 0;
}
