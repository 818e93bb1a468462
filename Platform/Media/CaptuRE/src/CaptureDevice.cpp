/*
 * Answers which modes a listed device offers, taken from the built-in test pattern or asked from
 * its V4L2 node, and wraps each one in a new settings object.
 */
#include "CaptureDevice.h"

#include "TestPattern.h"
#include "V4l2Modes.h"
#include "VideoCaptureSettings.h"

#include "Korvel/CaptuRE/TestCamera.h"

namespace Korvel::CaptuRE
{
bool CaptureDevice::IsTestCamera() const
{
    return m_description.node.empty() && m_description.id == kTestCameraId;
}

std::vector<VideoMode> CaptureDevice::GetModes() const
{
    if (!(m_description.kind & kDeviceKindVideo))
        return {};
    // The test camera has an empty node too, so it must be picked out before the check below
    // returns no modes.
    if (IsTestCamera())
        return TestCameraModes();
    if (m_description.node.empty())
        return {};
    return V4l2::EnumerateModes(m_description.node);
}

std::vector<boost::intrusive_ptr<ICaptureSettings>> CaptureDevice::GetCaptureSettings(int kind) const
{
    std::vector<boost::intrusive_ptr<ICaptureSettings>> settings;
    if (!(kind & kDeviceKindVideo))
        return settings;
    for (VideoMode& mode : GetModes())
        settings.push_back(new VideoCaptureSettings(std::move(mode)));
    return settings;
}
}
