#pragma once

#include "streams/ForwardingStream.h"

#include <Korvel/Proc/IFilterVideo.h>
#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/Proc/SettingsFilterFrameRate.h>

#include <mutex>

namespace Korvel::Core::Details
{
// Brings a stream to a constant frame rate: output frame k is stamped first time + k / rate and
// shows the latest input frame stamped at or before that time, so frames are repeated or left out
// as the rates differ. The output ends where the last input frame stops being shown (its duration,
// else a period of the input's frame rate, else one output period). With
// MARK_USE_ORIGINAL_FRAMERATE the frames pass unchanged. New settings apply from the next frame.
class FrameRateFilter final : public ForwardingStream<Proc::IFilterVideo>
{
public:
    FrameRateFilter(boost::intrusive_ptr<Proc::IStreamVideo> input, const Proc::SettingsFilterFrameRate& settings);

    boost::intrusive_ptr<Proc::IDataVideo> Read() override;
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }
    // The input's description with the output frame rate.
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override;
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return GetFormatCodec(); }
    boost::intrusive_ptr<Proc::IStreamVideo> GetVideoStream() override { return this; }

    void SetSettings(const Proc::Settings& settings) override;
    const Proc::Settings& GetSettingsBase() const override { return m_settings; }

private:
    void OnSeek() override;
    // Time of output slot `index` from the first frame.
    std::int64_t SlotTime(std::int64_t index, const boost::rational<long long>& rate) const;
    // Where `frame` stops being shown when no frame follows it.
    std::int64_t LastFrameEnd(const Proc::IDataVideo& frame, const boost::rational<long long>& rate) const;

    boost::intrusive_ptr<Proc::IStreamVideo> m_video;
    mutable std::mutex m_mutex;
    Proc::SettingsFilterFrameRate m_settings;

    boost::intrusive_ptr<Proc::IDataVideo> m_current; // shown at the next slot unless m_next is due
    boost::intrusive_ptr<Proc::IDataVideo> m_next;
    bool m_inputEnded = false;
    std::int64_t m_firstTime = 0;
    std::int64_t m_slot = 0;
    boost::rational<long long> m_appliedRate;
};
}
