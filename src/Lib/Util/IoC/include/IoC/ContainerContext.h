#pragma once

#include "Korvel/ioPath.h"

namespace Korvel::Rv
{
// Start-up values from the command line, handed to every function that fills the container.
// Empty paths and false mean the option was not given.
struct ContainerContext
{
    Korvel::ioPath testCustomizationConfigPath;
    Korvel::ioPath statisticDumpFilePath;
    bool displayStatistic = false;
};
}
