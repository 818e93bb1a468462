#pragma once

#include "Korvel/App/IHardwareIdSource.h"

#include <QStringList>

#include <memory>
#include <string>

namespace Korvel::App
{
class ISettingsManager;

// The program's own machine identifier: an HMAC-SHA256, keyed by the system's machine id, over
// a fixed text of this program, as 64 lower-case hex digits, so the machine id itself never
// leaves the machine. Without a readable machine id a random key is made once and kept in the
// product store under "App/HardwareId". Worked out once, at construction; never logged.
class HardwareIdSource : public IHardwareIdSource
{
public:
    static const char STORE_KEY[];

    // The files looked at for the machine id, first readable one wins.
    static QStringList DefaultMachineIdFiles();

    explicit HardwareIdSource(const std::shared_ptr<ISettingsManager>& productStore,
                              const QStringList& machineIdFiles = DefaultMachineIdFiles());
    ~HardwareIdSource() override;

    std::string GetHardwareID() const override;

private:
    std::string m_id;
};
}
