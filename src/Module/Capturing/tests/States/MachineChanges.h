#pragma once

// What a test changes on the machine before the program starts, undone afterwards: the listed
// cameras, the free space the program reads, the encoders it may use, a small file system.

#include "Korvel/CaptuRE/CaptureFactory.h"
#include "Korvel/CaptuRE/DeviceSource.h"
#include "Korvel/CaptuRE/ICaptureDevice.h"
#include "Korvel/CaptuRE/TestCamera.h"
#include "Korvel/Conf/IFormatCodecVideo.h"
#include "Korvel/Core/CoreManager.h"
#include "Korvel/Proc/ICodecFactory.h"
#include "Korvel/Proc/IPolicyEx.h"
#include "Korvel/Util/PathUtils.h"

#include <Lumetra/Testing/SmallFileSystem.h>
#include <QByteArray>
#include <QtGlobal>
#include <QDir>
#include <QString>

#include <sys/mount.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Korvel::Testing
{
inline constexpr const char* BROKEN_CAMERA = "lumetra-broken-camera";
inline constexpr std::int64_t PLENTY = 50000000000;

// Lists one camera that cannot start (BROKEN_CAMERA) in place of the machine's, and reports
// PLENTY of free space everywhere unless told otherwise.
class MachineChanges
{
public:
    MachineChanges()
    {
        // Listed, but it offers no mode it could be opened in.
        cameras->SetDevices({{CaptuRE::kDeviceKindVideo, BROKEN_CAMERA, "Broken Camera", ""}});
        CaptuRE::CaptureFactory::SetDeviceSourceForTests(cameras);
        // The checks pass whatever the test machine's disks hold, unless a case says otherwise.
        SetFreeBytes(PLENTY);
    }

    ~MachineChanges()
    {
        CaptuRE::CaptureFactory::SetDeviceSourceForTests(nullptr);
        qunsetenv(CaptuRE::kTestCameraVariable);
        Util::SetAvailableDiskSpaceProvider({});
        const auto policy = Core::CoreManager::Instance().GetEncoderPolicy();
        for (const auto& [codec, impl] : m_disabled)
            policy->SetDisabled(codec, impl, false);
    }

    void SetFreeBytes(std::int64_t freeBytes)
    {
        Util::SetAvailableDiskSpaceProvider([freeBytes](const ioPath&) { return freeBytes; });
    }

    // The synthetic test camera in place of the broken one; plugged out with cameras->SetDevices({}).
    void ListTestCamera()
    {
        qputenv(CaptuRE::kTestCameraVariable, "1");
        cameras->SetDevices({{CaptuRE::kDeviceKindVideo, CaptuRE::kTestCameraId, CaptuRE::kTestCameraName, ""}});
    }

    void UseRealFreeSpace() { Util::SetAvailableDiskSpaceProvider({}); }

    // No video encoder may be used.
    void DisableVideoEncoders()
    {
        auto& core = Core::CoreManager::Instance();
        for (const std::string& codec : {Conf::IFormatCodecVideo::CODEC_ID_H264, Conf::IFormatCodecVideo::CODEC_ID_MJPEG,
                                         Conf::IFormatCodecVideo::CODEC_ID_VP8})
            for (const std::string& impl : core.GetCodecFactory()->GetEncoderImpls(codec, true, true))
            {
                core.GetEncoderPolicy()->SetDisabled(codec, impl, true);
                m_disabled.emplace_back(codec, impl);
            }
    }

    // The cameras the program finds; a test may list others, or plug them out.
    const std::shared_ptr<CaptuRE::FakeDeviceSource> cameras = std::make_shared<CaptuRE::FakeDeviceSource>();

private:
    std::vector<std::pair<std::string, std::string>> m_disabled;
};

using Lumetra::Testing::SmallFileSystem;
}
