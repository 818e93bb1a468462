#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/NotNull.h"
#include "Korvel/PropagateConstPtr.h"
#include "Native/Privacy.h"

#include <functional>
#include <memory>
#include <vector>

namespace Korvel::Rv
{
// The polled permission kinds, in polling order.
extern const std::vector<Korvel::Util::PrivacyType> ALL_PRIVACY_TYPES;

class IPrivacyObserver
{
public:
    virtual ~IPrivacyObserver() = default;
    virtual void OnPrivacyAccessChanged(Korvel::Util::PrivacyType type, Korvel::Util::AccessStatus status) = 0;
};

// Keeps the last known status of each permission and tells observers when one changes.
// It polls once a second while at least one observer is registered. Belongs to the thread
// that creates it (the GUI thread).
class PrivacyMonitor : public Korvel::Core::EventPublisher<IPrivacyObserver>
{
public:
    using StatusFunction = std::function<Korvel::Util::AccessStatus(Korvel::Util::PrivacyType)>;

    // Reads statuses with Korvel::Util::IsPrivacyAccessGranted.
    PrivacyMonitor();
    // Reads statuses with `status` (tests).
    explicit PrivacyMonitor(StatusFunction status);

    void RegisterEventHandler(IPrivacyObserver* observer) override;
    void UnregisterEventHandler(IPrivacyObserver* observer) override;
    ~PrivacyMonitor() override;

    Korvel::Util::AccessStatus CheckPrivacyAccess(Korvel::Util::PrivacyType type);
    Korvel::Util::AccessStatus GetLastPrivacyAccess(Korvel::Util::PrivacyType type) const;

    // Introspection for tests.
    bool IsPolling() const;
    int RegistrationCount() const;
    // Runs one poll step now, as a timer tick would.
    void PollNow();

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};

// Waits for the next accepted status of one permission, hands it to a callback once and
// detaches itself from the monitor.
class OneTimePrivacyEventHandler : public IPrivacyObserver
{
public:
    explicit OneTimePrivacyEventHandler(const std::shared_ptr<Korvel::Rv::PrivacyMonitor>& monitor);
    ~OneTimePrivacyEventHandler() override;

    void OnPrivacyAccessChanged(Korvel::Util::PrivacyType type, Korvel::Util::AccessStatus status) override;

    void Activate(const std::function<void(Korvel::Util::AccessStatus)>& callback, Korvel::Util::PrivacyType type,
                  const std::function<bool(Korvel::Util::AccessStatus)>& predicate);
    void Deactivate();

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
