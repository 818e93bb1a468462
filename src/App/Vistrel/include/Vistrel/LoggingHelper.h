#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <memory>

namespace Korvel::Rv
{
class ProductSettings;
}

namespace Korvel::Rv::Util
{
// Applies the user's extended-logs switch to the log levels: while it is on, the verbose level
// is 4001 and every line is written at once (buffer level -1); switched off, both return to the
// environment's levels, or 0. At start the switch counts only within one day of being switched
// on; an older switch is turned off first.
class LoggingHelper
{
public:
    explicit LoggingHelper(const std::shared_ptr<ProductSettings>& productSettings);
    ~LoggingHelper();

    LoggingHelper(const LoggingHelper&) = delete;
    LoggingHelper& operator=(const LoggingHelper&) = delete;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
