#include "PlayerTestSupport.h"

#include <Korvel/Player/IPlayerSystem.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

using namespace Korvel;
using namespace PlayerTesting;

namespace
{
// What a test and a held stream share; it outlives the stream, to tell that the stream has gone.
struct Gate
{
    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false; // reads wait until it is cleared
    bool held = false;    // a read waits
    bool closed = false;  // the player's release has returned
    bool freed = false;   // the stream has gone

    void Set(bool Gate::*flag, bool value)
    {
        std::lock_guard<std::mutex> lock(mutex);
        this->*flag = value;
        changed.notify_all();
    }
    // Waits, for at most a bound that only a fault reaches.
    bool WaitUntil(bool Gate::*flag)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return this->*flag; });
    }
    bool Is(bool Gate::*flag)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return this->*flag;
    }
};

// A decoded video whose reads wait while the gate holds them: a decode that takes as long as the
// test wants.
class HeldDecode final : public RefCounted<Proc::IStreamVideo>
{
public:
    HeldDecode(boost::intrusive_ptr<Proc::IStreamVideo> decoded, std::shared_ptr<Gate> gate)
        : m_decoded(std::move(decoded))
        , m_gate(std::move(gate))
    {
    }
    ~HeldDecode() override
    {
        m_decoded.reset();
        m_gate->Set(&Gate::freed, true);
    }

    boost::intrusive_ptr<Proc::IDataVideo> Read() override
    {
        {
            std::unique_lock<std::mutex> lock(m_gate->mutex);
            if (m_gate->holding)
            {
                m_gate->held = true;
                m_gate->changed.notify_all();
                m_gate->changed.wait(lock, [this] { return !m_gate->holding; });
            }
        }
        return m_decoded->Read();
    }
    bool RequestSeek(std::int64_t time, boost::intrusive_ptr<Proc::IStream> stream) override
    {
        return m_decoded->RequestSeek(time, std::move(stream));
    }
    void DoSeek() override { m_decoded->DoSeek(); }
    bool GetSeekResult() override { return m_decoded->GetSeekResult(); }
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override
    {
        return m_decoded->GetFormatCodec();
    }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override
    {
        return m_decoded->GetFormatCodecBase();
    }
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }
    void Initialize(const Core::Property& settings) override { m_decoded->Initialize(settings); }
    Core::Property GetSettings() const override { return m_decoded->GetSettings(); }
    std::int64_t GetDuration() const override { return m_decoded->GetDuration(); }
    std::int64_t GetPosition() override { return m_decoded->GetPosition(); }
    Core::Property GetStatistic() const override { return m_decoded->GetStatistic(); }
    void Terminate() override { m_decoded->Terminate(); }
    bool IsTerminated() const override { return m_decoded->IsTerminated(); }
    void ReleaseInternalData() override { m_decoded->ReleaseInternalData(); }

private:
    boost::intrusive_ptr<Proc::IStreamVideo> m_decoded;
    const std::shared_ptr<Gate> m_gate;
};
}

TEST(PlayerCloseTest, APlayerClosedDuringADecodeWaitsForNoneAndTheDecodeThenFreesItsStream)
{
    const std::string clip = IndexedClip();
    ASSERT_FALSE(clip.empty());
    const auto gate = std::make_shared<Gate>();
    auto system = Player::CreatePlayerSystem();
    system->GetOutputSetup()->SetVideoRenderer(new ShownFrames());
    system->GetOutputSetup()->SetStreams(new HeldDecode(DecodeVideo(clip), gate), nullptr);
    auto control = system->GetPlayerControl();
    control->Seek(At(0));
    ASSERT_TRUE(control->WaitSeekCompleted());
    gate->Set(&Gate::holding, true);
    control->Play();
    ASSERT_TRUE(gate->WaitUntil(&Gate::held));

    // Released on a thread of its own: a release that waited for the decode fails here instead
    // of hanging the test.
    std::thread closing([&] {
        control.reset();
        system.reset();
        gate->Set(&Gate::closed, true);
    });
    EXPECT_TRUE(gate->WaitUntil(&Gate::closed)) << "the release waits for the decode under way";

    // The same clip opens and plays again at once, beside the decode still held.
    Events events;
    boost::intrusive_ptr<ShownFrames> shown(new ShownFrames());
    auto reopened = Player::CreatePlayerSystem();
    reopened->GetObserverRegistry()->RegisterObserver(&events);
    reopened->GetOutputSetup()->SetVideoRenderer(shown);
    reopened->GetOutputSetup()->SetStreams(DecodeVideo(clip), nullptr);
    reopened->GetPlayerControl()->Play();
    EXPECT_TRUE(events.WaitFor([&](const auto&, const auto&) { return shown->Indices().size() >= 3; }));
    reopened->GetObserverRegistry()->UnregisterObserver(&events);
    reopened.reset();
    EXPECT_FALSE(gate->Is(&Gate::freed));

    gate->Set(&Gate::holding, false);
    closing.join();
    EXPECT_TRUE(gate->WaitUntil(&Gate::freed)) << "the stream outlives the decode";
}
