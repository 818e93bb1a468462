/*
 * Declares the streams that read an input and leave out removed spans. The base turns result times
 * into source times for seeking and shortens the duration; the video and audio classes do the
 * reading and keep their own end state. The base sees the input only as a general stream, so each
 * derived class also holds a typed pointer to the same object for Read and GetFormatCodec.
 */
#pragma once

#include "CutTimeline.h"
#include "streams/ForwardingStream.h"

#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Proc/IStreamVideo.h>

#include <memory>

namespace Korvel::Core::Details
{
// What the cut video and audio streams share: seeking in result time, the result's duration.
template <class Interface>
class CutStreamBase : public ForwardingStream<Interface>
{
public:
    std::int64_t GetDuration() const override
    {
        // The base class depends on the template parameter, so inherited members are reached
        // through this. A source duration of zero or less is reported as 0.
        const std::int64_t source = this->m_input->GetDuration();
        return source > 0 ? m_timeline->KeptDuration(source) : 0;
    }
    bool RequestSeek(std::int64_t time, boost::intrusive_ptr<Proc::IStream> stream) override
    {
        // Callers seek in result time but the input only knows source time, so the time is
        // converted before the request is passed on.
        return this->m_input->RequestSeek(m_timeline->ToSource(time), stream);
    }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override
    {
        return this->m_input->GetFormatCodecBase();
    }

protected:
    CutStreamBase(boost::intrusive_ptr<Proc::IStream> input, std::shared_ptr<const CutTimeline> timeline)
        : ForwardingStream<Interface>(std::move(input)), m_timeline(std::move(timeline))
    {
    }

    // Shared with the other streams of the same cut filter.
    const std::shared_ptr<const CutTimeline> m_timeline;
};

class CutVideoStream final : public CutStreamBase<Proc::IStreamVideo>
{
public:
    CutVideoStream(boost::intrusive_ptr<Proc::IStreamVideo> input, std::shared_ptr<const CutTimeline> timeline);

    boost::intrusive_ptr<Proc::IDataVideo> Read() override;
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override
    {
        return m_video->GetFormatCodec();
    }

private:
    void OnSeek() override;
    boost::intrusive_ptr<Proc::IDataVideo> Next();
    // How long a frame is shown: its duration, else until the next frame, else a frame period.
    std::int64_t ShownFor(const Proc::IDataVideo& frame);

    const boost::intrusive_ptr<Proc::IStreamVideo> m_video;
    // A frame read early by ShownFor and not yet returned by Next; null otherwise.
    boost::intrusive_ptr<Proc::IDataVideo> m_ahead;
    // Stands in for a frame's length when neither its duration, the next frame nor the frame rate
    // gives one.
    std::int64_t m_lastShownFor = 0;
    // Once set, Read returns null without touching the input, until OnSeek.
    bool m_ended = false;
};

class CutAudioStream final : public CutStreamBase<Proc::IStreamAudio>
{
public:
    CutAudioStream(boost::intrusive_ptr<Proc::IStreamAudio> input, std::shared_ptr<const CutTimeline> timeline);

    boost::intrusive_ptr<Proc::IDataAudio> Read() override;
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override
    {
        return m_audio->GetFormatCodec();
    }

private:
    void OnSeek() override { m_ended = false; }

    const boost::intrusive_ptr<Proc::IStreamAudio> m_audio;
    bool m_ended = false;
};
}
