#include "ExtensionRegistrator/Dock.h"

#include "Native/DockStandIn.h"

namespace Korvel::Rv::Extension
{
Dock::Dock()
    : m_clickHandlerId(Native::DockStandIn::Instance().AddClickHandler([this] { ShowActiveWindow(); }))
{
}

Dock::~Dock()
{
    Native::DockStandIn::Instance().RemoveClickHandler(m_clickHandlerId);
}
}
