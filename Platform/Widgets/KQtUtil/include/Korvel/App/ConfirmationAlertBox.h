#pragma once

#include "Korvel/Util/AlertBox.h"

#include <memory>
#include <string>

namespace Korvel::App
{
class ISettingsManager;

// An alert box with a check box ("don't ask again"). When the box is ticked and the answer
// is one of the remember-only buttons, the answer is stored in the settings store under
// "Confirmation/<confirmation id>", and later Exec() calls of a box with that id return it
// without showing anything. Without SetRememberOnly the affirmative buttons (accept and yes
// roles) are remembered; a box without confirmation id or text remembers nothing.
class ConfirmationAlertBox : public Korvel::Util::AlertBox
{
    Q_OBJECT
public:
    ConfirmationAlertBox(const std::shared_ptr<ISettingsManager>& settings, Level level, const QString& title,
                         const QString& text, QMessageBox::StandardButtons buttons, QWidget* parent,
                         Qt::WindowFlags flags = DefaultFlags());
    ConfirmationAlertBox(const std::shared_ptr<ISettingsManager>& settings, int level, const QString& title,
                         const QString& text, QMessageBox::StandardButtons buttons, QWidget* parent,
                         Qt::WindowFlags flags = DefaultFlags());
    ~ConfirmationAlertBox() override;

    void SetConfirmationId(const std::string& id);
    // The label of the check box; the check box exists once a text is set.
    void SetConfirmationText(const QString& text);
    void SetRememberOnly(QMessageBox::StandardButtons buttons);

    // The remembered answer when there is one, else the answer of the shown box.
    QMessageBox::StandardButton Exec();

    // The settings key of a confirmation id.
    static std::string KeyOf(const std::string& confirmationId);

protected:
    Korvel::Util::ModalRequest BuildModalRequest() const override;
    void OnAnswered(QMessageBox::StandardButton answer) override;

private:
    bool MayRemember(QMessageBox::StandardButton answer) const;

    std::shared_ptr<ISettingsManager> m_settings;
    std::string m_confirmationId;
    QMessageBox::StandardButtons m_rememberOnly;
    bool m_rememberOnlySet = false;
};
}
