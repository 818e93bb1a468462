#include "Vistrel/IoCBuilder.h"

#include <glog/logging.h>

namespace Korvel::Rv
{
// The menu bar, tray icon, its blocker and the Dock menu join here with the issue that builds
// the menu library.
void ConfigureMenu(Hypodermic::ContainerBuilder&, const ContainerContext&)
{
    LOG(INFO) << __PRETTY_FUNCTION__ << ": no menu library yet, nothing registered";
}
}
