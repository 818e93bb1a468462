#pragma once

#include <Korvel/ClientAPI/PresetStorage.h>
#include <Korvel/Conf/IPreset.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/ICodecFactory.h>
#include <Korvel/Rv/Converter/ConverterController.h>
#include <Korvel/Rv/Converter/ConverterFactory.h>
#include <Korvel/Rv/Converting/IConverterObserver.h>
#include <Korvel/Rv/Project/MixedProjectStreamsBuilder.h>
#include <Korvel/Time/SteadyClock.h>
#include <Lumetra/Testing/MediaFixtures.h>
#include <MuxerFactory/Testing/MediaCore.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ConverterTesting
{
constexpr double kFrame = 1.0 / 30.0;
constexpr std::int64_t S = 1000000; // one second in microseconds

// The ffmpeg inputs and filter of the counting sources: 10 s of 1280x720 at 30 fps, black with the
// frame index painted as nine white blocks (block b of 128x128 at x = 128 b is white when bit b of
// the index is set), and, `withSound`, a 440 Hz tone.
inline QStringList CountingPictures(bool withSound)
{
    QString boxes = "null";
    for (int bit = 0; bit < 9; ++bit)
        boxes += QString(",drawbox=x=%1:y=0:w=128:h=128:color=white:t=fill:enable='mod(floor(n/%2),2)'")
                     .arg(bit * 128)
                     .arg(1 << bit);
    QStringList arguments{"-f", "lavfi", "-i", "color=c=black:s=1280x720:r=30:d=10"};
    if (withSound)
        arguments << "-f" << "lavfi" << "-i" << "sine=frequency=440:sample_rate=48000:duration=10";
    return arguments << "-vf" << boxes;
}

// The counting pictures (see CountingPictures), H.264 and AAC in MP4 (its edit list starts picture
// and sound at 0, where Matroska would start the picture after the sound coder's priming).
// `withSound` false leaves the tone out.
inline std::string CountingSource(bool withSound = true)
{
    const std::string path = MediaFixtures::Folder() + (withSound ? "/counting.mp4" : "/counting_silent.mp4");
    if (std::filesystem::exists(path))
        return path;
    QStringList arguments = CountingPictures(withSound);
    arguments << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-g" << "30" << "-pix_fmt" << "yuv420p";
    if (withSound)
        arguments << "-c:a" << "aac";
    return MediaFixtures::RunFfmpeg(arguments, path) ? path : std::string();
}

// ffprobe's value of one entry ("format=format_name", "stream=codec_name" with a stream selector).
inline std::string Probe(const std::string& file, const QString& entries, const QString& selector = QString())
{
    QProcess probe;
    QStringList arguments{"-v", "error"};
    if (entries.contains("nb_read_frames"))
        arguments << "-count_frames";
    if (!selector.isEmpty())
        arguments << "-select_streams" << selector;
    arguments << "-show_entries" << entries << "-of" << "default=noprint_wrappers=1:nokey=1"
              << QString::fromStdString(file);
    probe.start("ffprobe", arguments);
    probe.waitForFinished(60000);
    return QString::fromUtf8(probe.readAllStandardOutput()).split('\n').value(0).trimmed().toStdString();
}

// The frame index painted into frame `number` of `file`, read back from the block centres.
inline int PaintedIndex(const std::string& file, int number)
{
    QProcess decode;
    decode.start("ffmpeg", {"-v", "error", "-i", QString::fromStdString(file), "-vf",
                            QString("select=eq(n\\,%1),scale=1280:720").arg(number), "-frames:v", "1", "-f",
                            "rawvideo", "-pix_fmt", "gray", "-"});
    decode.waitForFinished(120000);
    const QByteArray pixels = decode.readAllStandardOutput();
    if (pixels.size() < 1280 * 720)
        return -1;
    int index = 0;
    for (int bit = 0; bit < 9; ++bit)
        if (static_cast<unsigned char>(pixels[64 * 1280 + bit * 128 + 64]) > 128)
            index |= 1 << bit;
    return index;
}

inline boost::intrusive_ptr<Korvel::ClientAPI::PresetStorage> Catalogue()
{
    static const auto storage = [] {
        auto presets = Korvel::ClientAPI::PresetStorage::Create();
        presets->LoadPresets(Korvel::ioPath(MediaFixtures::Folder()) / "no-such-folder" / "Presets-utf8-vistrel.json",
                             Korvel::ioPath());
        return presets;
    }();
    return storage;
}

inline bool HasEncoder(const std::string& codecId)
{
    return !Korvel::Core::CoreManager::Instance().GetCodecFactory()->GetEncoderImpls(codecId, false, true).empty();
}

// The codec ids a preset's streams ask for.
inline std::vector<std::string> PresetCodecs(const Korvel::Conf::IPreset& preset)
{
    std::vector<std::string> codecs;
    for (std::uint32_t index = 0; index < preset.GetStreamCount(); ++index)
    {
        const auto& settings = preset.GetStreamSettings(index);
        for (const auto* key : {&Korvel::Conf::IPreset::KEY_FILTER_VIDEO_CODEC, &Korvel::Conf::IPreset::KEY_FILTER_AUDIO_CODEC})
            if (settings.ChildExists(*key))
                codecs.push_back(settings[*key]["codec_id"].GetString());
    }
    return codecs;
}

// Every callback, as it arrives, with whether it arrived on the thread of the application.
struct Recorder : Korvel::Rv::IConverterObserver
{
    std::vector<std::string> calls;
    bool allOnGuiThread = true;
    float lastProgress = -1.0f;
    std::optional<StopReason> stopReason;
    std::optional<Korvel::Proc::ProcessingError> error;
    std::function<void(const std::string&)> onCall;

    void Note(const std::string& call)
    {
        allOnGuiThread = allOnGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        calls.push_back(call);
        if (onCall)
            onCall(call);
    }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    int Ends() const { return Count("stop") + Count("error"); }

    void OnStart(const Korvel::Rv::ConvertationContext&) override { Note("start"); }
    void OnStop(StopReason reason) override
    {
        stopReason = reason;
        Note("stop");
    }
    void OnError(const Korvel::Proc::ProcessingError& e) override
    {
        error = e;
        Note("error");
    }
    void OnPause() override { Note("pause"); }
    void OnResume() override { Note("resume"); }
    void OnProgress(float progress, std::chrono::microseconds, std::chrono::microseconds) override
    {
        lastProgress = progress;
        Note("progress");
    }
};

// Runs the event loop until `done` or the time limit; true when done.
inline bool SpinUntil(const std::function<bool()>& done, int milliseconds = 120000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}

inline void SpinFor(int milliseconds)
{
    SpinUntil([] { return false; }, milliseconds);
}

inline Korvel::Rv::ConvertationContext VideoRequest(const std::string& source, const std::string& target,
                                                    const std::string& presetId,
                                                    std::vector<std::pair<std::int64_t, std::int64_t>> cuts = {})
{
    Korvel::Rv::ConvertationContext context;
    context.source = source;
    context.target = target;
    context.video.emplace();
    context.video->preset = Catalogue()->GetPreset(presetId);
    context.video->cuts = std::move(cuts);
    return context;
}

// A request that the engine must encode (no packet copy): the work takes its time.
inline Korvel::Rv::ConvertationContext TranscodeRequest(const std::string& source, const std::string& target,
                                                        const std::string& presetId)
{
    Korvel::Rv::ConvertationContext context = VideoRequest(source, target, presetId);
    context.video->velocopyDisabled = true;
    return context;
}

// A controller over the real factory, with the media core started.
class ConverterTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { MuxerFactoryTesting::StartMediaCoreWithMuxer(); }

    void SetUp() override
    {
        m_source = CountingSource();
        ASSERT_FALSE(m_source.empty()) << "ffmpeg could not make the source";
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        m_folder = MediaFixtures::Folder() + "/out_" + name;
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }

    std::shared_ptr<Korvel::Rv::IConverterFactory> Factory()
    {
        return std::make_shared<Korvel::Rv::ConverterFactory>(std::make_shared<Korvel::Rv::MixedProjectStreamsBuilder>(),
                                                              nullptr, std::make_shared<Korvel::Time::SteadyClock>());
    }

    // Converts and waits for the end; the recorder holds every callback.
    void Convert(const Korvel::Rv::ConvertationContext& context, Recorder& recorder)
    {
        Korvel::Rv::ConverterController controller(Factory());
        controller.RegisterEventHandler(&recorder);
        controller.Start(context);
        ASSERT_TRUE(SpinUntil([&] { return recorder.Ends() > 0; }, 600000)) << "no end within the time limit";
        SpinFor(50);
        controller.UnregisterEventHandler(&recorder);
    }

    std::string Target(const std::string& name) const { return m_folder + "/" + name; }

    std::string m_source;
    std::string m_folder;
};
}
