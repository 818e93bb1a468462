#pragma once

#include <Korvel/PhotoUtil/PhotoUtilException.h>

namespace Korvel::PhotoUtil
{
// A configuration file that cannot be read (not found, or empty).
class ConfigLoaderException : public virtual PhotoUtilException
{
public:
    using PhotoUtilException::PhotoUtilException;
};
}
