#pragma once

// The application's Edit commands as the scene groups see them: the command bits (also sent on
// the event bus) and the application object that hands out its actions.

#include <QMetaType>

class QAction;

namespace Korvel::VovudEro
{
enum MenuActionType
{
    Copy = 2,
    Cut = 4,
    Delete = 8,
};

class IAppMenuProvider
{
public:
    // The application's action for Cut, Copy or Delete.
    virtual QAction* GetAction(MenuActionType type) = 0;
    virtual ~IAppMenuProvider() = default;
};
}

Q_DECLARE_METATYPE(Korvel::VovudEro::MenuActionType)
