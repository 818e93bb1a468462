#include "Korvel/App/ActionParser.h"

#include "Korvel/App/HotkeyActionHandler.h"

#include <glog/logging.h>

namespace Korvel::App
{
ActionParser::ActionParser(QObject* parent)
    : QObject(parent)
{
}

ActionParser::~ActionParser() = default;

void ActionParser::SetActionHandler(HotkeyActionHandler* handler)
{
    m_handler = handler;
}

void ActionParser::parseActions(const QList<QAction*>& actions)
{
    if (!m_handler)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no action handler, the actions keep their shortcuts";
        return;
    }
    for (QAction* action : actions)
        if (action)
            m_handler->Register(action->objectName(), action);
}
}
