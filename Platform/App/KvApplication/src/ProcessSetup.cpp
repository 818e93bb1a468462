#include "Korvel/App/ProcessSetup.h"

#include "Native/ProcessSetup.h"

namespace Korvel::App
{
void HighDpiFix()
{
    Native::PrepareProcess();
}
}
