#include "Korvel/Util/Power.h"

#include "Korvel/App/IPowerBackend.h"

#include <glog/logging.h>

namespace Korvel::Util
{
void HibernateSystem()
{
    const auto backend = Korvel::App::GetPowerBackend();
    if (!backend || !backend->Suspend())
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": the system could not be put to sleep";
}

void TurnOffSystem()
{
    const auto backend = Korvel::App::GetPowerBackend();
    if (!backend || !backend->PowerOff())
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": the system could not be turned off";
}
}
