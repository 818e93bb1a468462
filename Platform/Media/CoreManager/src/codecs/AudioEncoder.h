#pragma once

#include "EncoderBase.h"
#include "audio/SampleConverter.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Proc/IStreamAudio.h>

#include <memory>

namespace Korvel::Core::Details
{
// An FFmpeg audio encoder over a stream of audio packets. Packets are converted with
// libswresample to the encoder's sample format (FLTP for aac and libvorbis, S16 for pcm_s16le),
// rate and layout, collected in an audio FIFO and sent in full frames of the encoder's frame size
// (1024 samples for encoders without one); the last frame is sent short where the encoder allows
// it, else padded with silence. Time stamps count samples from the first packet's time stamp.
// What an encoder puts before the first sample (the priming of aac, 1024 samples) is left out:
// in a container without edit lists it would move every stream of the file later by its length.
class AudioEncoder final : public EncoderBase
{
public:
    // Rate and layout come from the description when it sets them, else from the input stream's
    // format. Opens the codec at once; failures throw CodecFactoryException (code 10, codec id).
    AudioEncoder(boost::intrusive_ptr<Proc::IStreamAudio> input, const Conf::IFormatCodecAudio& description,
                 const AVCodec* codec, bool multithreading);

    boost::intrusive_ptr<Proc::IDataPacket> Read() override;

private:
    void FeedEncoder() override;
    void Append(const AVFrame& samples);
    void SendFromFifo(int samples, bool pad);

    boost::intrusive_ptr<Proc::IStreamAudio> m_audio;
    std::unique_ptr<SampleConverter> m_converter;
    Proc::SafeAudioFifo m_fifo;
    int m_frameSize = 1024;
    bool m_shortLastFrame = false;
    bool m_inputEnded = false;
    bool m_haveStart = false;
    std::int64_t m_nextPts = 0;
    std::int64_t m_start = 0; // the first sample's time, µs
    std::int64_t m_primingLeftOut = 0;
};
}
