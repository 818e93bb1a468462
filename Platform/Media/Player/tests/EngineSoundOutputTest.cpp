#include "PlayerTestSupport.h"

#include <Korvel/Player/IAudioRenderer.h>
#include <Korvel/Player/IPlayerSystem.h>

#include <gtest/gtest.h>

#include <thread>

using namespace Korvel;
using namespace PlayerTesting;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

namespace
{
// A sound output whose opening the test holds (like a hung sound server, for at most
// HELD_OPEN) or fails. Its clock runs on the steady clock from the start of a run while not
// paused.
class FakeSoundOutput final : public RefCounted<Player::IAudioRenderer>
{
public:
    static constexpr milliseconds HELD_OPEN{3000};

    void HoldOpens(bool hold)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hold = hold;
        m_changed.notify_all();
    }
    void FailNextOpen()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_failNext = true;
    }
    // Waits until `count` opens have begun.
    bool WaitOpens(int count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return static_cast<int>(m_starts.size()) >= count; });
    }
    // The start of every run asked for.
    std::vector<std::int64_t> Starts() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_starts;
    }
    int Writes() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_writes;
    }
    // Opens that have begun and not returned yet.
    int OpensUnderWay() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_underWay;
    }
    // Waits until no open is under way and the output is closed.
    bool WaitClosedAfterOpens()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_underWay == 0 && !m_open; });
    }

    bool Open(const Conf::SampleInfo&, std::int64_t start) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_starts.push_back(start);
        ++m_underWay;
        m_changed.notify_all();
        m_changed.wait_for(lock, HELD_OPEN, [this] { return !m_hold; });
        --m_underWay;
        m_changed.notify_all();
        m_open = !m_failNext;
        m_failNext = false;
        m_start = m_queuedEnd = start;
        m_played = Clock::duration::zero();
        m_paused = true;
        return m_open;
    }
    bool Write(const Proc::IDataAudio& packet) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_writes;
        m_queuedEnd = std::max(m_queuedEnd, packet.GetTimeStamp() + packet.GetDuration());
        return m_open;
    }
    void SetPaused(bool paused) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (paused == m_paused)
            return;
        if (paused)
            m_played += Clock::now() - m_since;
        m_since = Clock::now();
        m_paused = paused;
    }
    std::optional<std::int64_t> GetPlayedTime() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_open)
            return std::nullopt;
        const auto played = m_paused ? m_played : m_played + (Clock::now() - m_since);
        return std::min(m_queuedEnd, m_start + std::chrono::duration_cast<std::chrono::microseconds>(played).count());
    }
    std::int64_t GetQueuedEnd() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_queuedEnd;
    }
    void Close() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = false;
        m_changed.notify_all();
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_hold = false;
    bool m_failNext = false;
    std::vector<std::int64_t> m_starts;
    int m_writes = 0;
    int m_underWay = 0;
    bool m_open = false;
    std::int64_t m_start = 0;
    std::int64_t m_queuedEnd = 0;
    bool m_paused = true;
    Clock::duration m_played{};
    Clock::time_point m_since = Clock::now();
};

milliseconds Since(Clock::time_point start)
{
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}
}

class EngineSoundOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string clip = IndexedClip();
        ASSERT_FALSE(clip.empty());
        m_system = Player::CreatePlayerSystem();
        m_system->GetObserverRegistry()->RegisterObserver(&m_events);
        auto setup = m_system->GetOutputSetup();
        setup->SetAudioRenderer(m_sound);
        setup->SetVideoRenderer(m_shown);
        setup->SetStreams(DecodeVideo(clip), DecodeAudio(clip));
        Control().Seek(At(0));
        ASSERT_TRUE(Control().WaitSeekCompleted());
    }

    void TearDown() override
    {
        m_sound->HoldOpens(false);
        if (m_system)
            m_system->GetObserverRegistry()->UnregisterObserver(&m_events);
        m_system.reset();
    }

    Player::IPlayerControl& Control() { return *m_system->GetPlayerControl(); }

    boost::intrusive_ptr<FakeSoundOutput> m_sound{new FakeSoundOutput()};
    boost::intrusive_ptr<ShownFrames> m_shown{new ShownFrames()};
    Events m_events;
    boost::intrusive_ptr<Player::IPlayerSystem> m_system;
};

