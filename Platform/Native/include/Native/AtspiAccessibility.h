#pragma once

// Accessibility elements of other programs over AT-SPI, the accessibility bus of Linux
// desktops. Toolkits publish their widget trees there when assistive technologies are on;
// the backend reads them with libatspi. Every call to a program is bounded: a program that
// does not answer within kCallTimeoutMs fails the call (the picker then takes the whole
// window) and is left alone for kSilentHoldMs, so a hung program costs one timeout now and
// then, never a frozen cursor. GUI thread only, like every accessibility call.

#include "Native/Accessibility.h"

#include <QStringList>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Native
{
// The address of the accessibility bus: AT_SPI_BUS_ADDRESS, else what the session bus's
// "org.a11y.Bus" answers within `timeoutMs`; empty when there is none or it does not answer.
std::string AccessibilityBusAddress(int timeoutMs);

// Whether elements can be picked: the accessibility bus answers and programs publish their
// trees on it (assistive technologies are switched on, or at least one program other than
// this one is registered).
bool IsAccessibilityEnabled();

class AtspiAccessibilityBackend : public IAccessibilityBackend
{
public:
    static constexpr int kCallTimeoutMs = 250;
    static constexpr int kSilentHoldMs = 5000;
    // A program not found among the registered ones is looked for again after this long.
    static constexpr int kRelistMs = 2000;

    // Connects libatspi to `busAddress` (and sets AT_SPI_BUS_ADDRESS to it, so that libatspi
    // and the programs started from here use that bus); null when the bus does not answer.
    // libatspi stays on the first bus it reached for the life of the process.
    static std::shared_ptr<AtspiAccessibilityBackend> Connect(const std::string& busAddress);
    ~AtspiAccessibilityBackend() override;

    // The registered program of `pid`, from the list of programs read once and again only
    // when a program is asked for that it does not hold (at most every kRelistMs).
    AXUIElementPtr CreateApplication(int pid) override;
    AXError ElementAtPosition(const AXUIElementPtr& application, float x, float y, AXUIElementPtr& element) override;
    AXError AttributeValueCount(const AXUIElementPtr& element, CFStringRef attribute, CFIndex& count) override;
    AXError CopyAttributeValues(const AXUIElementPtr& element, CFStringRef attribute, CFIndex index, CFIndex maxValues,
                                CFArrayPtr& values) override;
    AXError CopyAttributeValue(const AXUIElementPtr& element, CFStringRef attribute, AXValue& value) override;

    // The process id of the program that owns `element`; -1 for a foreign handle.
    static int OwnerPid(const AXUIElementPtr& element);
    // Whether calls to the program of `pid` are being skipped after it did not answer.
    bool IsSilent(int pid) const;

private:
    friend class CallWatch;
    friend class RegistryWatch;
    AtspiAccessibilityBackend() = default;

    using Clock = std::chrono::steady_clock;
    // Records a failed call to `pid` that began at `start`; one that ran into the timeout
    // marks the program silent.
    void NoteFailure(int pid, Clock::time_point start);
    // The registry did not answer in time while the program of `wanted` was looked for: the
    // list is not read again for kSilentHoldMs.
    void NoteRegistryFailure(int wanted);
    bool IsRegistrySilent() const;
    // Reads the registered programs anew, under the time limit of the registry, looking for
    // the program of `wanted`.
    void ListApplications(int wanted);
    // Drops a program from the list whose element stopped answering (it ended).
    void ForgetApplication(int pid);

    std::map<int, Clock::time_point> m_silentUntil;
    Clock::time_point m_registrySilentUntil;
    struct Application;
    std::map<int, std::shared_ptr<Application>> m_applications;
    Clock::time_point m_listedAt;
    bool m_listed = false;
    // The registry's bus names of the programs read last, while they are all in the list.
    std::optional<QStringList> m_listedPrograms;
    std::string m_busAddress;
};

// Chooses the production backend: AT-SPI when the accessibility bus answers, the null backend
// otherwise. Returns true when AT-SPI was installed.
bool InstallProductionAccessibilityBackend();
}
