#pragma once

#include "Korvel/App/IAutoLauncherLogic.h"
#include "Korvel/App/ProductAppID.h"
#include "Korvel/NotNull.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace Korvel::Util
{
class IAutoLauncher;
}

namespace Korvel::App
{
// Launch at login for one product of a family in which only one product should start:
// a greater priority value wins.
class PriorityAutoLauncherLogic : public IAutoLauncherLogic
{
public:
    struct Context
    {
        ProductAppID appId;
        QString executablePath;
        QStringList arguments;
    };

    // A null launcher throws std::logic_error.
    PriorityAutoLauncherLogic(const std::shared_ptr<Util::IAutoLauncher>& launcher, const Context& context,
                              const std::map<QString, int>& productPriority);
    ~PriorityAutoLauncherLogic() override;

    // Registers this product and removes the entries of family products with a smaller
    // priority value; false, writing nothing, while a product with a greater value is registered.
    bool AddToStartup() override;
    bool RemoveFromStartup() override;
    bool IsInStartup() override;

    const Context& GetContext() const { return m_context; }

private:
    Korvel::NotNull<std::shared_ptr<Util::IAutoLauncher>> m_launcher;
    Context m_context;
    std::map<QString, int> m_productPriority;
};
}
