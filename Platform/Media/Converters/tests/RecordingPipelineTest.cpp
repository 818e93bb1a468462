// A recording in small: live picture and sound sources, the core's H.264 and AAC encoders, the
// stream processor and a muxer over libavformat. Stopping the sources and then the processor
// keeps every frame produced.

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/DataAudioFF.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/FFCodecParameters.h>
#include <Korvel/Proc/FFTime.h>
#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/StreamProcessor.h>
#include <Lumetra/Testing/TestEnvironment.h>

#include <QProcess>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <thread>

using namespace Korvel;
using namespace std::chrono_literals;

namespace
{
// A source that produces data every `interval` until StopSource(), then ends.
template <class Interface>
class LiveSource : public RefCounted<Interface>
{
public:
    // Called from the test's thread while the source is being read on another, which is why the
    // flag is atomic.
    void StopSource() { m_stopped = true; }
    // Counts the items handed out by Read, so after the end it is the number that the output has
    // to contain.
    int Produced() const { return m_produced; }

    void Initialize(const Core::Property&) override {}
    Core::Property GetSettings() const override { return {}; }
    std::int64_t GetDuration() const override { return 0; }
    std::int64_t GetPosition() override { return 0; }
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return this->Read(); }
    bool RequestSeek(std::int64_t, boost::intrusive_ptr<Proc::IStream>) override { return false; }
    void DoSeek() override {}
    bool GetSeekResult() override { return false; }
    Core::Property GetStatistic() const override { return {}; }
    // For these sources a termination and a normal stop are the same: the next Read gives null.
    void Terminate() override { m_stopped = true; }
    bool IsTerminated() const override { return m_stopped; }
    void ReleaseInternalData() override {}

protected:
    // False once the source was stopped.
    bool Wait(std::chrono::milliseconds interval)
    {
        // The flag is checked after the sleep, so a stop during the wait ends the stream without
        // one more item. It is noticed at the latest after one interval.
        std::this_thread::sleep_for(interval);
        return !m_stopped;
    }

    std::atomic<bool> m_stopped{false};
    std::atomic<int> m_produced{0};
};

class LivePictures final : public LiveSource<Proc::IStreamVideo>
{
public:
    LivePictures() : m_format(Conf::IFormatCodecVideo::Create())
    {
        m_format->InitByPixelAspect(96, 64, 1, 1);
        // 50 pictures a second match the 20 ms wait in Read and the step of 20000 between the time
        // stamps.
        m_format->SetFrameRate(50, 1);
        m_format->SetPixelFormat(PIX_FMT_BGR0);
    }
    boost::intrusive_ptr<Proc::IDataVideo> Read() override
    {
        if (!Wait(20ms))
            return nullptr;
        auto frame = Proc::DataVideoFF::Create(PIX_FMT_BGR0, m_format->GetFrameInfo());
        auto plane = frame->GetPlane(0);
        for (std::uint32_t y = 0; y < 64; ++y)
            for (std::uint32_t x = 0; x < 96; ++x)
            {
                std::uint8_t* pixel = plane.GetOffsetPtr(x, y);
                // The blue gradient moves with each picture, so the encoder gets changing content.
                // The cast wraps large values: x = 95 in picture 20 gives 290, stored as 34.
                pixel[0] = static_cast<std::uint8_t>(x * 2 + m_produced * 5);
                pixel[1] = static_cast<std::uint8_t>(y * 3);
                pixel[2] = 128;
                // BGR0 has four bytes a pixel, and the last one holds no colour.
                pixel[3] = 0;
            }
        // The time comes from the count and not from a clock, so a sleep that takes too long
        // leaves no gap: picture 3 is always at 60000.
        frame->SetTimeStamp(m_produced * 20000);
        // Raised after the time stamp was set, so the first picture starts at 0 and the count
        // covers finished pictures only.
        ++m_produced;
        return frame;
    }
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override { return m_format; }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return m_format; }

private:
    boost::intrusive_ptr<Conf::IFormatCodecVideo> m_format;
};

