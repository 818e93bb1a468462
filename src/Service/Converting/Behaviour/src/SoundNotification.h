#pragma once

#include <Korvel/Rv/UserSettings/IUiSettings.h>
#include <MM/ISimpleAudioPlayer.h>

namespace Korvel::Rv
{
// Plays the sound of a kind when the user has it switched on; asks for no file otherwise.
inline void PlaySoundNotification(const IUiSettings& settings, ISimpleAudioPlayer& player, SoundNotificationType type)
{
    if (settings.IsSoundNotificationEnabled(type))
        player.AsyncPlay(settings.GetSoundNotificationPath(type));
}
}
