#pragma once

#include <QString>

#include <memory>

namespace Korvel::App
{
// The system's power services. The default backend does nothing (no session power service is
// used yet); tests install a recording one with SetPowerBackendForTests.
class IPowerBackend
{
public:
    virtual ~IPowerBackend() = default;
    // Takes a sleep inhibitor; returns its handle, or -1 when none was taken.
    virtual int Inhibit(const QString& what, const QString& who, const QString& why) = 0;
    virtual void ReleaseInhibitor(int handle) = 0;
    virtual bool Suspend() = 0;
    virtual bool PowerOff() = 0;
};

// The backend in use: the one set for tests, else the default.
std::shared_ptr<IPowerBackend> GetPowerBackend();
// Replaces the backend for the rest of the process (null restores the default).
void SetPowerBackendForTests(std::shared_ptr<IPowerBackend> backend);
}
