#include "Failures.h"

#include <Korvel/Core/Exceptions.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/throw_exception.hpp>

namespace Korvel::Util::Details
{
void ThrowConversionFailure(const std::string& description)
{
    boost::throw_exception(Korvel::AddStack(Proc::ProcException(description)), BOOST_CURRENT_LOCATION);
}

void ThrowOutOfMemory(int width, int height)
{
    boost::throw_exception(Korvel::AddStack(Core::MemoryException("Can not allocate a picture of "
                                                                  + std::to_string(width) + " x "
                                                                  + std::to_string(height) + " pixels")),
                           BOOST_CURRENT_LOCATION);
}
}
