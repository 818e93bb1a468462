#pragma once

#include <Korvel/RefCount.h>

#include <string>
#include <utility>

namespace Korvel::Proc
{
// Identity of a registered implementation: the name it serves (a container name for muxers)
// and the implementation name, plus a hardware flag (false for every software implementation;
// the registries keep it but do not act on it).
class IImplInfo : public virtual IRefCountable
{
public:
    IImplInfo(bool hardware, std::string name, std::string implName)
        : m_hardware(hardware), m_name(std::move(name)), m_implName(std::move(implName))
    {
    }
    ~IImplInfo() override = default;

    bool IsHardwareImpl() const { return m_hardware; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetImplName() const { return m_implName; }

private:
    bool m_hardware;
    std::string m_name;
    std::string m_implName;
};
}
