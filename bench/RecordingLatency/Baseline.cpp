/*
 * Records with the capture engine called directly in this process, and measures the time from the
 * start to the first frame and from the stop to the closed file. The constructor writes the
 * settings text to a store file, and each Record builds its settings and controller anew from it.
 * The run counter carries over between runs: it names the output file and goes into the choice of
 * the stop phase.
 */
#include "Baseline.h"

#include "CloseWatcher.h"
#include "EngineRun.h"
#include "ProgramEngine.h"

#include "Korvel/Rv/CaptureInputs.h"
#include "Korvel/Rv/CaptureSettings/CaptureSettingsController.h"
#include "Korvel/Rv/Project/Project.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "Lumetra/Testing/MovingContent.h"
#include "MuxerFactory/MkvMuxerFactory.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace Latency
{
Baseline::Baseline(const QByteArray& settingsText, const QString& folder)
    : m_storeName(Korvel::Testing::UniqueStoreName("RecordingLatency")), m_folder(folder)
{
    // Record reads its settings back from this file. The QFile closes when the constructor ends,
    // so the text is written out by then.
    const QString store = Korvel::Testing::StoreFilePath(m_storeName);
    QDir().mkpath(QFileInfo(store).path());
    QFile file(store);
    if (file.open(QIODevice::WriteOnly))
        file.write(settingsText);
    QDir().mkpath(folder);
}

Measurement Baseline::Record(const QRect& area, const Lumetra::Testing::MovingContent& content, int recordMs)
{
    Bench::StartMediaCoreLikeTheProgram();
    // New store objects over the same file each run, as the program reads its store at start.
    const Korvel::Testing::SettingsStores stores(m_storeName, m_storeName + "-product");
    const Korvel::Testing::SettingsBundle bundle(stores);
    const Korvel::Rv::CaptureSettingsController settingsController(bundle.audio, bundle.cursor, bundle.general,
                                                                   bundle.keyboard, bundle.video, bundle.webCamera,
                                                                   bundle.streaming);
    Korvel::Rv::CaptureSettings settings = settingsController.GetCaptureSettings();
    // Only this run's copy of the settings gets the area.
    settings.area.rect = area;
    const auto audio = std::make_shared<Korvel::Rv::AudioController>(bundle.audio, nullptr);
    const auto controller = Bench::MakeCaptureControllerLikeTheProgram(
        std::make_shared<Korvel::Rv::MkvMuxerFactory>(), bundle.general, audio, bundle.watermark);
    const std::vector<Korvel::Rv::Provider> inputs = Korvel::Rv::CreateProvidersFromSettings(settings, audio, nullptr);
    // The counter goes up before the engine starts, so a run that fails to start still uses up its
    // number and the next one gets a new file name.
    const std::string path = QDir(m_folder).filePath(QString("baseline-%1.mkv").arg(++m_runs)).toStdString();
    // Watching begins before the engine is given the path, so the file's closing falls within the
    // watch.
    const CloseWatcher watcher(m_folder.toStdString());

    Measurement measurement;
    // Taken after the settings, inputs and controller are made, so the start time covers
    // Initialize and StartCapture but not that preparation.
    const std::int64_t start = Lumetra::Testing::MonotonicNanoseconds();
    std::int64_t engineStart = -1;
    try
    {
        controller->Initialize(std::make_shared<Korvel::Rv::Project>(Korvel::ioPath(path)), settings, inputs,
                               Korvel::Rv::CaptureModeDefault);
        engineStart = Lumetra::Testing::MonotonicNanoseconds();
        controller->StartCapture();
    }
    catch (const std::exception& error)
    {
        measurement.note = std::string("the engine did not start: ") + error.what();
        return measurement;
    }
    // A stop a whole number of frame periods after the start would always meet the same phase.
    m_frameRate = settings.video.frameRate;
    // At 50 frames a second, 2000 ms is exactly 100 periods; the phase added to it moves the stop
    // off that boundary.
    const double phase = StopPhaseMs(m_runs, m_frameRate);
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(recordMs + phase));
    // Taken before StopCapture, so the time that call and Cleanup take is part of the stop time.
    const std::int64_t stop = Lumetra::Testing::MonotonicNanoseconds();
    controller->StopCapture(Korvel::Rv::CaptureStopReasonStop);
    controller->Cleanup();
    MeasureFinalClose(watcher, stop, measurement);
    MeasureFirstFrame(path, content, start, measurement);
    // Initialize and StopCapture are called right after their clock readings, so the stages
    // leading up to them are zero. The stages below use firstShown and stopMs, so they must follow
    // the two Measure calls.
    measurement.stages.toInitialize = 0;
    measurement.stages.initialize = Milliseconds(start, engineStart);
    measurement.stages.engineTimer = 0;
    measurement.stages.engineToFirstFrame = Milliseconds(engineStart, measurement.firstShown);
    measurement.stages.toStopCapture = 0;
    measurement.stages.stopCaptureToClose = measurement.stopMs;
    return measurement;
}
}