class LiveSound final : public LiveSource<Proc::IStreamAudio>
{
public:
    LiveSound() : m_format(Conf::IFormatCodecAudio::Create())
    {
        m_format->SetSampleInfo(Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, 48000, Conf::CH_LAYOUT_STEREO));
    }
    boost::intrusive_ptr<Proc::IDataAudio> Read() override
    {
        if (!Wait(20ms))
            return nullptr;
        // 960 samples per channel at 48 kHz last 20 ms, the same as the wait and the step of the
        // time stamps.
        auto packet = Proc::DataAudioFF::Create(m_format->GetSampleInfo(), 960);
        auto* samples = reinterpret_cast<std::int16_t*>(packet->GetData());
        // The samples of the two channels alternate, so pair i fills the places 2i and 2i + 1. The
        // sine runs on the sample number since the start, m_produced * 960 + i, which joins the
        // packets without a jump in the tone.
        for (int i = 0; i < 960; ++i)
            samples[2 * i] = samples[2 * i + 1] =
                static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * (m_produced * 960 + i) / 48000.0));
        packet->SetTimeStamp(m_produced * 20000);
        ++m_produced;
        return packet;
    }
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override { return m_format; }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return m_format; }

private:
    boost::intrusive_ptr<Conf::IFormatCodecAudio> m_format;
};

// A Matroska writer over libavformat with the IMuxer calling order.
class MatroskaMuxer final : public RefCounted<Proc::IMuxer>
{
public:
    explicit MatroskaMuxer(const std::string& path) : m_path(path)
    {
        // This prepares the context alone; the output file is opened later, in WriteHeader.
        avformat_alloc_output_context2(&m_context, nullptr, "matroska", path.c_str());
    }
    // Releases the context when nobody called Close. After an earlier Close this does nothing.
    ~MatroskaMuxer() override { Close(); }

    Index AddStream(boost::intrusive_ptr<const Conf::IFormatCodec> codec) override
    {
        // libavformat wants its streams before the header is written, so the calls to AddStream
        // have to come before WriteHeader.
        AVStream* stream = avformat_new_stream(m_context, nullptr);
        Proc::FormatCodecToCodecParameters(*codec, stream->codecpar);
        // The time base set here is a wish: 1/50 for the pictures and 1/48000 for the sound. The
        // container may replace it when the header is written.
        if (codec->GetMediaType() == MEDIA_TYPE_VIDEO)
            stream->time_base = av_inv_q(
                Proc::ToAVRational(dynamic_cast<const Conf::IFormatCodecVideo&>(*codec).GetFrameRate()));
        else
            stream->time_base = AVRational{1, dynamic_cast<const Conf::IFormatCodecAudio&>(*codec).GetSampleRate()};
        return stream->index;
    }
    void WriteHeader(int pass) override
    {
        // A failed ASSERT returns from this function, so the header is not written to a file that
        // could not be opened.
        ASSERT_EQ(pass, 1);
        ASSERT_GE(avio_open(&m_context->pb, m_path.c_str(), AVIO_FLAG_WRITE), 0);
        ASSERT_GE(avformat_write_header(m_context, nullptr), 0);
    }
    void Write(Index index, boost::intrusive_ptr<Proc::IData> data) override
    {
        auto* packet = dynamic_cast<Proc::IDataPacket*>(data.get());
        // The packet belongs to the caller, and the next lines change its times and stream index.
        // The clone has its own fields and shares the payload.
        AVPacket* copy = av_packet_clone(packet->GetAVPacket());
        // The times come in microseconds. The stream's time base is read at this point because
        // writing the header may have changed it; with 1/1000 a time of 40000 becomes 40.
        av_packet_rescale_ts(copy, AV_TIME_BASE_Q, m_context->streams[index]->time_base);
        copy->stream_index = static_cast<int>(index);
        // The call takes over the reference to the payload and leaves the packet blank, so the
        // free below releases just the empty structure.
        EXPECT_GE(av_interleaved_write_frame(m_context, copy), 0);
        av_packet_free(&copy);
    }
    void Close() override
    {
        // A second call finds the null pointer set at the end of the first and returns.
        if (!m_context)
            return;
        // Without an open file there is no trailer to write. Otherwise the trailer comes before
        // the file is closed, and the context goes last because it holds both.
        if (m_context->pb)
        {
            av_write_trailer(m_context);
            avio_closep(&m_context->pb);
        }
        avformat_free_context(m_context);
        m_context = nullptr;
    }
    boost::intrusive_ptr<Core::IDataOutput> GetDataOutput() override { return nullptr; }
    Core::Property GetStatistic() const override { return {}; }
    boost::intrusive_ptr<const Conf::IFormatFile> GetFormatFile() override { return nullptr; }
    std::string GetOutputFormatName() const override { return "matroska"; }

private:
    std::string m_path;
    AVFormatContext* m_context = nullptr;
};

