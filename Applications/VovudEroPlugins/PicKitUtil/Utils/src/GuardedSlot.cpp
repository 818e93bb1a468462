/*
 * Runs a slot's work and logs a std::exception under the slot's name instead of passing it on;
 * other thrown types still propagate.
 */
#include <Korvel/VovudEro/PicKitUtil/GuardedSlot.h>

#include <glog/logging.h>

#include <exception>
#include <typeinfo>

namespace Korvel::VovudEro
{
void RunGuardedSlot(const char* slotName, const std::function<void()>& work)
{
    try
    {
        work();
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << slotName << " failed (" << typeid(error).name() << "): " << error.what();
    }
}
}