TEST_F(EngineSoundOutputTest, CommandsAndSeeksGoOnWhileTheSoundOutputOpens)
{
    m_sound->HoldOpens(true);
    Control().Play();
    ASSERT_TRUE(m_sound->WaitOpens(1));

    // While the sound server keeps the open waiting, the commands return and a seek is shown.
    const auto asked = Clock::now();
    Control().Pause();
    ASSERT_TRUE(m_events.WaitFor([](const auto&, const auto& statuses) {
        return !statuses.empty() && statuses.back() == Player::IPlayerControl::STATUS_PAUSED;
    }));
    m_shown->Clear();
    Control().Seek(At(1500000));
    EXPECT_TRUE(Control().WaitSeekCompleted());
    EXPECT_LT(Since(asked).count(), 1000);
    EXPECT_EQ(m_shown->Indices(), std::vector<int>{15});

    // Once the server answers, playing goes on with sound from the seek's place.
    m_sound->HoldOpens(false);
    Control().Play();
    ASSERT_TRUE(m_sound->WaitOpens(2));
    EXPECT_NEAR(static_cast<double>(m_sound->Starts().back()), 1500000.0, 50000.0);
    const auto started = Clock::now();
    while (m_sound->Writes() == 0 && Since(started) < milliseconds(3000))
        std::this_thread::sleep_for(milliseconds(10));
    EXPECT_GT(m_sound->Writes(), 0);
}

TEST_F(EngineSoundOutputTest, SoundThatFailedIsTriedAgainAtTheNextPlayFromThePicturesPlace)
{
    m_sound->FailNextOpen();
    Control().Play();
    ASSERT_TRUE(m_sound->WaitOpens(1));
    // The picture moves on without sound.
    ASSERT_TRUE(m_events.WaitFor([](const auto& positions, const auto&) {
        return !positions.empty() && positions.back() >= 500000;
    }));
    Control().Pause();
    ASSERT_TRUE(m_events.WaitFor([](const auto&, const auto& statuses) {
        return !statuses.empty() && statuses.back() == Player::IPlayerControl::STATUS_PAUSED;
    }));
    const std::int64_t pausedAt = m_events.Positions().back();
    EXPECT_EQ(m_sound->Writes(), 0);

    Control().Play();
    ASSERT_TRUE(m_sound->WaitOpens(2));
    // The new run starts where the picture stands, not where the sound stream was left.
    EXPECT_NEAR(static_cast<double>(m_sound->Starts().back()), static_cast<double>(pausedAt), 100000.0);
    const auto started = Clock::now();
    while (m_sound->Writes() == 0 && Since(started) < milliseconds(3000))
        std::this_thread::sleep_for(milliseconds(10));
    EXPECT_GT(m_sound->Writes(), 0);
}

// A player closed while its sound output is still being opened (a sound server that does not
// answer) goes at once; the open that comes back later closes what it opened.
TEST_F(EngineSoundOutputTest, APlayerClosedWhileItsSoundOpensDoesNotWaitForTheOpen)
{
    m_sound->HoldOpens(true);
    Control().Play();
    ASSERT_TRUE(m_sound->WaitOpens(1));
    m_system->GetObserverRegistry()->UnregisterObserver(&m_events);
    m_system.reset();
    EXPECT_EQ(m_sound->OpensUnderWay(), 1) << "closing the player waited for the sound server";

    m_sound->HoldOpens(false);
    EXPECT_TRUE(m_sound->WaitClosedAfterOpens()) << "the open left behind kept its output open";
}
