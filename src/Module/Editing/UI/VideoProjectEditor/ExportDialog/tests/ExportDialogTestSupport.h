#pragma once

// The export dialog as the page makes it, with the services of the program over stores of the
// test, and a modal responder that answers alerts and the folder chooser but lets the dialog
// itself run.

#include "ModalHelpers.h"
#include "WidgetFixtures.h"

#include <Korvel/Rv/Module/Editing/UI/ConvertDialog.h>
#include <Korvel/Rv/Module/Editing/UI/ConvertDialogFactory.h>
#include <Korvel/Rv/Module/Editing/UI/GuiConvertDialog.h>
#include <Korvel/Testing/Settings/SettingsBundle.h>
#include <Korvel/Util/ModalResponder.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

namespace ExportDialogTesting
{
using Korvel::Rv::Module::Editing::UI::AbstractConvertDialog;
using Korvel::Rv::Module::Editing::UI::ConvertDialog;
using Korvel::Util::ModalAnswer;
using Korvel::Util::ModalRequest;

// The program's theme, so that windows look as in the program.
inline void ApplyProgramStyle()
{
    QFile sheet(qEnvironmentVariable("LUMETRA_SOURCE_DIR") + "/resources/themes/DarkRv/style.qss");
    if (sheet.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

// With LUMETRA_SCREENSHOT_DIR set, keeps a picture of the window under `name`.png there.
inline void KeepScreenshot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    if (folder.isEmpty() || !window)
        return;
    QDir().mkpath(folder);
    window->grab().save(folder + "/" + name + ".png");
}

// Answers alerts with OK and the folder chooser with `chosenFolder` (empty: cancelled); every
// other modal run shows for real. Notes every request.
class Responder
{
public:
    Responder()
        : m_scope([this](const ModalRequest& request) -> std::optional<ModalAnswer> {
            requests.push_back(request);
            if (request.kind == "FileDialog")
                return ModalAnswer::Text(chosenFolder);
            if (request.kind == "AlertBox" || request.kind == "ConfirmationAlertBox")
                return ModalAnswer::Button(QMessageBox::Ok);
            return std::nullopt;
        })
    {
    }

    int Count(const QString& kind) const
    {
        int count = 0;
        for (const auto& request : requests)
            count += request.kind == kind ? 1 : 0;
        return count;
    }

    QString chosenFolder;
    std::vector<ModalRequest> requests;

private:
    Korvel::Util::ScopedModalResponder m_scope;
};

// Runs `act` from inside the loop of the first visible modal ConvertDialog (within five seconds).
// `act` must end the run; when no dialog comes up, the test fails and nothing is done.
inline void WhenDialogRuns(std::function<void(ConvertDialog*)> act)
{
    MMWidgetsTesting::WhenModal<ConvertDialog>([act](ConvertDialog* dialog) { act(dialog); });
}

// Services of the program over stores of the test: the conversion settings controller with the
// built-in catalogue, conversion settings, the customization.
class Services
{
public:
    Services()
        : controller(std::make_shared<Korvel::Rv::ConvertationSettingsController>(
              std::make_shared<Korvel::App::MemorySettingsManager>()))
        , settings(MMWidgetsTesting::NewConvertationSettings())
    {
        MuxerFactoryTesting::StartMediaCoreWithMuxer();
        controller->SetPathToResources(Korvel::ioPath(MediaFixtures::Folder()) / "no-resources");
    }

    Korvel::Testing::SettingsStores stores;
    std::shared_ptr<Korvel::Rv::ConvertationSettingsController> controller;
    std::shared_ptr<Korvel::Rv::ConvertationSettings> settings;
    std::shared_ptr<Korvel::App::ICustomizationManager> customization = stores.customization;
};
}
