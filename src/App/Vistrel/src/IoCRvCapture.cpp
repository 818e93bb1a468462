#include "Vistrel/IoCBuilder.h"

#include "Capture/CaptureOverlayManager.h"
#include "Common/CursorPositionProvider.h"
#include "Common/DeviceMonitor.h"
#include "IoC/IoCUtils.h"
#include "MuxerFactory/MkvMuxerFactory.h"

#include <glog/logging.h>

namespace Korvel::Rv
{
// The capture core's registrations that exist so far; the controller, encoder and source
// factories, media creator, graph builders, project and converter factories join here with the
// libraries that build them.
void ConfigureRvCore(Hypodermic::ContainerBuilder& builder, const ContainerContext&)
{
    builder.registerType<MkvMuxerFactory>().as<IMuxerFactory>();
    builder
        .registerInstanceFactory(WeakSingletonAutowireableFactory<CaptureOverlayManager, ICaptureOverlayManager>())
        .as<ICaptureOverlayManager>();
    builder.registerInstanceFactory(WeakSingletonAutowireableFactory<DeviceMonitor, IDeviceMonitor>())
        .as<IDeviceMonitor>();
    builder.registerType<CursorPositionProvider>().as<ICursorPositionProvider>();
    LOG(INFO) << __PRETTY_FUNCTION__ << ": no capture controller or graph libraries yet";
}
}
