/*
 * Lets callers raise and read three 64-bit counters without knowing how they are kept. It has no
 * setter or reset, so callers cannot choose a count's value.
 */
#pragma once

#include <cstdint>

namespace Korvel::Rv
{
// Usage counters: program launches and successful recordings and screenshots.
class ICounterSettings
{
public:
    virtual ~ICounterSettings() = default;

    virtual void IncrementLaunchCount() = 0;
    virtual std::int64_t GetLaunchCount() const = 0;
    virtual void IncrementSuccessVideoCaptureCount() = 0;
    virtual void IncrementSuccessPhotoCaptureCount() = 0;
    virtual std::int64_t GetSuccessVideoCaptureCount() const = 0;
    virtual std::int64_t GetSuccessPhotoCaptureCount() const = 0;

protected:
    ICounterSettings() = default;
};
}
