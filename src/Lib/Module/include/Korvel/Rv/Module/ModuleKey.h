#pragma once

#include <string>
#include <typeinfo>

namespace Korvel::Rv::Module
{
// The name under which a module is registered and taken: the mangled type name of the
// module's own interface, e.g. "N6Korvel2Rv6Module7Editing7IModuleE".
template <class ModuleInterface>
std::string ModuleKey()
{
    return typeid(ModuleInterface).name();
}
}
