#pragma once

#include <QString>

#include <memory>

namespace Korvel::App
{
// The system's power services. The default backend is systemd-logind on the system bus
// (CreateLogindPowerBackend); tests that must never suspend the machine install a recording one
// with SetPowerBackendForTests.
class IPowerBackend
{
public:
    virtual ~IPowerBackend() = default;
    // Takes a sleep inhibitor; returns its handle, or -1 when none was taken.
    virtual int Inhibit(const QString& what, const QString& who, const QString& why) = 0;
    // Ends the inhibition of a handle Inhibit returned; -1 is ignored.
    virtual void ReleaseInhibitor(int handle) = 0;
    // True when the system accepted the request.
    virtual bool Suspend() = 0;
    virtual bool PowerOff() = 0;
};

// A D-Bus address for the default backend in place of the system bus; "none" gives it no bus, so
// that every power request fails. Test runs set "none" so that no test can suspend the machine.
constexpr char POWER_BUS_VARIABLE[] = "KORVEL_POWER_BUS_ADDRESS";

// The backend in use: the one set for tests, else the default (read once, at the first call).
std::shared_ptr<IPowerBackend> GetPowerBackend();
// Replaces the backend for the rest of the process (null restores the default).
void SetPowerBackendForTests(std::shared_ptr<IPowerBackend> backend);
}
