/*
 * Drives the player engine over one file and times what reaches the renderer. Commands go out on
 * the caller's thread, while frames come back through DisplayImage on the engine thread; a list
 * guarded by a mutex joins the two. Each measurement empties that list before its command, so that
 * an earlier showing of the same stamp does not end the wait. The list holds stamps in
 * microseconds, and results leave in milliseconds.
 */
#include "EngineRuns.h"

#include <Korvel/ClientAPI/OpenStreamRaw.h>
#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/SampleInfo.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Player/IAudioOutputDevice.h>
#include <Korvel/Player/IPlayerSystem.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsFrameUploader.h>
#include <Korvel/Util/ImageUtils.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

class ShownFrames final : public Korvel::RefCounted<Korvel::Player::IVideoRenderer>
{
public:
    struct Shown
    {
        std::int64_t stamp;
        Clock::time_point at;
        std::optional<std::int64_t> heard; // the sound clock when it was shown (µs)
    };

    ShownFrames(boost::intrusive_ptr<Korvel::Player::IAudioRenderer> sound, bool convert)
        : m_sound(std::move(sound)), m_convert(convert)
    {
    }

    // On the engine thread, like every call of the sound clock.
    void DisplayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame) override
    {
        if (!frame)
            return;
        // Both clocks are read before the conversion, so a frame's own conversion does not count
        // against it. It still holds up the engine thread, and so shows in the frames that follow.
        const Shown shown{frame->GetTimeStamp(), Clock::now(), m_sound->GetPlayedTime()};
        if (m_convert)
            m_picture = m_converter.FrameToImage(frame);
        // Locked only after the conversion, so a reader is not blocked while a picture is being
        // made.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_shown.push_back(shown);
        m_changed.notify_all();
    }
    void DisplayOverlayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo>, AlignmentFlag) override {}
    void PrepareForRender(unsigned, unsigned) override {}

    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_shown.clear();
    }
    std::vector<Shown> All() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_shown;
    }
    // When the frame stamped `stamp` was first shown, waiting for it a few seconds.
    bool WaitFor(std::int64_t stamp, Clock::time_point& at)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The condition is tested before the first wait, so a frame shown before this call is
        // found too. The scan runs from the oldest entry, which gives the first showing when a
        // stamp occurs twice. On a timeout `at` is left untouched.
        return m_changed.wait_for(lock, std::chrono::seconds(5), [&] {
            for (const Shown& shown : m_shown)
                if (shown.stamp == stamp)
                {
                    at = shown.at;
                    return true;
                }
            return false;
        });
    }

private:
    const boost::intrusive_ptr<Korvel::Player::IAudioRenderer> m_sound;
    const bool m_convert;
    Korvel::Util::ImageUtils m_converter;
    QImage m_picture;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Shown> m_shown;
};
}

struct EngineRuns::Impl
{
    // `shown` takes its audio renderer from `sound`, so `sound` must stay declared above it:
    // members are initialized in the order of declaration, not in that of this list.
    explicit Impl(bool convert) : shown(new ShownFrames(sound->GetAudioRenderer(), convert)) {}

    boost::intrusive_ptr<Korvel::Player::IPlayerSystem> system = Korvel::Player::CreatePlayerSystem();
    boost::intrusive_ptr<Korvel::Player::IAudioOutputDevice> sound = Korvel::Player::CreateAudioOutputDevice();
    boost::intrusive_ptr<ShownFrames> shown;

    Korvel::Player::IPlayerControl& Control() { return *system->GetPlayerControl(); }
};

EngineRuns::EngineRuns(const std::string& path, bool convertPictures) : m_impl(std::make_unique<Impl>(convertPictures))
{
    auto& core = Korvel::Core::CoreManager::Instance();
    const auto codecs = core.GetCodecFactory();
    const auto filters = core.GetFilterFactory();
    // The file is opened twice, once for each kind of media, so video and sound are read through
    // separate streams.
    auto video = codecs->CreateVideoDecoder(Korvel::ClientAPI::OpenStreamRaw(Korvel::ioPath(path), Korvel::MEDIA_TYPE_VIDEO));
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> played = filters->CreateVideoFilter(
        video, Korvel::Proc::SettingsFrameUploader(), Korvel::Proc::ImplNames::DEFAULT);
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> audio =
        codecs->CreateAudioDecoder(Korvel::ClientAPI::OpenStreamRaw(Korvel::ioPath(path), Korvel::MEDIA_TYPE_AUDIO));
    const auto format = audio->GetFormatCodec();
    // Sound that is already 16-bit stereo goes through unconverted; otherwise format and layout
    // change but the sample rate is kept.
    if (format->GetSampleFormat() != Korvel::Conf::SAMPLE_FMT_S16 || format->GetChannelLayout() != Korvel::Conf::CH_LAYOUT_STEREO)
    {
        auto converter = filters->CreateAudioConverter(audio, Korvel::Proc::ImplNames::DEFAULT);
        converter->SetOutputSampleInfo(Korvel::Conf::SampleInfo::Init(Korvel::Conf::SAMPLE_FMT_S16, format->GetSampleRate(),
                                                                      Korvel::Conf::CH_LAYOUT_STEREO));
        audio = converter;
    }
    const auto setup = m_impl->system->GetOutputSetup();
    setup->SetAudioRenderer(m_impl->sound->GetAudioRenderer());
    setup->SetVideoRenderer(m_impl->shown);
    setup->SetStreams(played, audio);
    // Seeking to the start and waiting here keeps the work of the first seek out of the first
    // measurement.
    m_impl->Control().Seek(Korvel::avTime{});
    m_impl->Control().WaitSeekCompleted();
}

