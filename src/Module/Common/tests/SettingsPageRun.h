#pragma once

// Runs the settings dialog through the "ActionPreferences" action on one page, with helpers to
// read the application store's file and to answer the colour and file choosers.

#include "CommonModuleFixture.h"

#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"
#include "Korvel/Util/ModalResponder.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>

namespace CommonModuleTesting
{
inline QString ApplicationStoreFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Korvel/Lumetra.ini";
}

inline QByteArray ApplicationStoreFileBytes()
{
    QFile file(ApplicationStoreFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A synthesized mouse click that closes the modal dialog leaves the test library holding on to
// the dialog's window, so the buttons that end the run are clicked directly.
inline void ClickDialogButton(Rv::UI::SettingsDialog* dialog, QDialogButtonBox::StandardButton which)
{
    dialog->findChild<QDialogButtonBox*>("buttons")->button(which)->click();
}

class SettingsPageRun : public CommonModuleFixture
{
protected:
    // Opens the dialog with ProcessAction("ActionPreferences"), shows the page of `page` and runs
    // `whileShown` with the page widget; the run ends with whatever `whileShown` clicks (a dialog
    // still open afterwards is rejected).
    void OnPage(int page, const std::function<void(Rv::UI::SettingsDialog*, QWidget*)>& whileShown)
    {
        WithSettingsDialog([&] { EXPECT_TRUE(module->ProcessAction("ActionPreferences")); },
                           [&](Rv::UI::SettingsDialog* dialog) {
                               auto* tabs = dialog->findChild<QTabWidget*>("tabWidget");
                               tabs->setCurrentIndex(page);
                               QWidget* widget = tabs->currentWidget();
                               ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, WAIT_MS));
                               whileShown(dialog, widget);
                               if (dialog->isVisible())
                                   dialog->reject();
                           });
        // The store writes its file when the loop next runs.
        QCoreApplication::processEvents();
    }

    // Answers the colour and file choosers from `answers` (kind to answer text); every other
    // modal run shows as usual.
    static Util::ModalResponder::Handler ChooserAnswers(std::map<QString, QString> answers,
                                                        QStringList* asked = nullptr)
    {
        return [answers = std::move(answers), asked](const Util::ModalRequest& request)
                   -> std::optional<Util::ModalAnswer> {
            if (asked)
                *asked << request.kind;
            const auto found = answers.find(request.kind);
            if (found == answers.end())
                return std::nullopt;
            if (request.kind == "AlertBox")
                return Util::ModalAnswer::Button(QMessageBox::Ok);
            return Util::ModalAnswer::Text(found->second);
        };
    }

    std::shared_ptr<Rv::ICaptureSettingsController> CaptureSettings()
    {
        return container->resolve<Rv::ICaptureSettingsController>();
    }
};
}
