#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace Korvel::Util
{
// The platform's list of programs started at login. I/O failures throw std::runtime_error.
class IAutoLauncher
{
public:
    virtual ~IAutoLauncher();

    // Registers the program under the id; an empty executable means the running program.
    virtual bool Add(const QString& appId, const QString& executable, const QStringList& arguments) = 0;
    // True when no entry of the id remains.
    virtual bool Remove(const QString& appId) = 0;
    virtual bool IsRegistered(const QString& appId) const = 0;
};

// The XDG autostart launcher over $XDG_CONFIG_HOME/autostart (default ~/.config/autostart).
std::shared_ptr<IAutoLauncher> GetDefaultImplAutoLauncher();
}
