// Out-of-line destructors: each interface's type information and virtual table live in this
// library alone, so casts between them agree across every library that uses them.

#include "Korvel/Rv/Extension/IExtension.h"
#include "Korvel/Rv/IShowActiveWindow.h"
#include "Korvel/Rv/Module/ActivationContext.h"
#include "Korvel/Rv/Module/Capturing/IHandler.h"
#include "Korvel/Rv/Module/Capturing/IModule.h"
#include "Korvel/Rv/Module/Common/IModule.h"
#include "Korvel/Rv/Module/Editing/IHandler.h"
#include "Korvel/Rv/Module/Editing/IModule.h"
#include "Korvel/Rv/Module/IHandler.h"
#include "Korvel/Rv/Module/IModule.h"
#include "Korvel/Rv/Module/IModuleRunner.h"
#include "Korvel/Rv/Module/Launcher/IHandler.h"
#include "Korvel/Rv/Module/Launcher/IModule.h"
#include "Korvel/Rv/Module/Screenshoting/IHandler.h"
#include "Korvel/Rv/Module/Screenshoting/IModule.h"
#include "Korvel/Rv/Module/Scrolling/IHandler.h"
#include "Korvel/Rv/Module/Scrolling/IModule.h"

namespace Korvel::Rv
{
// The destructor is the only virtual function here that is not pure, so under the Itanium C++ ABI
// its definition decides where the virtual table is emitted. Defaulting it inside the class would
// emit a copy in each library that needs one.
IShowActiveWindow::~IShowActiveWindow() = default;
}

namespace Korvel::Rv::Extension
{
IExtension::~IExtension() = default;
}

namespace Korvel::Rv::Module
{
// Not an interface but a plain value class; its virtual destructor also makes it polymorphic, so a
// derived context can be recognised by a cast.
ActivationContext::~ActivationContext() = default;
IModule::~IModule() = default;
IHandler::~IHandler() = default;
IModuleRunner::~IModuleRunner() = default;

// Derived destructors call these even though the classes are abstract, so a new interface declared
// this way needs its definition here or its implementations will not link.
Launcher::IModule::~IModule() = default;
Launcher::IHandler::~IHandler() = default;
Capturing::IModule::~IModule() = default;
Capturing::IHandler::~IHandler() = default;
Editing::IModule::~IModule() = default;
Editing::IHandler::~IHandler() = default;
Screenshoting::IModule::~IModule() = default;
Screenshoting::IHandler::~IHandler() = default;
Scrolling::IModule::~IModule() = default;
Scrolling::IHandler::~IHandler() = default;
// Stands without a handler beside it, as the common module has none.
Common::IModule::~IModule() = default;
}
