/*
 * Keeps the power action for the end of a capture in two places: a lasting choice in the
 * application store and an optional override in memory. Both setters tell the same observers, but
 * neither getter looks at the other value, so a caller that wants the override to win must combine
 * them itself.
 */
#include "Korvel/Rv/UserSettings/CaptureFinishActionSettings.h"

#include "Korvel/App/SettingsClassCore.h"
#include "Korvel/Rv/IApplicationSettingsManager.h"

#include <mutex>

namespace Korvel::Rv
{
namespace
{
const std::string CaptureFinishActionKey = "Settings/CaptureFinishAction/CaptureFinishAction";
}

struct CaptureFinishActionSettings::Impl : App::SettingsClassCore<ICaptureFinishActionSettingsObserver>
{
    using SettingsClassCore::SettingsClassCore;

    // Guards temporaryAction only; mutable because the const getter locks it too.
    mutable std::mutex temporaryMutex;
    // Empty means no override. It is never written to the store, so it ends with this object.
    boost::optional<PowerAction> temporaryAction;
};

CaptureFinishActionSettings::CaptureFinishActionSettings(const std::shared_ptr<IApplicationSettingsManager>& store)
    : m_impl(new Impl(store))
{
}

CaptureFinishActionSettings::~CaptureFinishActionSettings() = default;

void CaptureFinishActionSettings::RegisterEventHandler(ICaptureFinishActionSettingsObserver* observer)
{
    m_impl->Observers().RegisterEventHandler(observer);
}

void CaptureFinishActionSettings::UnregisterEventHandler(ICaptureFinishActionSettingsObserver* observer)
{
    m_impl->Observers().UnregisterEventHandler(observer);
}

PowerAction CaptureFinishActionSettings::GetCaptureFinishAction() const
{
    return m_impl->Read(CaptureFinishActionKey, PowerActionNothing);
}

void CaptureFinishActionSettings::SetCaptureFinishAction(PowerAction action)
{
    m_impl->Write(CaptureFinishActionKey, action, PowerActionNothing,
                  &ICaptureFinishActionSettingsObserver::OnCaptureFinishActionChanged);
}

boost::optional<PowerAction> CaptureFinishActionSettings::GetTemporaryCaptureFinishAction() const
{
    std::lock_guard<std::mutex> lock(m_impl->temporaryMutex);
    // Returns a copy made under the lock, so a later set cannot change what the caller holds.
    return m_impl->temporaryAction;
}

void CaptureFinishActionSettings::SetTemporaryCaptureFinishAction(const boost::optional<PowerAction>& action)
{
    // Told on every set, also of an equal value: observers take the override when they use it,
    // so the same override given again is news to them.
    {
        // The lock ends before observers are told: std::mutex is not recursive, so an observer
        // calling GetTemporaryCaptureFinishAction from its handler would otherwise block on its
        // own thread.
        std::lock_guard<std::mutex> lock(m_impl->temporaryMutex);
        m_impl->temporaryAction = action;
    }
    m_impl->Observers().PerformAll(&ICaptureFinishActionSettingsObserver::OnTemporaryCaptureFinishActionChanged,
                                   action);
}
}
