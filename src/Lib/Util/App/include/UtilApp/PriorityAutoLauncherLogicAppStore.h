#pragma once

#include "Korvel/App/IAutoLauncherLogic.h"
#include "Korvel/NotNull.h"

#include <QString>

#include <memory>

namespace Korvel::Util
{
class IAutoLauncher;
}

namespace Korvel::App
{
// Launch at login over a platform launcher alone, without product priorities; the running
// program is registered without arguments.
class PriorityAutoLauncherLogicAppStore : public IAutoLauncherLogic
{
public:
    // A null launcher throws std::logic_error.
    PriorityAutoLauncherLogicAppStore(const std::shared_ptr<Util::IAutoLauncher>& launcher,
                                      const QString& applicationId);
    ~PriorityAutoLauncherLogicAppStore() override;

    bool AddToStartup() override;
    bool RemoveFromStartup() override;
    bool IsInStartup() override;

private:
    Korvel::NotNull<std::shared_ptr<Util::IAutoLauncher>> m_launcher;
    QString m_applicationId;
};
}
