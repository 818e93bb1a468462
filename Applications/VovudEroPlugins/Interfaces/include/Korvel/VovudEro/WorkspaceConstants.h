#pragma once

#include <QString>

#include <string>

// The constants of the photo kit's workspace and the interface of widgets that keep part of their
// state between runs.
namespace Korvel::VovudEro
{
struct IRestorable
{
    // The last element of the settings name under which a restorable widget keeps its value.
    static const std::string VALUE; // "Value"

    virtual ~IRestorable() = default;
    virtual void LoadSettings() = 0;
    virtual void SaveSettings() const = 0;
};

struct IWorkspaceController
{
    static const QString LOCK_NAME; // "lock"
};
}
