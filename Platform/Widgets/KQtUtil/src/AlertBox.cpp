/*
 * Shows a message box whose outcome can come from the modal responder instead of the user. Exec()
 * describes the box to the responder, maps an answer to one of the real buttons and clicks it;
 * without an answer it enters the event loop. Both ways report the chosen standard button through
 * OnAnswered(). m_customButtons keeps the custom buttons in the order they were added, and the
 * negative numbers of an answer count along that list.
 */
#include "Korvel/Util/AlertBox.h"

#include "Korvel/Util/ModalResponder.h"
#include "Korvel/Util/SpontaneousDialog.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QVariant>

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::Util
{
namespace
{
QMessageBox::Icon IconOfLevel(AlertBox::Level level)
{
    switch (level)
    {
    case AlertBox::Error:
        return QMessageBox::Critical;
    case AlertBox::Question:
        return QMessageBox::Question;
    case AlertBox::Warning:
    default:
        return QMessageBox::Warning;
    }
}

// An int below Warning or above Question becomes Warning, so the cast only sees values within the
// enum's range.
AlertBox::Level ClampLevel(int level)
{
    if (level < AlertBox::Warning || level > AlertBox::Question)
        return AlertBox::Warning;
    return static_cast<AlertBox::Level>(level);
}
}

// A null parent is replaced by the window set in SpontaneousDialog; that may be null too, and the
// box then has no parent.
AlertBox::AlertBox(Level level, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                   QWidget* parent, Qt::WindowFlags flags)
    : QMessageBox(IconOfLevel(level), title, text, buttons, parent ? parent : SpontaneousDialog::GetMainWindow(),
                  flags)
    , m_level(level)
{
    setProperty("Level", static_cast<int>(level));
}

AlertBox::AlertBox(int level, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                   QWidget* parent, Qt::WindowFlags flags)
    : AlertBox(ClampLevel(level), title, text, buttons, parent, flags)
{
}

AlertBox::~AlertBox() = default;

AlertBox::Level AlertBox::GetLevel() const
{
    return m_level;
}

void AlertBox::addButton(QAbstractButton* button, QMessageBox::ButtonRole role)
{
    QMessageBox::addButton(button, role);
    // A button passed in twice is recorded once; a second entry would shift the numbers of the
    // custom buttons after it.
    if (button && std::find(m_customButtons.begin(), m_customButtons.end(), button) == m_customButtons.end())
        m_customButtons.push_back(button);
}

QPushButton* AlertBox::addButton(const QString& text, QMessageBox::ButtonRole role)
{
    QPushButton* button = QMessageBox::addButton(text, role);
    if (button)
        m_customButtons.push_back(button);
    return button;
}

// Standard buttons stay out of m_customButtons, so they do not move the custom numbering.
QPushButton* AlertBox::addButton(QMessageBox::StandardButton button)
{
    return QMessageBox::addButton(button);
}

ModalRequest AlertBox::BuildModalRequest() const
{
    ModalRequest request;
    request.kind = QStringLiteral("AlertBox");
    request.objectName = objectName();
    request.level = m_level;
    request.title = windowTitle();
    request.text = text();
    request.textFormat = textFormat();
    request.buttons = standardButtons();
    for (QAbstractButton* button : buttons())
        request.buttonTexts << StripMnemonics(button->text());
    for (QAbstractButton* button : m_customButtons)
        request.customButtons << StripMnemonics(button->text());
    if (checkBox())
        request.checkBoxText = StripMnemonics(checkBox()->text());
    return request;
}

// A non-empty text decides alone: when no button matches, the result is null and the number is not
// tried. With equal texts the first button in buttons() wins.
QAbstractButton* AlertBox::FindAnswerButton(int button, const QString& buttonText) const
{
    const QList<QAbstractButton*> all = buttons();
    if (!buttonText.isEmpty())
    {
        const QString wanted = StripMnemonics(buttonText);
        for (QAbstractButton* candidate : all)
        {
            if (StripMnemonics(candidate->text()) == wanted)
                return candidate;
        }
        return nullptr;
    }
    if (button < 0)
    {
        // -1 gives index 0 and -3 gives index 2. Adding 1 before negating keeps the smallest int
        // from overflowing.
        const std::size_t index = static_cast<std::size_t>(-(button + 1));
        return index < m_customButtons.size() ? m_customButtons[index] : nullptr;
    }
    return QMessageBox::button(static_cast<QMessageBox::StandardButton>(button));
}

QMessageBox::StandardButton AlertBox::Exec()
{
    if (const auto answer = ModalResponder::Ask(BuildModalRequest()))
    {
        // Set before the click, so that code run by the click already sees the new check state.
        if (answer->checkBoxChecked && checkBox())
            checkBox()->setChecked(*answer->checkBoxChecked);
        QAbstractButton* chosen = FindAnswerButton(answer->button, answer->buttonText);
        if (!chosen)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": the answer names no button of \"" << objectName().toStdString()
                       << "\" (button " << answer->button << ", text \"" << answer->buttonText.toStdString()
                       << "\")";
            // An answer that matches no button still ends the run, with NoButton, and the box is
            // not shown.
            OnAnswered(QMessageBox::NoButton);
            return QMessageBox::NoButton;
        }
        // A click closes the box exactly as the user's click would, so clickedButton() and
        // the finished signals are the same.
        const QMessageBox::StandardButton result = standardButton(chosen);
        // The click can run code that deletes the box, which is why the result is read beforehand
        // and OnAnswered() is skipped once the box is gone.
        const QPointer<AlertBox> alive(this);
        chosen->click();
        if (!alive)
            return result;
        OnAnswered(result);
        return result;
    }
    // Whatever runs inside the loop may destroy the box (with its parent): nothing of it is read then.
    const QPointer<AlertBox> alive(this);
    exec();
    if (!alive)
        return NoButton;
    // NoButton stands both for a box closed without a clicked button and for a custom button;
    // clickedButton() tells the two apart.
    const QMessageBox::StandardButton result = clickedButton() ? standardButton(clickedButton()) : NoButton;
    OnAnswered(result);
    return result;
}

void AlertBox::OnAnswered(QMessageBox::StandardButton)
{
}
}
