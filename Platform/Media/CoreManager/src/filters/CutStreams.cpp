/*
 * Pulls frames and packets from the input, asks the shared timeline which parts are kept, and
 * returns them with result times. Each Read loops over data that is cut out until it finds
 * something to return, the source ends or the stream is terminated. Video drops or keeps whole
 * frames and may read one frame ahead to learn how long the current one is shown; audio removes
 * single samples. The end is remembered in m_ended until a seek clears it.
 */
#include "CutStreams.h"

#include <Korvel/Proc/IData.h>

#include <algorithm>
#include <cmath>

namespace Korvel::Core::Details
{
namespace
{
// The rate must be above zero. Rounds to the nearest microsecond: 1024 samples at 48000 Hz give
// 21333.
std::int64_t SamplesToMicroseconds(std::int64_t samples, int rate)
{
    return std::llround(static_cast<double>(samples) * 1e6 / rate);
}

// Nearest sample to an offset in microseconds, kept within the packet: 10010 at 48000 Hz is
// 480.48, hence sample 480.
std::int64_t SampleAt(std::int64_t offset, int rate, std::int64_t count)
{
    return std::clamp<std::int64_t>(std::llround(static_cast<double>(offset) * rate / 1e6), 0, count);
}

std::int64_t KeptLength(const std::vector<CutTimeline::Piece>& pieces)
{
    std::int64_t length = 0;
    for (const CutTimeline::Piece& piece : pieces)
        length += piece.sourceEnd - piece.sourceStart;
    return length;
}

// Drops the samples [from, to) of the packet; the packet's duration follows its sample count.
void RemoveSamples(Proc::IDataAudio& packet, std::int64_t from, std::int64_t to, int rate)
{
    const std::int64_t count = packet.GetSamplesCount();
    // Set even when nothing is removed, so the duration matches the sample count whatever the
    // input declared.
    packet.SetDuration(SamplesToMicroseconds(count, rate));
    if (to <= from)
        return;
    // A range that reaches the end is a tail cut, even if it starts at 0 and takes the whole
    // packet.
    if (to >= count)
        packet.CutTail(SamplesToMicroseconds(count - from, rate));
    else if (from == 0)
        packet.CutHead(SamplesToMicroseconds(to, rate));
    else
        packet.CutMiddle(SamplesToMicroseconds(from, rate), SamplesToMicroseconds(to - from, rate));
    packet.SetDuration(SamplesToMicroseconds(packet.GetSamplesCount(), rate));
}
}

// The base is initialised before m_video, so it receives a copy of the pointer and the move comes
// last.
CutVideoStream::CutVideoStream(boost::intrusive_ptr<Proc::IStreamVideo> input, std::shared_ptr<const CutTimeline> timeline)
    : CutStreamBase(input, std::move(timeline)), m_video(std::move(input))
{
}

void CutVideoStream::OnSeek()
{
    // The frame read ahead belongs to the old position and would otherwise be returned first after
    // the seek.
    m_ahead.reset();
    m_ended = false;
}

boost::intrusive_ptr<Proc::IDataVideo> CutVideoStream::Next()
{
    // Moving out leaves m_ahead null, so the frame is delivered once and ShownFor can fill the
    // slot again.
    if (m_ahead)
        return std::move(m_ahead);
    return m_video->Read();
}

// Must be called after Next has emptied m_ahead, since reading ahead overwrites it. The frame read
// here is the one the following Next returns.
std::int64_t CutVideoStream::ShownFor(const Proc::IDataVideo& frame)
{
    std::int64_t shown = frame.GetDuration();
    if (shown <= 0)
    {
        m_ahead = m_video->Read();
        if (m_ahead && m_ahead->GetTimeStamp() != Proc::NO_TIME_STAMP && m_ahead->GetTimeStamp() > frame.GetTimeStamp())
            shown = m_ahead->GetTimeStamp() - frame.GetTimeStamp();
    }
    if (shown <= 0)
    {
        const auto format = m_video->GetFormatCodec();
        const auto rate = format ? format->GetFrameRate() : boost::rational<long long>(0);
        // At 25 frames per second this gives 1 * 1000000 / 25 = 40000. Without a known rate the
        // previous frame's value is reused.
        shown = rate > 0 ? rate.denominator() * 1000000 / rate.numerator() : m_lastShownFor;
    }
    // At least 1, because Place finds nothing in an empty span and the frame would be dropped.
    m_lastShownFor = std::max<std::int64_t>(shown, 1);
    return m_lastShownFor;
}

boost::intrusive_ptr<Proc::IDataVideo> CutVideoStream::Read()
{
    while (!Terminated() && !m_ended)
    {
        boost::intrusive_ptr<Proc::IDataVideo> frame = Next();
        if (!frame || (frame->GetTimeStamp() != Proc::NO_TIME_STAMP && m_timeline->IsPastEnd(frame->GetTimeStamp())))
        {
            m_ended = true;
            m_ahead.reset();
            return nullptr;
        }
        const std::int64_t start = frame->GetTimeStamp();
        if (start == Proc::NO_TIME_STAMP)
            return frame;
        const std::int64_t shown = ShownFor(*frame);
        // For a frame shown for 40000, a kept length of 10000 drops it, while exactly 20000 keeps
        // it with a duration of 20000.
        const auto pieces = m_timeline->Place(start, start + shown);
        // A frame shown less than half its time in the result gives way to its neighbours.
        if (pieces.empty() || 2 * KeptLength(pieces) < shown)
            continue;
        // The result's stamp and duration are set on a copy, not on the frame received from the
        // input.
        boost::intrusive_ptr<Proc::IDataVideo> cut = frame->Copy(Proc::IDataVideo::COPY_SHARED);
        cut->SetTimeStamp(pieces.front().resultStart);
        cut->SetDuration(KeptLength(pieces));
        SetPosition(pieces.front().resultStart);
        return cut;
    }
    return nullptr;
}

CutAudioStream::CutAudioStream(boost::intrusive_ptr<Proc::IStreamAudio> input, std::shared_ptr<const CutTimeline> timeline)
    : CutStreamBase(input, std::move(timeline)), m_audio(std::move(input))
{
}

boost::intrusive_ptr<Proc::IDataAudio> CutAudioStream::Read()
{
    while (!Terminated() && !m_ended)
    {
        boost::intrusive_ptr<Proc::IDataAudio> packet = m_audio->Read();
        if (!packet || (packet->GetTimeStamp() != Proc::NO_TIME_STAMP && m_timeline->IsPastEnd(packet->GetTimeStamp())))
        {
            m_ended = true;
            return nullptr;
        }
        const std::int64_t start = packet->GetTimeStamp();
        if (start == Proc::NO_TIME_STAMP)
            return packet;
        const int rate = packet->GetSampleInfo().GetSampleRate();
        const std::int64_t count = packet->GetSamplesCount();
        // Taken from the sample count where possible, so that the span placed on the timeline
        // agrees with the sample offsets computed below.
        const std::int64_t length = rate > 0 && count > 0 ? SamplesToMicroseconds(count, rate) : packet->GetDuration();
        const auto pieces = m_timeline->Place(start, start + std::max<std::int64_t>(length, 1));
        if (pieces.empty())
            continue;
        if (rate > 0 && count > 0)
        {
            // Every sample of a removed span goes, the last span first so that offsets stay valid.
            std::int64_t keptUpTo = count;
            // Take 4800 samples at 48000 Hz starting at 0, with 0 to 20000 and 60000 to 100000
            // kept. The last piece ends at sample 4800, so nothing goes and keptUpTo becomes 2880.
            // The first ends at 960, so samples 960 to 2880 go, leaving 2880 samples.
            for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
            {
                const std::int64_t from = SampleAt(piece->sourceStart - start, rate, count);
                const std::int64_t to = SampleAt(piece->sourceEnd - start, rate, count);
                RemoveSamples(*packet, to, keptUpTo, rate);
                keptUpTo = from;
            }
            // What remains is the removed part ahead of the first kept piece.
            RemoveSamples(*packet, 0, keptUpTo, rate);
            // A kept piece shorter than a sample can round to nothing; such a packet is skipped.
            if (packet->GetSamplesCount() == 0)
                continue;
        }
        // Stamped where its first kept sample lies, so that stamps and sample counts agree.
        std::int64_t resultStart = pieces.front().resultStart;
        if (rate > 0 && count > 0)
        {
            // Corrects for rounding to whole samples. If the kept piece starts 10010 into a 48000
            // Hz packet, its first sample is 480, which lies at 10000, so the stamp is 10 below
            // the piece's result start.
            const std::int64_t firstSample = SampleAt(pieces.front().sourceStart - start, rate, count);
            resultStart += start + SamplesToMicroseconds(firstSample, rate) - pieces.front().sourceStart;
        }
        packet->SetTimeStamp(resultStart);
        SetPosition(resultStart);
        return packet;
    }
    return nullptr;
}
}
