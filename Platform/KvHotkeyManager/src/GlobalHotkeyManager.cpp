#include "Korvel/App/GlobalHotkeyManager.h"

#include "X11KeyGrabber.h"

#include "Korvel/App/ModalState.h"

#include <glog/logging.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace Korvel::App
{
namespace
{
struct Registration
{
    QString id;
    QKeySequence sequence;
    // Empty when the sequence cannot be grabbed on this display.
    std::optional<KeyChord> chord;
};
}

struct GlobalHotkeyManager::Impl
{
    explicit Impl(GlobalHotkeyManager& owner)
        : owner(owner)
        , grabber(X11KeyGrabber::CreateForApplication([this](const KeyChord& chord) { OnChordPressed(chord); }))
    {
        if (!grabber)
            LOG(WARNING) << __PRETTY_FUNCTION__
                         << ": no X11 display; global hotkeys cannot be grabbed and every hotkey counts as a "
                            "system shortcut";
    }

    bool Active() const { return enabled && !suspended; }

    std::vector<Registration>::iterator Find(const QString& id)
    {
        return std::find_if(registrations.begin(), registrations.end(),
                            [&id](const Registration& registration) { return registration.id == id; });
    }
    std::vector<Registration>::const_iterator Find(const QString& id) const
    {
        return std::find_if(registrations.begin(), registrations.end(),
                            [&id](const Registration& registration) { return registration.id == id; });
    }

    std::optional<KeyChord> ChordOf(const QKeySequence& sequence) const
    {
        return grabber ? grabber->ChordOf(sequence) : std::nullopt;
    }

    // Makes the grabs follow the registrations and the active state. Chords that failed to grab
    // are tried again when `retryFailed` is set.
    void UpdateGrabs(bool retryFailed)
    {
        if (!grabber)
            return;
        std::set<KeyChord> wanted;
        if (Active())
            for (const Registration& registration : registrations)
                if (registration.chord)
                    wanted.insert(*registration.chord);

        std::vector<KeyChord> released;
        for (auto grab = grabs.begin(); grab != grabs.end();)
        {
            const bool keep = wanted.count(grab->first) != 0 && (grab->second || !retryFailed);
            if (keep)
            {
                ++grab;
                continue;
            }
            if (grab->second)
                released.push_back(grab->first);
            grab = grabs.erase(grab);
        }
        grabber->Ungrab(released);
        for (const KeyChord& chord : wanted)
        {
            if (grabs.count(chord) != 0)
                continue;
            const bool grabbed = grabber->Grab(chord);
            grabs.emplace(chord, grabbed);
            if (!grabbed)
                LOG(WARNING) << __PRETTY_FUNCTION__ << ": the hotkey " << TextOf(chord).toStdString()
                             << " is held by another program";
        }
    }

    QString TextOf(const KeyChord& chord) const
    {
        for (const Registration& registration : registrations)
            if (registration.chord == chord)
                return registration.sequence.toString(QKeySequence::PortableText);
        return QString();
    }

    void OnChordPressed(const KeyChord& chord)
    {
        std::vector<GlobalHotkey> triggered;
        for (const Registration& registration : registrations)
            if (registration.chord == chord)
                triggered.emplace_back(registration.id, registration.sequence);
        for (const GlobalHotkey& hotkey : triggered)
            Emit(hotkey);
    }

    // A slot may change the registrations or suspend the manager; each hotkey is checked again
    // before it is emitted.
    void Emit(const GlobalHotkey& hotkey)
    {
        const auto registration = Find(hotkey.GetId());
        if (!Active() || registration == registrations.end() || registration->sequence != hotkey.GetKeySequence())
            return;
        // Under a dialog, a message box or a menu the hotkey does nothing: acting would change
        // the program beneath code that waits for the user's answer.
        if (IsInModalState())
        {
            LOG(INFO) << __PRETTY_FUNCTION__ << ": the hotkey " << hotkey.GetId().toStdString()
                      << " is ignored while a dialog or menu is open";
            return;
        }
        emit owner.HotkeyTriggered(hotkey);
    }

    // Whether `chord` is one this manager holds now.
    bool Holds(const std::optional<KeyChord>& chord) const
    {
        if (!chord)
            return false;
        const auto grab = grabs.find(*chord);
        return grab != grabs.end() && grab->second;
    }

    GlobalHotkeyManager& owner;
    std::vector<Registration> registrations;
    bool enabled = true;
    bool suspended = false;
    std::unique_ptr<X11KeyGrabber> grabber;
    // Chords asked for while active: true when grabbed, false when the grab failed.
    std::map<KeyChord, bool> grabs;
};

GlobalHotkeyManager::GlobalHotkeyManager(QObject* parent) : QObject(parent), m_impl(new Impl(*this))
{
    qRegisterMetaType<GlobalHotkey>();
}

GlobalHotkeyManager::~GlobalHotkeyManager() = default;

void GlobalHotkeyManager::RegisterHotkey(const QString& id, const QKeySequence& sequence)
{
    if (sequence.isEmpty())
    {
        UnregisterHotkey(id);
        return;
    }
    const auto registration = m_impl->Find(id);
    if (registration == m_impl->registrations.end())
        m_impl->registrations.push_back({id, sequence, m_impl->ChordOf(sequence)});
    else
        *registration = {id, sequence, m_impl->ChordOf(sequence)};
    m_impl->UpdateGrabs(true);
}

void GlobalHotkeyManager::UnregisterHotkey(const QString& id)
{
    const auto registration = m_impl->Find(id);
    if (registration == m_impl->registrations.end())
        return;
    m_impl->registrations.erase(registration);
    m_impl->UpdateGrabs(false);
}

QKeySequence GlobalHotkeyManager::GetHotkey(const QString& id) const
{
    const auto registration = m_impl->Find(id);
    return registration == m_impl->registrations.end() ? QKeySequence() : registration->sequence;
}

std::map<QString, QKeySequence> GlobalHotkeyManager::GetHotkeys() const
{
    std::map<QString, QKeySequence> hotkeys;
    for (const Registration& registration : m_impl->registrations)
        hotkeys.emplace(registration.id, registration.sequence);
    return hotkeys;
}

void GlobalHotkeyManager::SetEnabled(bool enabled)
{
    if (m_impl->enabled == enabled)
        return;
    m_impl->enabled = enabled;
    m_impl->UpdateGrabs(false);
}

bool GlobalHotkeyManager::IsEnabled() const
{
    return m_impl->enabled;
}

void GlobalHotkeyManager::SetSuspended(bool suspended)
{
    if (m_impl->suspended == suspended)
        return;
    m_impl->suspended = suspended;
    m_impl->UpdateGrabs(false);
}

bool GlobalHotkeyManager::IsSuspended() const
{
    return m_impl->suspended;
}

GlobalHotkeyManager::Collisions GlobalHotkeyManager::CheckCollision() const
{
    return CheckCollision(GetHotkeys());
}

GlobalHotkeyManager::Collisions GlobalHotkeyManager::CheckCollision(
    const std::map<QString, QKeySequence>& request) const
{
    Collisions collisions;
    // Chords this manager does not hold are tried on the server, all in one go.
    std::vector<std::pair<QKeySequence, KeyChord>> toTry;
    for (const auto& [id, sequence] : request)
    {
        if (sequence.isEmpty() || collisions.count(sequence) != 0)
            continue;
        const bool usedByAnother =
            std::any_of(request.begin(), request.end(),
                        [&](const auto& other) { return other.first != id && other.second == sequence; }) ||
            std::any_of(m_impl->registrations.begin(), m_impl->registrations.end(),
                        [&](const Registration& registration) {
                            return registration.sequence == sequence && request.count(registration.id) == 0;
                        });
        const std::optional<KeyChord> chord = m_impl->ChordOf(sequence);
        if (usedByAnother)
            collisions.emplace(sequence, UsedByAnotherHotkey);
        else if (!chord)
            collisions.emplace(sequence, SystemShortcut);
        else if (!m_impl->Holds(chord))
            toTry.emplace_back(sequence, *chord);
    }
    if (toTry.empty())
        return collisions;
    std::vector<KeyChord> chords;
    for (const auto& tried : toTry)
        chords.push_back(tried.second);
    const std::set<KeyChord> refused = m_impl->grabber->Refused(chords);
    for (const auto& [sequence, chord] : toTry)
        if (refused.count(chord) != 0)
            collisions.emplace(sequence, SystemShortcut);
    return collisions;
}

void GlobalHotkeyManager::TriggerForTests(const QString& id)
{
    const auto registration = m_impl->Find(id);
    if (registration == m_impl->registrations.end())
        return;
    m_impl->Emit(GlobalHotkey(registration->id, registration->sequence));
}
}
