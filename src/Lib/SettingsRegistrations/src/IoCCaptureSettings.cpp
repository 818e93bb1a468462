#include "SettingsRegistrations/IoCCaptureSettings.h"

#include "IoC/IoCUtils.h"
#include "Korvel/Rv/CaptureSettings/CaptureAudioSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureCursorSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureGeneralSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureKeyboardSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureSettingsController.h"
#include "Korvel/Rv/CaptureSettings/CaptureStreamingSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureVideoSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureWebCameraSettings.h"
#include "SettingsManagers/IApplicationSettingsManager.h"

namespace Korvel::Rv
{
namespace
{
template <class Settings>
void RegisterUnderOwnType(Hypodermic::ContainerBuilder& builder)
{
    builder.registerInstanceFactory(WeakSingletonAutowireableFactory<AutowireableTypeWrapper<Settings>, Settings>());
}
}

void ConfigureCaptureSettings(Hypodermic::ContainerBuilder& builder, const ContainerContext&)
{
    RegisterUnderOwnType<CaptureAudioSettings>(builder);
    RegisterUnderOwnType<CaptureCursorSettings>(builder);
    RegisterUnderOwnType<CaptureGeneralSettings>(builder);
    RegisterUnderOwnType<CaptureKeyboardSettings>(builder);
    RegisterUnderOwnType<CaptureVideoSettings>(builder);
    RegisterUnderOwnType<CaptureWebCameraSettings>(builder);
    RegisterUnderOwnType<CaptureStreamingSettings>(builder);
    builder.registerInstanceFactory(
        WeakSingletonAutowireableFactory<CaptureSettingsController, ICaptureSettingsController>());
}
}
