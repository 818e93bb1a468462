#include "Korvel/App/PriorityAutoLauncherLogic.h"

#include "Korvel/Util/IAutoLauncher.h"

#include <glog/logging.h>

#include <vector>

namespace Korvel::App
{
IAutoLauncherLogic::~IAutoLauncherLogic() = default;

PriorityAutoLauncherLogic::PriorityAutoLauncherLogic(const std::shared_ptr<Util::IAutoLauncher>& launcher,
                                                     const Context& context,
                                                     const std::map<QString, int>& productPriority)
    : m_launcher(launcher)
    , m_context(context)
    , m_productPriority(productPriority)
{
}

PriorityAutoLauncherLogic::~PriorityAutoLauncherLogic() = default;

bool PriorityAutoLauncherLogic::AddToStartup()
{
    const QString ownProduct = m_context.appId.GetProductId().toLower();
    const auto own = m_productPriority.find(ownProduct);
    std::vector<QString> outranked;
    if (own != m_productPriority.end())
    {
        for (const auto& [product, priority] : m_productPriority)
        {
            if (product == ownProduct || priority == own->second)
                continue;
            const QString familyId = m_context.appId.GetFamilyId(product);
            if (!m_launcher->IsRegistered(familyId))
                continue;
            if (priority > own->second)
            {
                LOG(INFO) << __PRETTY_FUNCTION__ << ": " << product.toStdString()
                          << " starts at login and takes precedence";
                return false;
            }
            outranked.push_back(familyId);
        }
    }
    if (!m_launcher->Add(m_context.appId.GetId(), m_context.executablePath, m_context.arguments))
        return false;
    for (const QString& familyId : outranked)
        m_launcher->Remove(familyId);
    return true;
}

bool PriorityAutoLauncherLogic::RemoveFromStartup()
{
    return m_launcher->Remove(m_context.appId.GetId());
}

bool PriorityAutoLauncherLogic::IsInStartup()
{
    return m_launcher->IsRegistered(m_context.appId.GetId());
}
}
