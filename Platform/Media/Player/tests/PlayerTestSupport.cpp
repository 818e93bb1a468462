/*
 * Makes the test clip with ffmpeg, opens its streams through the codec factory and keeps a record
 * of what a player shows and reports. Each picture carries its own number: the clip's geq
 * expression paints the bits and the reader samples the same blocks, so the two must change
 * together. The recorders are filled from the player's calls and read by the test, so each guards
 * its lists with its own mutex and hands out copies.
 */
#include "PlayerTestSupport.h"

#include <Korvel/ClientAPI/OpenStreamRaw.h>
#include <Korvel/Core/CoreManager.h>
#include <Lumetra/Testing/MediaFixtures.h>

#include <fstream>

namespace PlayerTesting
{
std::string IndexedClip()
{
    // A clip already in the folder is used as it stands, so a change to the recipe below shows
    // only once the old file is gone.
    const std::string path = MediaFixtures::Folder() + "/indexed_clicks.mkv";
    if (std::ifstream(path).good())
        return path;
    const bool made = MediaFixtures::RunFfmpeg(
        {"-f", "lavfi", "-i",
         "color=c=black:s=160x120:r=10:d=3,format=gray,geq=lum='if(mod(floor(N/pow(2,floor(X/20))),2),235,16)'",
         "-f", "lavfi", "-i", "aevalsrc=exprs='if(lt(mod(t,1),0.01),0.8*sin(2*PI*1000*t),0)':c=stereo:s=48000:d=3",
         "-c:v", "libx264", "-preset", "ultrafast", "-crf", "10", "-g", "10", "-pix_fmt", "yuv420p", "-c:a",
         "pcm_s16le"},
        path);
    return made ? path : std::string();
}

int FrameIndex(const Korvel::Proc::IDataVideo& frame)
{
    int index = 0;
    // The sample is taken in the middle of each 20-pixel block, away from edges blurred by the
    // codec, and 128 lies well between the painted 16 and 235. Frame 10 has blocks 1 and 3 bright,
    // which gives 2 + 8 = 10.
    for (int bit = 0; bit < 8; ++bit)
        if (*frame.GetPlane(0).GetOffsetPtr(static_cast<std::uint32_t>(bit * 20 + 10), 60) > 128)
            index |= 1 << bit;
    return index;
}

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> DecodeVideo(const std::string& path)
{
    return Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateVideoDecoder(
        Korvel::ClientAPI::OpenStreamRaw(Korvel::ioPath(path), Korvel::MEDIA_TYPE_VIDEO));
}

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> DecodeAudio(const std::string& path)
{
    return Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateAudioDecoder(
        Korvel::ClientAPI::OpenStreamRaw(Korvel::ioPath(path), Korvel::MEDIA_TYPE_AUDIO));
}

void ShownFrames::DisplayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame)
{
    if (!frame)
        return;
    const int index = FrameIndex(*frame);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_indices.push_back(index);
}

std::vector<int> ShownFrames::Indices() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_indices;
}

void ShownFrames::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_indices.clear();
}

void Events::HandlePosChange(Korvel::avTime position)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_positions.push_back(position.time_since_epoch().count());
    m_changed.notify_all();
}

void Events::HandleStatusChange(Korvel::Player::IPlayerControl::Statuses status)
{
    // The reaction is copied under the lock and called after it, so it can itself call Statuses()
    // or Clear(); the mutex is not recursive and would deadlock otherwise.
    std::function<void(unsigned)> reaction;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_statuses.push_back(status);
        reaction = m_reaction;
        m_changed.notify_all();
    }
    if (reaction)
        reaction(status);
}

void Events::OnStatus(std::function<void(unsigned)> reaction)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reaction = std::move(reaction);
}

std::vector<std::int64_t> Events::Positions() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_positions;
}

std::vector<unsigned> Events::Statuses() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_statuses;
}

void Events::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_positions.clear();
    m_statuses.clear();
}

bool Events::WaitFor(const std::function<bool(const std::vector<std::int64_t>&, const std::vector<unsigned>&)>& done,
                     std::chrono::milliseconds timeout)
{
    // The condition runs with the mutex held, so it must not call methods of this object. It is
    // tested at once and again on each position or status; at the timeout its last value is
    // returned.
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return done(m_positions, m_statuses); });
}
}
