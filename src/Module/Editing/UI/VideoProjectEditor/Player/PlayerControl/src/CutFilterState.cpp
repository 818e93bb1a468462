/*
 * Every change of the cut settings ends in Replace, which builds a fresh filter, so settings and
 * filter stay in step. CutStreams wraps the kept source streams at each call and never an already
 * cut stream, so earlier cuts are not applied twice. Callers keep the source streams before asking
 * for the cut ones.
 */
#include "Korvel/Rv/Module/Editing/UI/CutFilterState.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/IFilterFactory.h>
#include <Korvel/Proc/ImplNames.h>

namespace Korvel::Rv::Module::Editing::UI
{
using Proc::SettingsFilterCutController;

CutFilterState::CutFilterState() = default;

const SettingsFilterCutController& CutFilterState::GetSettings() const
{
    return m_settings;
}

void CutFilterState::Replace(const SettingsFilterCutController& settings)
{
    // RemoveResultSpan passes m_settings itself, which needs no copy onto itself.
    if (&settings != &m_settings)
        m_settings = settings;
    auto& core = Core::CoreManager::Instance();
    m_filter = core.GetFilterFactory()->CreateCutFilter(core.GetCodecFactory(), m_settings, Proc::ImplNames::KORVEL);
}

SettingsFilterCutController CutFilterState::Untrimmed()
{
    return SettingsFilterCutController(0, SettingsFilterCutController::END_OF_ANY_RECORDING, 0, false);
}

void CutFilterState::KeepSourceStreams(const VideoStream& video, const AudioStream& audio)
{
    if (!m_sourceVideo)
        m_sourceVideo = video;
    if (!m_sourceAudio)
        m_sourceAudio = audio;
}

void CutFilterState::ReleaseSourceStreams()
{
    m_sourceVideo.reset();
    m_sourceAudio.reset();
}

void CutFilterState::RemoveResultSpan(std::int64_t begin, std::int64_t end)
{
    // Both ends are translated before AddInterval changes the mapping. With source seconds 10 to
    // 20 already removed, the result span 8 to 12 becomes source 8 to 22, which covers the old cut
    // as well.
    m_settings.AddInterval(m_settings.Result2Source(begin), m_settings.Result2Source(end), 0, true);
    Replace(m_settings);
}

std::pair<CutFilterState::VideoStream, CutFilterState::AudioStream> CutFilterState::CutStreams() const
{
    if (!m_filter)
        return {m_sourceVideo, m_sourceAudio};
    // A recording may lack video or audio; the filter is not asked to wrap a missing stream.
    return {m_sourceVideo ? m_filter->WrapVideo(m_sourceVideo) : VideoStream(),
            m_sourceAudio ? m_filter->WrapAudio(m_sourceAudio) : AudioStream()};
}

CutFilterState::Spans CutFilterState::GetCutIntervals() const
{
    Spans kept;
    for (const auto& interval : m_settings.GetIntervals())
        if (!interval.removed)
            kept.emplace_back(interval.start, interval.end);
    return kept;
}
}
