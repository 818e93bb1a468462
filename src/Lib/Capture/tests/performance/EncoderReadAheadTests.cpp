// The video encoder converts frames on a thread of its own a few frames ahead of the codec: it
// never reads more than that ahead of its reader (memory stays bounded when the writer is slow),
// hands an input failure on to its reader, and neither Terminate nor destruction waits for ever
// on an input that has no frame.

#include "TestStreams.h"

#include "Capture/Graph/EncoderFactory.h"
#include "Korvel/Core/CoreManager.h"
#include "Korvel/Rv/CaptureSettings/VideoCodecSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace
{
using namespace std::chrono_literals;

// 64x64 BGRA frames. From the `blockAt`-th read on (0 = never), Read waits until Terminate; from
// the `failAt`-th on (0 = never), it throws.
class ScriptedPictures final : public Korvel::Testing::TestStreamBase<Korvel::Proc::IStreamVideo>
{
public:
    ScriptedPictures(int blockAt, int failAt) : m_blockAt(blockAt), m_failAt(failAt)
    {
        m_source = new Korvel::Testing::PatternVideoStream(64, 64, 30, 1000000);
    }
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const int number = ++m_reads;
        m_changed.notify_all();
        if (m_failAt && number >= m_failAt)
            throw std::runtime_error("the screen went away");
        if (m_blockAt && number >= m_blockAt)
        {
            m_changed.wait(lock, [this] { return m_terminated.load(); });
            return nullptr;
        }
        return m_terminated ? nullptr : m_source->Read();
    }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override
    {
        return m_source->GetFormatCodec();
    }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodecBase() const override
    {
        return m_source->GetFormatCodec();
    }
    // Waits (bounded) until at least `count` reads were made; answers the number made.
    int WaitForReads(int count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, 10s, [&] { return m_reads >= count; });
        return m_reads;
    }

private:
    boost::intrusive_ptr<Korvel::Testing::PatternVideoStream> m_source;
    const int m_blockAt;
    const int m_failAt;
    int m_reads = 0;
};

class EncoderReadAhead : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        auto& core = Korvel::Core::CoreManager::Instance();
        if (!core.IsInitialized())
        {
            core.Initialize({}, {}, nullptr);
            core.WaitUntilInitialized();
        }
    }

    // MJPEG: one packet per picture, none held back by the codec.
    static boost::intrusive_ptr<Korvel::Proc::IStreamRaw> EncoderOf(const boost::intrusive_ptr<ScriptedPictures>& input)
    {
        Korvel::Rv::EncoderFactory factory;
        return factory.CreateVideoEncoder(input, Korvel::Rv::CodecSettingsMJpeg())->GetOutputStream();
    }
};
}

TEST_F(EncoderReadAhead, ReadsOnlyAFewFramesAheadOfASlowReader)
{
    boost::intrusive_ptr<ScriptedPictures> input(new ScriptedPictures(0, 0));
    auto encoder = EncoderOf(input);
    ASSERT_TRUE(encoder->Read());
    // The conversion thread fills its few pictures, then waits for the reader.
    input->WaitForReads(3);
    std::this_thread::sleep_for(300ms);
    EXPECT_LE(input->WaitForReads(0), 5);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(encoder->Read());
    EXPECT_LE(input->WaitForReads(0), 16);
    encoder->Terminate();
}

TEST_F(EncoderReadAhead, InputFailureReachesTheReaderAfterTheFramesBeforeIt)
{
    boost::intrusive_ptr<ScriptedPictures> input(new ScriptedPictures(0, 4));
    auto encoder = EncoderOf(input);
    int packets = 0;
    try
    {
        while (encoder->Read())
            ++packets;
        ADD_FAILURE() << "the stream ended without the failure";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "the screen went away");
    }
    EXPECT_EQ(packets, 3);
}

TEST_F(EncoderReadAhead, TerminateReleasesAReaderWaitingForAFrame)
{
    boost::intrusive_ptr<ScriptedPictures> input(new ScriptedPictures(2, 0));
    auto encoder = EncoderOf(input);
    ASSERT_TRUE(encoder->Read());
    auto waiting = std::async(std::launch::async, [encoder] { return encoder->Read() != nullptr; });
    input->WaitForReads(2);
    EXPECT_EQ(waiting.wait_for(100ms), std::future_status::timeout);
    encoder->Terminate();
    ASSERT_EQ(waiting.wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(waiting.get());
}

TEST_F(EncoderReadAhead, DestructionDoesNotWaitForAFrameThatNeverComes)
{
    boost::intrusive_ptr<ScriptedPictures> input(new ScriptedPictures(2, 0));
    auto encoder = EncoderOf(input);
    ASSERT_TRUE(encoder->Read());
    input->WaitForReads(2); // the conversion thread now waits inside the input

    std::promise<void> destroyed;
    auto done = destroyed.get_future();
    std::thread([encoder = std::move(encoder), &destroyed]() mutable {
        encoder.reset();
        destroyed.set_value();
    }).detach();
    ASSERT_EQ(done.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(input->IsTerminated());
}
