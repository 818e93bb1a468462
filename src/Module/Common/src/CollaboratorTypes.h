#pragma once

// Every collaborator type that the container builds for the module and its windows, complete,
// so that the container can autowire them here.

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/CaptureSettings/CaptureAudioSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureCursorSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureGeneralSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureKeyboardSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureStreamingSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureVideoSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureWebCameraSettings.h"
#include "Korvel/Rv/Scheduler/SchedulerSettings.h"
#include "Korvel/Rv/UserSettings/CaptureFinishActionSettings.h"
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "Korvel/Rv/UserSettings/WatermarkSettings.h"
#include "SettingsController/IAccelerationSwitch.h"
#include "SettingsController/ILaunchAtLogin.h"
#include "SettingsController/SettingsController.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "SettingsManagers/IProductSettingsManager.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "UtilUI/CaptureTrayIcon.h"
