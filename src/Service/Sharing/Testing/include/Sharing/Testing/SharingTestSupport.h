#pragma once

// Recorders of what the sharing road tells its collaborators: sounds, files shown, desktop
// notifications and modal runs; and the look-ups tests use on its windows.

#include <Converting/Testing/Recorders.h>
#include <FS/IFileManager.h>
#include <Korvel/App/CustomizationManager.h>
#include <Korvel/App/ILinksOpener.h>
#include <Korvel/DesktopNotification/INotificationSink.h>
#include <Korvel/Util/ModalResponder.h>
#include <MM/ISimpleAudioPlayer.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SharingTesting
{
using ConvertingTesting::RecordingFileManager;
using ConvertingTesting::RecordingPlayer;

// Opens nothing.
class NoLinks : public Korvel::App::ILinksOpener
{
public:
    bool OpenLink(Korvel::URLKeys) override { return false; }
    bool OpenUrl(const QString&) override { return false; }
};

// Takes the desktop notifications in place of the notification server while it lives.
class NotificationRecorder : public Korvel::DesktopNotification::INotificationSink
{
public:
    std::uint32_t Notify(const Korvel::DesktopNotification::NotifyRequest& request) override
    {
        shown.push_back(request);
        return static_cast<std::uint32_t>(shown.size());
    }
    std::vector<Korvel::DesktopNotification::NotifyRequest> shown;
};

struct ScopedNotificationRecorder
{
    ScopedNotificationRecorder() { Korvel::DesktopNotification::SetSinkForTests(recorder); }
    ~ScopedNotificationRecorder() { Korvel::DesktopNotification::SetSinkForTests(nullptr); }
    std::shared_ptr<NotificationRecorder> recorder = std::make_shared<NotificationRecorder>();
};

// Answers every modal run and notes it: questions with Yes, alerts with their first button,
// dialogs with `dialogResult`; `answer` may decide first (no value: the default answer).
class ModalLog
{
public:
    ModalLog()
        : m_responder([this](const Korvel::Util::ModalRequest& request) -> std::optional<Korvel::Util::ModalAnswer> {
            requests.push_back(request);
            if (runForReal && runForReal(request))
                return std::nullopt;
            if (answer)
                if (auto chosen = answer(request))
                    return chosen;
            if (request.buttons & QMessageBox::Yes)
                return Korvel::Util::ModalAnswer::Button(QMessageBox::Yes);
            if (request.buttons & QMessageBox::Ok)
                return Korvel::Util::ModalAnswer::Button(QMessageBox::Ok);
            return Korvel::Util::ModalAnswer::Button(dialogResult);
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

    std::vector<Korvel::Util::ModalRequest> requests;
    std::function<std::optional<Korvel::Util::ModalAnswer>(const Korvel::Util::ModalRequest&)> answer;
    int dialogResult = QDialog::Accepted;
    // The requests that run their own loop, to be answered from inside it; noted all the same.
    std::function<bool(const Korvel::Util::ModalRequest&)> runForReal;

private:
    Korvel::Util::ScopedModalResponder m_responder;
};

inline std::shared_ptr<Korvel::App::ICustomizationManager> Customization()
{
    return std::make_shared<Korvel::App::CustomizationManager>("NoSuchCustomization.ini");
}

template <class Widget>
Widget* VisibleTopLevel()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<Widget*>(widget); found && found->isVisible())
            return found;
    return nullptr;
}

// The program's theme, so that windows look as in the program.
inline void ApplyProgramStyle(const QString& sourceDir)
{
    QFile sheet(sourceDir + "/resources/themes/DarkRv/style.qss");
    if (sheet.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

// Saves a picture of the window for a look by a person, when a folder for them is set.
inline void SaveScreenshot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    if (folder.isEmpty() || !window)
        return;
    QDir().mkpath(folder);
    window->grab().save(folder + "/" + name + ".png");
}

// A name a service gave, with markup that spreads over lines when read as rich text.
inline const QString MARKUP_NAME = QStringLiteral("<b>Ann</b><br>Example<br><img src=\"file:///etc/hostname\">");

// True when the label takes one line: markup in its text shows as typed, not as rich text.
inline bool ShowsOnOneLine(const QLabel& label)
{
    return label.sizeHint().height() < 2 * label.fontMetrics().height();
}
}