EngineRuns::~EngineRuns()
{
    // The streams are detached while the system, the sound device and the renderer still exist;
    // m_impl is destroyed only after this body.
    m_impl->system->GetOutputSetup()->SetStreams(nullptr, nullptr);
}

// The result ends at the moment noted in DisplayImage, not when this thread wakes up. The wait for
// the seek to complete comes after that moment, so it is not counted, but it lets the engine
// settle before the next command.
double EngineRuns::SeekToDisplayed(std::int64_t time, std::int64_t expectedStamp)
{
    m_impl->shown->Clear();
    const auto start = Clock::now();
    m_impl->Control().Seek(Korvel::avTime(std::chrono::microseconds(time)));
    Clock::time_point at;
    if (!m_impl->shown->WaitFor(expectedStamp, at))
        return -1;
    m_impl->Control().WaitSeekCompleted();
    return Ms(at - start);
}

// Steps from wherever the last command left the engine, so the caller has to seek first and pass
// the stamp of the frame just before that position.
double EngineRuns::StepBackToDisplayed(std::int64_t expectedStamp)
{
    m_impl->shown->Clear();
    const auto start = Clock::now();
    m_impl->Control().StepBackward();
    Clock::time_point at;
    if (!m_impl->shown->WaitFor(expectedStamp, at))
        return -1;
    m_impl->Control().WaitSeekCompleted();
    return Ms(at - start);
}

EngineRuns::Playback EngineRuns::Play(int seconds, double framePeriodMs)
{
    m_impl->Control().Seek(Korvel::avTime{});
    m_impl->Control().WaitSeekCompleted();
    // Cleared after the seek has completed, so that the picture shown by the seek itself is not
    // counted as played.
    m_impl->shown->Clear();
    m_impl->Control().Play();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    m_impl->Control().Pause();
    const auto shown = m_impl->shown->All();

    // How late each frame came against the master clock: the sound heard when it was shown, or,
    // without sound, the steady clock from the playback's own offset (the smallest one).
    const bool bySound = !shown.empty() && std::all_of(shown.begin(), shown.end(), [](const auto& f) { return f.heard; });
    std::vector<double> relative;
    // Positive means late: sound at 1,050,000 µs with a frame stamped 1,000,000 gives 50 ms.
    for (const auto& frame : shown)
        relative.push_back(bySound ? (*frame.heard - frame.stamp) / 1000.0
                                   : Ms(frame.at.time_since_epoch()) - frame.stamp / 1000.0);
    Playback playback;
    playback.frames = static_cast<int>(relative.size());
    playback.bySound = bySound;
    if (relative.empty())
        return playback;
    // The steady clock's epoch has no relation to the stamps, so only differences count. Values of
    // 5000, 5004 and 5040 ms become 0, 4 and 40 ms late, and at a period of 33.3 ms only the last
    // counts as late. By the sound clock nothing is subtracted, so a picture ahead of its sound
    // stays negative.
    const double offset = bySound ? 0.0 : *std::min_element(relative.begin(), relative.end());
    for (const double r : relative)
    {
        const double late = r - offset;
        playback.worstLateMs = std::max(playback.worstLateMs, late);
        if (late > framePeriodMs)
            ++playback.late;
    }
    playback.endOffsetMs = relative.back() - offset;
    for (std::size_t i = 1; i < shown.size(); ++i)
    {
        // At 30 fps a gap of 100 ms rounds to three periods, so two frames were passed over.
        // Rounding absorbs stamps cut to whole milliseconds (33 or 34 ms is one period), and max
        // keeps a repeated or backward stamp from lowering the count. The period must not be zero.
        const double gap = (shown[i].stamp - shown[i - 1].stamp) / 1000.0;
        playback.dropped += std::max(0, static_cast<int>(std::lround(gap / framePeriodMs)) - 1);
    }
    return playback;
}
