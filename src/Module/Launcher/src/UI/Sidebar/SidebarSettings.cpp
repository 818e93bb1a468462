/*
 * Keeps the sidebar's position, screen edge and UI state in the application settings, each under
 * its own key below one shared prefix. Edge and state are stored as plain ints, so their getters
 * check the range before casting back. Writing a visible state also records it as the last visible
 * one, which the first object built in a process uses to replace a stored Hidden.
 */
#include "Korvel/Rv/UI/SidebarSettings.h"

#include "Korvel/App/SettingsWrapper.h"
#include "SettingsManagers/IApplicationSettingsManager.h"

#include <string>

namespace Korvel::Rv::UI
{
namespace
{
const std::string SETTINGS_GROUP_PREFIX = "Rv/Sidebar/";
const QPoint DEFAULT_POSITION(16777215, 16777215);

// A stored Hidden is repaired once per process.
bool checkedEarlier = false;
}

struct SidebarSettings::Impl
{
    explicit Impl(const std::shared_ptr<IApplicationSettingsManager>& manager)
        : settingsManager(manager)
        , position(manager, SETTINGS_GROUP_PREFIX + "sidebar_position", DEFAULT_POSITION)
        , screenEdge(manager, SETTINGS_GROUP_PREFIX + "sidebar_screen_edge", NoEdge)
        , uiState(manager, SETTINGS_GROUP_PREFIX + "sidebar_ui_state", Maximized)
        , lastVisibleUiState(manager, SETTINGS_GROUP_PREFIX + "sidebar_last_visible_ui_state", Maximized)
    {
    }

    std::shared_ptr<IApplicationSettingsManager> settingsManager;
    App::SettingsWrapper<QPoint> position;
    App::SettingsWrapper<int> screenEdge;
    App::SettingsWrapper<int> uiState;
    App::SettingsWrapper<int> lastVisibleUiState;
};

SidebarSettings::SidebarSettings(const std::shared_ptr<IApplicationSettingsManager>& settingsManager)
    : m_impl(new Impl(settingsManager))
{
    if (checkedEarlier)
        return;
    // With Hidden stored and Compacted as the last visible state, the first object writes
    // Compacted. Later objects return above and leave a Hidden set during the run alone.
    if (m_impl->uiState.get() == Hidden)
        m_impl->uiState.set(m_impl->lastVisibleUiState.get());
    checkedEarlier = true;
}

SidebarSettings::~SidebarSettings() = default;
SidebarSettings::SidebarSettings(SidebarSettings&&) noexcept = default;

QPoint SidebarSettings::GetSidebarPosition() const
{
    return m_impl->position.get();
}

void SidebarSettings::SetSidebarPosition(const QPoint& position)
{
    if (m_impl->position.get() != position)
        m_impl->position.forceSet(position);
}

ScreenEdge SidebarSettings::GetSidebarScreenEdge() const
{
    const unsigned stored = static_cast<unsigned>(m_impl->screenEdge.get());
    // A negative value becomes a huge unsigned one, so the upper bound rejects it too: -1 turns
    // into 4294967295, past Bottom, and yields NoEdge.
    return stored >= Left && stored <= Bottom ? static_cast<ScreenEdge>(stored) : NoEdge;
}

void SidebarSettings::SetSidebarScreenEdge(ScreenEdge edge)
{
    m_impl->screenEdge.set(edge);
}

SidebarUiState SidebarSettings::GetSidebarUiState() const
{
    const unsigned stored = static_cast<unsigned>(m_impl->uiState.get());
    return stored <= Hidden ? static_cast<SidebarUiState>(stored) : Maximized;
}

void SidebarSettings::SetSidebarUiState(const SidebarUiState& state)
{
    m_impl->uiState.set(state);
    // Hidden is kept out of this key, otherwise the repair in the constructor could put Hidden
    // back.
    if (state != Hidden)
        m_impl->lastVisibleUiState.set(state);
}

void SidebarSettings::ResetOneTimeRepair()
{
    checkedEarlier = false;
}
}
