#pragma once

#include <Korvel/Proc/ICutFilter.h>
#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/Proc/SettingsFilterCutController.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace Korvel::Rv::Module::Editing::UI
{
// The editor's trim state over the player's uncut streams: the cut settings (which spans of the
// source recording stay), the media core's cut filter built from them, and the source streams
// it wraps. Times are microseconds.
class CutFilterState
{
public:
    using VideoStream = boost::intrusive_ptr<Proc::IStreamVideo>;
    using AudioStream = boost::intrusive_ptr<Proc::IStreamAudio>;
    using Spans = std::vector<std::pair<std::int64_t, std::int64_t>>;

    // Settings with only the built-in removed span and no filter: GetCutIntervals() is empty
    // until the first Replace.
    CutFilterState();

    const Proc::SettingsFilterCutController& GetSettings() const;
    // Takes over the settings and builds a new cut filter from them.
    void Replace(const Proc::SettingsFilterCutController& settings);
    // The settings of an untrimmed recording: the single kept span 0 .. end of any recording.
    static Proc::SettingsFilterCutController Untrimmed();

    // Keeps the given streams as the uncut ones, each only while none is kept: the first removal
    // after a reset takes the player's streams, later removals keep cutting the same sources.
    void KeepSourceStreams(const VideoStream& video, const AudioStream& audio);
    void ReleaseSourceStreams();

    // Removes [begin, end) given in times of the current (already cut) result and rebuilds the
    // filter.
    void RemoveResultSpan(std::int64_t begin, std::int64_t end);

    // The cut filter over the source streams; empty where there is no source stream. Before the
    // first Replace the sources are returned unwrapped.
    std::pair<VideoStream, AudioStream> CutStreams() const;

    // The kept spans of the source in source order.
    Spans GetCutIntervals() const;

private:
    Proc::SettingsFilterCutController m_settings;
    boost::intrusive_ptr<Proc::ICutFilter> m_filter;
    VideoStream m_sourceVideo;
    AudioStream m_sourceAudio;
};
}
