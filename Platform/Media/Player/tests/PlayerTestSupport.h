#pragma once

// What the player tests share: the clip, its streams, a renderer that reads the frame index off
// each picture and an observer that records the notifications.

#include <Korvel/Player/IPlayerEventObserver.h>
#include <Korvel/Player/IVideoRenderer.h>
#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Proc/IStreamVideo.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace PlayerTesting
{
inline Korvel::avTime At(std::int64_t microseconds)
{
    return Korvel::avTime(std::chrono::microseconds(microseconds));
}

// Three seconds at 10 fps, 160x120, GOP of 10 frames; each frame shows its index as eight blocks
// of 20 pixels (bit k bright in block k). Stereo 16-bit sound at 48 kHz, silent but for a 10 ms
// click at the start of every second. Empty when ffmpeg could not make it.
std::string IndexedClip();
// The frame index painted on a picture of the clip.
int FrameIndex(const Korvel::Proc::IDataVideo& frame);

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> DecodeVideo(const std::string& path);
boost::intrusive_ptr<Korvel::Proc::IStreamAudio> DecodeAudio(const std::string& path);

class ShownFrames final : public Korvel::RefCounted<Korvel::Player::IVideoRenderer>
{
public:
    void DisplayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame) override;
    void DisplayOverlayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo>, AlignmentFlag) override {}
    void PrepareForRender(unsigned, unsigned) override {}

    std::vector<int> Indices() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_indices;
};

class Events final : public Korvel::Player::IPlayerEventObserver
{
public:
    void HandlePosChange(Korvel::avTime position) override;
    void HandleStatusChange(Korvel::Player::IPlayerControl::Statuses status) override;

    // Runs on the engine thread after each status has been recorded.
    void OnStatus(std::function<void(unsigned)> reaction);
    std::vector<std::int64_t> Positions() const;
    std::vector<unsigned> Statuses() const;
    void Clear();
    // Waits until `done` holds for the positions and statuses recorded.
    bool WaitFor(const std::function<bool(const std::vector<std::int64_t>&, const std::vector<unsigned>&)>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::int64_t> m_positions;
    std::vector<unsigned> m_statuses;
    std::function<void(unsigned)> m_reaction;
};
}
