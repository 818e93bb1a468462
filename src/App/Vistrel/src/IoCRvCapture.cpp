#include "Vistrel/IoCBuilder.h"

#include "Capture/CaptureController.h"
#include "Capture/CaptureOverlayManager.h"
#include "Capture/Graph/CaptureGraphBuilderFactory.h"
#include "Capture/Graph/CaptureSourceFactory.h"
#include "Capture/Graph/EncoderFactory.h"
#include "Capture/Graph/MediaCreator.h"
#include "Common/CursorPositionProvider.h"
#include "Common/DeviceMonitor.h"
#include "FS/IFileManager.h"
#include "IoC/IoCUtils.h"
#include "Korvel/Rv/Converter/ConverterFactory.h"
#include "Korvel/Rv/Converter/SimplePhotoConverter.h"
#include "Korvel/Rv/Project/MixedProjectStreamsBuilder.h"
#include "Korvel/Rv/Project/ProjectManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/UserSettings/WatermarkSettings.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "MuxerFactory/MkvMuxerFactory.h"

namespace Korvel::Rv
{
// The capture core: the controller and everything it builds a recording with, the muxer factory,
// the overlay manager, the project streams builder, the converter factory and the photo converter,
// the project manager, the device monitor and the cursor position.
void ConfigureRvCore(Hypodermic::ContainerBuilder& builder, const ContainerContext&)
{
    builder.registerInstanceFactory(WeakSingletonAutowireableFactory<CaptureController, CaptureController>())
        .as<ICaptureInfo>()
        .as<ICaptureController>()
        .as<ICaptureControllerEx>();
    builder.registerType<MkvMuxerFactory>().as<IMuxerFactory>();
    builder.registerType<EncoderFactory>().as<IEncoderFactory>();
    builder.registerType<CaptureSourceFactory>().as<ICaptureSourceFactory>();
    builder
        .registerInstanceFactory(WeakSingletonAutowireableFactory<CaptureOverlayManager, ICaptureOverlayManager>())
        .as<ICaptureOverlayManager>();
    builder.registerType<MediaCreator>();
    builder.registerType<CaptureGraphBuilderFactory>().as<ICaptureGraphBuilderFactory>();
    builder.registerType<MixedProjectStreamsBuilder>().as<IProjectStreamsBuilder>();
    builder.registerType<ConverterFactory>().as<IConverterFactory>();
    // The sharing manager's photo converter needs one as well.
    builder.registerType<SimplePhotoConverter>();
    builder.registerInstanceFactory(WeakSingletonAutowireableFactory<ProjectManager, IProjectManager>())
        .as<IProjectManager>();
    builder.registerInstanceFactory(WeakSingletonAutowireableFactory<DeviceMonitor, IDeviceMonitor>())
        .as<IDeviceMonitor>();
    builder.registerType<CursorPositionProvider>().as<ICursorPositionProvider>();
}
}
