/*
 * Supplies the out-of-line destructor and the do-nothing defaults of Reset and Stop.
 */
#include "Korvel/Rv/Converting/AbstractConvertingManager.h"

namespace Korvel::Rv
{
AbstractConvertingManager::~AbstractConvertingManager() = default;

void AbstractConvertingManager::Reset()
{
}

void AbstractConvertingManager::Stop()
{
}
}
