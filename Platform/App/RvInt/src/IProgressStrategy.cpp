/*
 * Defines the interface's destructor out of line; it has nothing of its own to release.
 */
#include "Korvel/Rv/IProgressStrategy.h"

namespace Korvel::Rv
{
IProgressStrategy::~IProgressStrategy() = default;
}
