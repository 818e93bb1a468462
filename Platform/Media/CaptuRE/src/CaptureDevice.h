#pragma once

#include "VideoMode.h"

#include "Korvel/CaptuRE/DeviceSource.h"
#include "Korvel/CaptuRE/ICaptureDevice.h"

namespace Korvel::CaptuRE
{
// A device of the monitor's list: the test camera, or a V4L2 node asked for its modes on demand.
class CaptureDevice final : public Korvel::RefCounted<ICaptureDevice>
{
public:
    explicit CaptureDevice(DeviceDescription description) : m_description(std::move(description)) {}

    int GetKind() const override { return m_description.kind; }
    std::string GetId() const override { return m_description.id; }
    std::string GetName() const override { return m_description.name; }
    std::vector<boost::intrusive_ptr<ICaptureSettings>> GetCaptureSettings(int kind) const override;

    const std::string& GetNode() const { return m_description.node; }
    bool IsTestCamera() const;
    // The modes as the library captures them.
    std::vector<VideoMode> GetModes() const;

private:
    DeviceDescription m_description;
};
}
