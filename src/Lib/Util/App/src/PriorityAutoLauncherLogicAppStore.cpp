#include "UtilApp/PriorityAutoLauncherLogicAppStore.h"

#include "Korvel/Util/IAutoLauncher.h"

namespace Korvel::App
{
PriorityAutoLauncherLogicAppStore::PriorityAutoLauncherLogicAppStore(
    const std::shared_ptr<Util::IAutoLauncher>& launcher, const QString& applicationId)
    : m_launcher(launcher)
    , m_applicationId(applicationId)
{
}

PriorityAutoLauncherLogicAppStore::~PriorityAutoLauncherLogicAppStore() = default;

bool PriorityAutoLauncherLogicAppStore::AddToStartup()
{
    return m_launcher->Add(m_applicationId, QString(), QStringList());
}

bool PriorityAutoLauncherLogicAppStore::RemoveFromStartup()
{
    return m_launcher->Remove(m_applicationId);
}

bool PriorityAutoLauncherLogicAppStore::IsInStartup()
{
    return m_launcher->IsRegistered(m_applicationId);
}
}
