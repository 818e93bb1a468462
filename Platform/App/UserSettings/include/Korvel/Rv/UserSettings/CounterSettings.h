/*
 * Implements ICounterSettings over a shared application settings store. Its state sits behind
 * Impl, so this header needs only forward declarations of Impl and of the store.
 */
#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/UserSettings/ICounterSettings.h"

#include <memory>

namespace Korvel::Rv
{
class IApplicationSettingsManager;

class CounterSettings : public ICounterSettings
{
public:
    explicit CounterSettings(const std::shared_ptr<IApplicationSettingsManager>& store);
    /* Must be defined where Impl is complete, since m_impl cannot destroy an incomplete type. */
    ~CounterSettings() override;

    void IncrementLaunchCount() override;
    std::int64_t GetLaunchCount() const override;
    void IncrementSuccessVideoCaptureCount() override;
    void IncrementSuccessPhotoCaptureCount() override;
    std::int64_t GetSuccessVideoCaptureCount() const override;
    std::int64_t GetSuccessPhotoCaptureCount() const override;

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
