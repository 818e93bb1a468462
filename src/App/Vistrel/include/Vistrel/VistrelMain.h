#pragma once

#include "IoC/ContainerContext.h"

#include <Hypodermic/Container.h>

#include <functional>
#include <memory>

namespace Korvel::Rv
{
using ContainerFactory = std::function<std::shared_ptr<Hypodermic::Container>(const ContainerContext&)>;

// The program: start-up, the event loop and tear-down, with the container built by
// `createContainer` (the program passes CreateIoCContainer). Returns the exit code: 0 when an
// installer or another instance runs, 0 on the restart road, else the event loop's result.
// An exception during start-up or the loop is logged ("Vistrel error: ...") and leaves this
// function without tear-down.
int RunVistrel(int& argc, char** argv, const ContainerFactory& createContainer);
}
