/*
 * Turns the list of kept spans into settings for the core's cut filter and replaces each given
 * stream by its filtered form. Without the settings header at build time, every call throws
 * instead.
 */
#include "CutStep.h"

#include "JobErrors.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/IFilterFactory.h>
#include <Korvel/Proc/ImplNames.h>

#if __has_include(<Korvel/Proc/SettingsFilterCutController.h>)
#include <Korvel/Proc/SettingsFilterCutController.h>
#define LUMETRA_HAS_CUT_SETTINGS 1
#endif

namespace Korvel::Rv::Converting
{
void ApplyCuts(const std::vector<Span>& kept, boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& video,
               boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& audio)
{
#ifdef LUMETRA_HAS_CUT_SETTINGS
    // The constructor below takes the first span from kept.front(), which needs a list that is not
    // empty.
    if (kept.empty())
        ThrowJobError(Proc::TRANSCODING_ERROR_FILTER_FAILURE, "The cuts keep nothing of the recording");
    Proc::SettingsFilterCutController settings(kept.front().first, kept.front().second, 0, false);
    // Starts at 1 because the constructor already holds span 0.
    for (std::size_t index = 1; index < kept.size(); ++index)
        settings.AddInterval(kept[index].first, kept[index].second, 0, false);
    settings.UpdateOptimizedList();
    auto& core = Core::CoreManager::Instance();
    const boost::intrusive_ptr<Proc::ICutFilter> filter =
        core.GetFilterFactory()->CreateCutFilter(core.GetCodecFactory(), settings, Proc::ImplNames::KORVEL);
    // One filter wraps both streams, so pictures and sound are cut by the same spans.
    if (video)
        video = filter->WrapVideo(video);
    if (audio)
        audio = filter->WrapAudio(audio);
#else
    ThrowJobError(Proc::TRANSCODING_ERROR_FILTER_FAILURE, "No filter cut/" + Proc::ImplNames::KORVEL);
#endif
}
}
