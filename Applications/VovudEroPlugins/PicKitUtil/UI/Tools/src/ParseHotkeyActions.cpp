#include "Korvel/VovudEro/PicKitUtil/ParseHotkeyActions.h"

#include <Korvel/VovudEro/PicKitUtil/HotkeyManager.h>

#include <Korvel/App/ActionParser.h>
#include <Korvel/App/HotkeyActionHandler.h>

namespace Korvel::VovudEro
{
void ParseHotkeyActions(QList<QAction*> actions, QObject* parent)
{
    auto* parser = new App::ActionParser(parent);
    // The handler goes with the actions' owner and leaves the manager then, so that no table is
    // ever pushed to a destroyed handler.
    auto* handler = new App::HotkeyActionHandler(parent);
    App::IHotkeyEditor* editor = handler;
    QObject::connect(handler, &QObject::destroyed, [editor] { HotkeyManager::get().removeHandler(editor); });
    HotkeyManager::get().addHandler(editor);
    parser->SetActionHandler(handler);
    parser->parseActions(actions);
}
}
