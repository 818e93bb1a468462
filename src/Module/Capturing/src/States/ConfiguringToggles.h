#pragma once

#include "Korvel/NotNull.h"
#include "Korvel/Rv/CaptureSettings/CaptureValueTypes.h"

#include <memory>

class QObject;
class QString;

namespace Korvel::Rv
{
class CaptureCursorSettings;
class CaptureKeyboardSettings;
namespace UI::ActionsController
{
class ActionsController;
}
}

namespace Korvel::Rv::Module::Capturing
{
namespace UI
{
class ConfiguringPanelItem;
}

// Keeps the cursor and keystroke toggles of the configuring state in step with the capture
// settings: the check marks of the effect actions, the two keystroke actions as an exclusive pair
// that may also be all off, and the panel's highlight buttons, which show what the settings took.
// GUI thread.
class ConfiguringToggles
{
public:
    ConfiguringToggles(const std::shared_ptr<Rv::UI::ActionsController::ActionsController>& actions,
                       const std::shared_ptr<CaptureCursorSettings>& cursor,
                       const std::shared_ptr<CaptureKeyboardSettings>& keyboard);

    // Check marks from the settings.
    void UpdateMenu();
    // Check marks follow every later change of the settings; `context` ends the connections.
    void LinkActionsController(QObject* context);
    // Panel buttons from the settings, panel clicks to the settings, settings changes to the panel.
    void LinkPanel(UI::ConfiguringPanelItem* panel, QObject* context);

    void OnRecordTypeChanged(TypeRecordKeystrokes type);
    void OnRequestRecordTypeChange(TypeRecordKeystrokes type);

private:
    void SetCheckedSilently(const QString& id, bool checked);

    NotNull<std::shared_ptr<Rv::UI::ActionsController::ActionsController>> m_actions;
    NotNull<std::shared_ptr<CaptureCursorSettings>> m_cursor;
    NotNull<std::shared_ptr<CaptureKeyboardSettings>> m_keyboard;
};
}