// Turns the end of processing into a value that the test can wait for. A promise takes one value,
// so a second closing event would throw std::future_error.
class Events final : public Proc::IProcessingEvents
{
public:
    void OnStarted() override {}
    void OnProgress(std::int64_t, std::int64_t) override {}
    void OnPaused() override {}
    void OnResumed() override {}
    void OnFinished() override { done.set_value("finished"); }
    void OnException(std::exception_ptr) override { done.set_value("exception"); }
    std::promise<std::string> done;
};

std::string RunProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Error messages are joined to the normal output, so the test can find decoding errors in the
    // returned text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Waits up to 60 seconds for the program to end.
    process.waitForFinished(60000);
    return process.readAll().toStdString();
}
}

TEST(RecordingPipelineTest, StoppingSourcesThenTheProcessorKeepsEveryFrame)
{
    auto& core = Core::CoreManager::Instance();
    // Kept under their own types because the test later needs StopSource and Produced, which the
    // stream interfaces don't have.
    boost::intrusive_ptr<LivePictures> pictures(new LivePictures);
    boost::intrusive_ptr<LiveSound> sound(new LiveSound);

    Core::Property video;
    video.SetChildT(Conf::IFormatCodec::TAG_CODEC_ID, std::string("h264"));
    // With a global header the encoder puts its parameter sets in the codec's private data, where
    // Matroska expects them, and not in the packets.
    video.SetChildT(Conf::IFormatCodec::TAG_GLOBAL_HEADER, true);
    video.SetChild(Conf::IFormatCodec::TAG_CODEC_OPTIONS_ENCODE).SetChildT(Conf::IFormatCodec::TAG_PRESET, std::string("ultrafast"));
    auto audio = Conf::IFormatCodecAudio::Create();
    audio->SetCodecId("aac");
    (*audio)[Conf::IFormatCodec::TAG_BITRATE] = std::int64_t(128000);
    (*audio)[Conf::IFormatCodec::TAG_GLOBAL_HEADER] = true;
    auto videoEncoder = core.GetCodecFactory()->CreateVideoEncoder(pictures, video);
    auto audioEncoder = core.GetCodecFactory()->CreateAudioEncoder(sound, audio);

    const std::string path = Lumetra::Testing::TemporaryHome() + "/pipeline.mkv";
    // Declared before the processor, which keeps a plain pointer to it, so the events are
    // destroyed after the processor.
    Events events;
    // The order of the encoders gives the stream numbers in the file: 0 for the pictures and 1 for
    // the sound, as the checks below expect.
    auto processor = Proc::CreateStreamProcessor({videoEncoder, audioEncoder}, new MatroskaMuxer(path));
    processor->SetProcessingEvents(&events);
    processor->Start();
    std::this_thread::sleep_for(400ms);
    // Both sources end before Stop is called, so the encoders reach the end of their input and can
    // give out the frames they still hold.
    pictures->StopSource();
    sound->StopSource();
    processor->Stop();
    // Waits without a time limit for the closing event; "exception" would mean that a part of the
    // chain failed.
    ASSERT_EQ(events.done.get_future().get(), "finished");

    // With -count_packets, ffprobe reads the whole file and counts what is there, so the number
    // does not rest on a value in the header.
    const auto probe = nlohmann::json::parse(
        RunProgram("ffprobe", {"-v", "error", "-count_packets", "-show_entries", "stream=codec_name,nb_read_packets", "-of", "json",
             QString::fromStdString(path)}));
    ASSERT_EQ(probe["streams"].size(), 2u);
    EXPECT_EQ(probe["streams"][0]["codec_name"], "h264");
    // The encoder makes one packet from each picture. ffprobe writes this count as a string in
    // JSON, hence the conversion.
    EXPECT_EQ(probe["streams"][0]["nb_read_packets"], std::to_string(pictures->Produced()));
    EXPECT_EQ(probe["streams"][1]["codec_name"], "aac");
    // Decodes the finished file and throws the result away. Since just errors are printed, an
    // empty text means that the decoder had nothing to report.
    EXPECT_EQ(RunProgram("ffmpeg", {"-nostdin", "-v", "error", "-i", QString::fromStdString(path), "-f", "null", "-"}), "");
}
