/*
 * Asks for a confirmation whose answer can be stored in the settings and given back later without
 * showing the box. Exec looks for a stored answer under the key made from the confirmation id and
 * falls back to AlertBox::Exec. OnAnswered stores the new answer when the check box is ticked.
 * Both go through MayRemember, so the rule for writing an answer also holds for reading it back.
 * The id and the permitted buttons have to be set before Exec to have an effect on it.
 */
#include "Korvel/App/ConfirmationAlertBox.h"

#include "Korvel/App/ISettingsManager.h"
#include "Korvel/Util/ModalResponder.h"

#include <QCheckBox>

#include <glog/logging.h>

namespace Korvel::App
{
ConfirmationAlertBox::ConfirmationAlertBox(const std::shared_ptr<ISettingsManager>& settings, Level level,
                                           const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons, QWidget* parent,
                                           Qt::WindowFlags flags)
    : AlertBox(level, title, text, buttons, parent, flags)
    , m_settings(settings)
{
}

ConfirmationAlertBox::ConfirmationAlertBox(const std::shared_ptr<ISettingsManager>& settings, int level,
                                           const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons, QWidget* parent,
                                           Qt::WindowFlags flags)
    : AlertBox(level, title, text, buttons, parent, flags)
    , m_settings(settings)
{
}

ConfirmationAlertBox::~ConfirmationAlertBox() = default;

std::string ConfirmationAlertBox::KeyOf(const std::string& confirmationId)
{
    return "Confirmation/" + confirmationId;
}

void ConfirmationAlertBox::SetConfirmationId(const std::string& id)
{
    m_confirmationId = id;
}

void ConfirmationAlertBox::SetConfirmationText(const QString& text)
{
    // The check box is created once; a later call only changes its label. Without a check box
    // OnAnswered stores nothing.
    if (!checkBox())
        setCheckBox(new QCheckBox(this));
    checkBox()->setText(text);
}

void ConfirmationAlertBox::SetRememberOnly(QMessageBox::StandardButtons buttons)
{
    m_rememberOnly = buttons;
    // A flag of its own, because an empty set is a meaningful choice: no answer may be remembered.
    // Without this call the button roles decide.
    m_rememberOnlySet = true;
}

bool ConfirmationAlertBox::MayRemember(QMessageBox::StandardButton answer) const
{
    // Rejects the fallback value of GetInt and any stored number that is not among the buttons
    // this box has now.
    if (answer == QMessageBox::NoButton || !(standardButtons() & answer))
        return false;
    if (m_rememberOnlySet)
        return m_rememberOnly.testFlag(answer);
    // By default only agreement is remembered: Ok or Yes pass, while a Cancel or No would
    // otherwise silently block the action from then on.
    QAbstractButton* answered = button(answer);
    const QMessageBox::ButtonRole role = answered ? buttonRole(answered) : QMessageBox::InvalidRole;
    return role == QMessageBox::AcceptRole || role == QMessageBox::YesRole;
}

QMessageBox::StandardButton ConfirmationAlertBox::Exec()
{
    if (m_settings && !m_confirmationId.empty() && m_settings->Contains(KeyOf(m_confirmationId)))
    {
        const auto remembered = static_cast<QMessageBox::StandardButton>(
            m_settings->GetInt(KeyOf(m_confirmationId), QMessageBox::NoButton));
        // Checked again on reading, as the stored value may come from a box with other buttons; if
        // it does not fit, the question is shown.
        if (MayRemember(remembered))
        {
            VLOG(1) << __PRETTY_FUNCTION__ << ": remembered answer " << remembered << " for " << m_confirmationId;
            return remembered;
        }
    }
    return AlertBox::Exec();
}

Korvel::Util::ModalRequest ConfirmationAlertBox::BuildModalRequest() const
{
    Korvel::Util::ModalRequest request = AlertBox::BuildModalRequest();
    request.kind = QStringLiteral("ConfirmationAlertBox");
    return request;
}

void ConfirmationAlertBox::OnAnswered(QMessageBox::StandardButton answer)
{
    if (!m_settings || m_confirmationId.empty() || !checkBox() || !checkBox()->isChecked())
        return;
    if (MayRemember(answer))
        m_settings->SetInt(KeyOf(m_confirmationId), static_cast<int>(answer));
}
}
