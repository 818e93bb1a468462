// Effects that never write the picture a step starts from: a step made only of them reads the
// stored picture through a shared copy instead of copying all of its pixels first.

#include "PhotoCoreImpl.h"

#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectCrop.h>
#include <Korvel/Proc/SettingsEffectFlip.h>
#include <Korvel/Proc/SettingsEffectRemoveBackground.h>
#include <Korvel/Proc/SettingsEffectTranspose.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace Korvel::PhotoCore
{
namespace
{
// The media core's own geometry effects (Platform/Media/CoreManager/src/effects) read their input
// through const views and hand back a frame of their own: the crop a deep copy of its rectangle,
// the flip a deep copy it mirrors, the quarter turn and the resizer a newly created frame; the
// frame list's input is only referenced (av_frame_ref), so the stored picture stays alive. Their
// apply helpers (crop, resize, quarter turn, flip) only adjust settings and apply bits, shrink
// into new frames and never keep or write the input's alpha. Where one has nothing to do (no
// flip, no turn, the same size) it hands the input back unchanged, which ProcessTryImpl copies
// before storing it. They are the implementations the media core registers under DEFAULT; the
// resizer is registered under FFMPEG as well, the same effect, and resize steps name that one.
// Effects that write their input in place (blur, colour effects, blends) must never be listed.
const std::set<std::pair<std::string, std::string>>& GeometryMakingNewFrames()
{
    static const std::set<std::pair<std::string, std::string>> implementations{
        {Proc::SettingsEffectCrop::CLASS_ID, Proc::ImplNames::DEFAULT},
        {Proc::SettingsEffectFlip::CLASS_ID, Proc::ImplNames::DEFAULT},
        {Proc::SettingsEffectTranspose::CLASS_ID, Proc::ImplNames::DEFAULT},
        {Proc::SettingsResizer::CLASS_ID, Proc::ImplNames::DEFAULT},
        {Proc::SettingsResizer::CLASS_ID, Proc::ImplNames::FFMPEG},
    };
    return implementations;
}

bool NeverWritesItsInput(const IEffectSettings& effect)
{
    const std::string& classId = effect.GetEffectSettings().GetClassId();
    // The removal path replaces element 0 by the background; the removal effect only reads it.
    if (classId == Proc::SettingsEffectRemoveBackground::CLASS_ID)
        return true;
    // Another implementation of the same class may work in place.
    return GeometryMakingNewFrames().count({classId, effect.GetImplName()}) != 0;
}
}

bool PhotoCoreImpl::ReadsStartPictureOnly(const std::vector<IEffectSettings::Ptr>& effects)
{
    return !effects.empty() &&
           std::all_of(effects.begin(), effects.end(), [](const IEffectSettings::Ptr& e) { return NeverWritesItsInput(*e); });
}
}
