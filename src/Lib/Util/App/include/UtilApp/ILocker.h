#pragma once

namespace Korvel::Util
{
// A set of named application locks taken and released together.
class ILocker
{
public:
    // True when every lock is held afterwards.
    virtual bool TryLockAppMutex() = 0;
    virtual void UnlockAppMutex() = 0;
    virtual ~ILocker();
};
}
