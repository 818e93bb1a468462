#include "States/ConfiguringToggles.h"

#include "Actions/CaptureModuleActions.h"
#include "UI/ConfiguringPanel/ConfiguringPanelItem.h"

#include "ActionsController/ActionsController.h"
#include "Korvel/Rv/CaptureSettings/CaptureCursorSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureKeyboardSettings.h"

#include <QAction>

namespace Korvel::Rv::Module::Capturing
{
namespace Action = UI::Action;
using UI::ConfiguringPanelItem;

ConfiguringToggles::ConfiguringToggles(const std::shared_ptr<Rv::UI::ActionsController::ActionsController>& actions,
                                       const std::shared_ptr<CaptureCursorSettings>& cursor,
                                       const std::shared_ptr<CaptureKeyboardSettings>& keyboard)
    : m_actions(actions)
    , m_cursor(cursor)
    , m_keyboard(keyboard)
{
}

void ConfiguringToggles::UpdateMenu()
{
    OnRecordTypeChanged(m_keyboard->GetTypeRecordKeystrokes());
    m_actions->GetActionById(Action::ACTION_SHOW_CURSOR)->setChecked(m_cursor->IsCursorEnabled());
    m_actions->GetActionById(Action::ACTION_USE_MOUSE_CLICK_SOUND)->setChecked(m_cursor->IsUseClickSoundsEnabled());
    m_actions->GetActionById(Action::ACTION_HIGHLIGHT_CLICKS)->setChecked(m_cursor->IsClicksHighlightEnabled());
    m_actions->GetActionById(Action::ACTION_HIGHLIGHT_CURSOR)->setChecked(m_cursor->IsCursorHighlightEnabled());
}

void ConfiguringToggles::LinkActionsController(QObject* context)
{
    CaptureCursorSettings* cursor = m_cursor.get().get();
    const auto follow = [this](const QString& id) { return [this, id](bool on) { SetCheckedSilently(id, on); }; };
    QObject::connect(cursor, &CaptureCursorSettings::CursorEnabledChanged, context, follow(Action::ACTION_SHOW_CURSOR));
    QObject::connect(cursor, &CaptureCursorSettings::UseClickSoundsChanged, context,
                     follow(Action::ACTION_USE_MOUSE_CLICK_SOUND));
    QObject::connect(cursor, &CaptureCursorSettings::ClicksHighlightEnabledChanged, context,
                     follow(Action::ACTION_HIGHLIGHT_CLICKS));
    QObject::connect(cursor, &CaptureCursorSettings::CursorHighlightEnabledChanged, context,
                     follow(Action::ACTION_HIGHLIGHT_CURSOR));
    QObject::connect(m_keyboard.get().get(), &CaptureKeyboardSettings::TypeRecordKeystrokesChanged, context,
                     [this](TypeRecordKeystrokes type) { OnRecordTypeChanged(type); });
}

void ConfiguringToggles::LinkPanel(ConfiguringPanelItem* panel, QObject* context)
{
    CaptureCursorSettings* cursor = m_cursor.get().get();
    CaptureKeyboardSettings* keyboard = m_keyboard.get().get();
    panel->EnableHighlightClicks(cursor->IsClicksHighlightEnabled());
    panel->EnableHighlightCursor(cursor->IsCursorHighlightEnabled());
    panel->EnableHighlightHotkeys(keyboard->GetTypeRecordKeystrokes());

    QObject::connect(cursor, &CaptureCursorSettings::ClicksHighlightEnabledChanged, panel,
                     &ConfiguringPanelItem::EnableHighlightClicks);
    QObject::connect(cursor, &CaptureCursorSettings::CursorHighlightEnabledChanged, panel,
                     &ConfiguringPanelItem::EnableHighlightCursor);
    QObject::connect(keyboard, &CaptureKeyboardSettings::TypeRecordKeystrokesChanged, panel,
                     &ConfiguringPanelItem::EnableHighlightHotkeys);

    // A value the settings refuse must not stay shown: the panel is turned back to what they hold.
    QObject::connect(panel, &ConfiguringPanelItem::HighlightClicksClicked, context, [cursor, panel](bool on) {
        cursor->SetClicksHighlightEnabled(on);
        if (cursor->IsClicksHighlightEnabled() != on)
            panel->EnableHighlightClicks(cursor->IsClicksHighlightEnabled());
    });
    QObject::connect(panel, &ConfiguringPanelItem::HighlightCursorClicked, context, [cursor, panel](bool on) {
        cursor->SetCursorHighlightEnabled(on);
        if (cursor->IsCursorHighlightEnabled() != on)
            panel->EnableHighlightCursor(cursor->IsCursorHighlightEnabled());
    });
    QObject::connect(panel, &ConfiguringPanelItem::HighlightHotkeysRequested, context,
                     [keyboard, panel](TypeRecordKeystrokes type) {
                         keyboard->SetTypeRecordKeystrokes(type);
                         if (keyboard->GetTypeRecordKeystrokes() != type)
                             panel->EnableHighlightHotkeys(keyboard->GetTypeRecordKeystrokes());
                     });
}

void ConfiguringToggles::OnRecordTypeChanged(TypeRecordKeystrokes type)
{
    SetCheckedSilently(Action::ACTION_RECORD_HOTKEYS, type == TypeRecordKeystrokes(2));
    SetCheckedSilently(Action::ACTION_RECORD_KEYSTROKES, type == TypeRecordKeystrokes(1));
}

void ConfiguringToggles::OnRequestRecordTypeChange(TypeRecordKeystrokes type)
{
    QAction* hotkeys = m_actions->GetActionById(Action::ACTION_RECORD_HOTKEYS);
    QAction* keystrokes = m_actions->GetActionById(Action::ACTION_RECORD_KEYSTROKES);
    const bool hotkeysBlocked = hotkeys->blockSignals(true);
    const bool keystrokesBlocked = keystrokes->blockSignals(true);
    hotkeys->setChecked(false);
    keystrokes->setChecked(false);
    m_keyboard->SetTypeRecordKeystrokes(type);
    hotkeys->blockSignals(hotkeysBlocked);
    keystrokes->blockSignals(keystrokesBlocked);
}

void ConfiguringToggles::SetCheckedSilently(const QString& id, bool checked)
{
    QAction* action = m_actions->GetActionById(id);
    const bool blocked = action->blockSignals(true);
    action->setChecked(checked);
    action->blockSignals(blocked);
}
}
