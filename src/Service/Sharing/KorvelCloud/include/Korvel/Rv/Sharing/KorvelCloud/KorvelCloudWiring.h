#pragma once

// The complete types the container needs to build the Korvel Cloud target, the targets derived
// from it and their result behaviours: included where they are registered.

#include <FS/IFileManager.h>
#include <Korvel/App/ICustomizationManager.h>
#include <Korvel/App/IHardwareIdSource.h>
#include <Korvel/App/ILinksOpener.h>
#include <Korvel/Rv/ConvertationSettings/IConvertationSettingsController.h>
#include <Korvel/Rv/IProgressStrategy.h>
#include <Korvel/Rv/Project/IProjectStreamsBuilder.h>
#include <Korvel/Rv/UserSettings/ConvertationSettings.h>
#include <Korvel/Rv/UserSettings/IUiSettings.h>
#include <Korvel/Rv/UserSettings/ISocialProtocolFactory.h>
#include <Korvel/Rv/UserSettings/PathsSettings.h>
#include <Korvel/Rv/UserSettings/SocialSettings.h>
#include <MM/ISimpleAudioPlayer.h>
#include <ParentProvider/ParentProvider.h>
#include <SettingsManagers/IApplicationSettingsManager.h>
#include <SettingsManagers/IProductSettingsManager.h>
