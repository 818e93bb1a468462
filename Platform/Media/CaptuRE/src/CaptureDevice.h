#pragma once

#include "Korvel/CaptuRE/DeviceSource.h"
#include "Korvel/CaptuRE/ICaptureDevice.h"

namespace Korvel::CaptuRE
{
class CaptureDevice final : public Korvel::RefCounted<ICaptureDevice>
{
public:
    explicit CaptureDevice(DeviceDescription description) : m_description(std::move(description)) {}

    int GetKind() const override { return m_description.kind; }
    std::string GetId() const override { return m_description.id; }
    std::string GetName() const override { return m_description.name; }
    const std::string& GetNode() const { return m_description.node; }

private:
    DeviceDescription m_description;
};
}
