#pragma once

#include <Korvel/Exception.h>

namespace Korvel::Rv
{
// The description tag under the name some callers use; the same tag as Korvel::TagDescription.
using ErrDescription = Korvel::TagDescription;
}
