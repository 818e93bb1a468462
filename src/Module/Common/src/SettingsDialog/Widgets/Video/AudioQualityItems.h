#pragma once

#include "Korvel/AudIO/AudioQuality.h"

#include <QStringList>

namespace Korvel::Rv::UI::AudioQualityItems
{
// The audio qualities the Video page offers, in list order, with their texts (context
// "VideoTabWidget"): 22.05, 44.1 and 48 kHz, each mono and stereo.
QStringList Texts();
// The list index of a quality; throws std::logic_error "Invalid audio quality value" for a
// quality the list does not offer (the engine also knows 11.025 and 96 kHz).
int GetIndexOfAudioQuality(AudIO::AudioQuality quality);
// The quality of a list index; throws std::logic_error "Invalid audio quality index" outside
// the list.
AudIO::AudioQuality GetAudioQualityForIndex(int index);
}
