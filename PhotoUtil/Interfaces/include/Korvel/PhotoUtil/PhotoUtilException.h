#pragma once

#include <Korvel/Exception.h>

namespace Korvel::PhotoUtil
{
// Base of the imaging libraries' own exceptions (image loader, configuration reader).
class PhotoUtilException : public virtual Korvel::Exception
{
public:
    using Korvel::Exception::Exception;
};
}
