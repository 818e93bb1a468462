#pragma once

#include <QString>

#include <string>

// The constants of the photo kit's workspace and restorable widgets; their other declarations
// belong to the photo kit.
namespace Korvel::VovudEro
{
struct IRestorable
{
    // The last element of the settings name under which a restorable widget keeps its value.
    static const std::string VALUE; // "Value"
};

struct IWorkspaceController
{
    static const QString LOCK_NAME; // "lock"
};
}
