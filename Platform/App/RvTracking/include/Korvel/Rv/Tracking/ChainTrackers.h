#pragma once

#include "Korvel/Rv/Tracking/IRvTracker.h"
#include "Korvel/PropagateConstPtr.h"

#include <memory>
#include <string>

namespace Korvel::Rv::Tracking
{
// Links of the tracker chain. Each passes events on to the tracker it was built over; without a
// configuration every link passes everything unchanged.

// Coalesces repeats: with "<aggregate name="N" seconds="S"/>" at most one event named N per S
// seconds goes on.
class AggregatorRvTracker : public IRvTracker
{
public:
    explicit AggregatorRvTracker(std::shared_ptr<IRvTracker> next);
    ~AggregatorRvTracker() override;
    void SetConfig(const std::string& config);
    void Track(const Event& event) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};

// Drops the events named by "<drop name="N"/>".
class FilterRvTracker : public IRvTracker
{
public:
    explicit FilterRvTracker(std::shared_ptr<IRvTracker> next);
    ~FilterRvTracker() override;
    void SetConfig(const std::string& config);
    void Track(const Event& event) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};

// Adds "app_version", the product version of the running program.
class AppCoreRvTracker : public IRvTracker
{
public:
    explicit AppCoreRvTracker(std::shared_ptr<IRvTracker> next);
    ~AppCoreRvTracker() override;
    void SetConfig(const std::string& config);
    void Track(const Event& event) override;

private:
    std::shared_ptr<IRvTracker> m_next;
};

// Writes each event to the log at INFO: "Statistic event: <name> {k=v,...}".
class DebugRvTracker : public IRvTrackingEndpoint
{
public:
    void Track(const Event& event) override;
};
}
