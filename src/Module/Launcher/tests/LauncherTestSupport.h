#pragma once

// Doubles and a fixture for the launcher: a settings store of its own per test, the program's
// style sheet, a handler and services that record what they are asked.

#include "ActionsController/ActionsController.h"
#include "AudioComponentInstallHelper/AudioComponentInstallHelper.h"
#include "Feedback/IFeedbackController.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/AbstractHandler.h"
#include "Korvel/Rv/Module/Launcher/IHandler.h"
#include "Korvel/Rv/Module/Launcher/LauncherActions.h"
#include "RvUiMenu/CommonActions.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/UI/Sidebar.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "Korvel/Util/AutoMask.h"
#include "Tutorial/ITutorialManager.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace LauncherTesting
{
using namespace Korvel;

// Upper limit in milliseconds for the polling waits. qWaitFor returns as soon as its condition
// holds, so the full time is spent only when a test is about to fail.
constexpr int WAIT_MS = 5000;

// The program's theme, which gives the sidebar its sizes.
inline void ApplyProgramStyleSheet()
{
    QFile file(QStringLiteral(":/themes/DarkRv/style.qss"));
    // ASSERT leaves only this function, which must therefore return void. A fatal failure during
    // SetUp makes GoogleTest skip the test body, so no test measures an unstyled sidebar.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
}

class NoStatistics : public Rv::Tracking::IStatisticsManager
{
public:
    void AttachAllTopLevelWindows() override {}
    void AttachQObject(QObject*) override {}
    void AttachQObject(QObject*, QObject*) override {}
    void AttachInstances() override {}
};

// Every request, in order, by name.
class RecordingHandler : public Rv::Module::Launcher::IHandler, public Rv::Module::AbstractHandler
{
public:
    void CloseRequest() override { requests << "CloseRequest"; }
    void CaptureRequest() override { requests << "CaptureRequest"; }
    void EditorRequest() override { requests << "EditorRequest"; }
    void ScreenshotRequest() override { requests << "ScreenshotRequest"; }
    void ShowSettingsDialogPage(SettingsDialogPage page) override
    {
        // The page is part of the text, so requests for different pages can be told apart in the
        // list.
        requests << QStringLiteral("ShowSettingsDialogPage(%1)").arg(page);
    }
    void ProcessAction(const std::string& id) override
    {
        requests << QStringLiteral("ProcessAction(%1)").arg(QString::fromStdString(id));
    }

    QStringList requests;
};

class RecordingFeedback : public Rv::Service::Feedback::IFeedbackController
{
public:
    void ShouldShowFeedbackDialog() override {}
    void ExecFeedbackDialog() override {}
    // Tag and text are joined into one string, tag first: text "b" with tag "a" is kept as "a:b".
    void SendFeatureRequest(const QString& text, const QString& tag) override { sent << (tag + ":" + text); }

    QStringList sent;
};

class RecordingTutorials : public Rv::Service::Tutorial::ITutorialManager
{
public:
    void RegisterEventHandler(Rv::Service::Tutorial::ITutorialObserver*) override {}
    void UnregisterEventHandler(Rv::Service::Tutorial::ITutorialObserver*) override {}
    bool IsAvailable(TutorialType) const override { return true; }
    // Answers from the list that Show fills, so a tutorial counts as shown from its first Show
    // onwards, within the life of this object.
    bool WasShownEarlier(TutorialType type) const override { return shown.contains(type); }
    // The callback is dropped, not run: a test that depends on what follows a tutorial has to
    // trigger that itself.
    void Show(TutorialType type, const std::function<void()>&) override { shown << type; }
    void Hide(TutorialType) override {}

    QList<TutorialType> shown;
};

class RecordingStimulus : public Rv::IExternalStimulusHandler
{
public:
    void BlockActions() override {}
    void BlockSelectionActions() override {}
    void BlockDialogActions() override {}
    void UnblockActions() override {}
    void UnblockSelectionActions() override {}
    void UnblockDialogActions() override {}
    void ExecActions() override {}
    // The one call that is counted; the other Exec, Block and Unblock calls leave no trace.
    void ExecSelectionActions() override { ++runs; }
    void ExecDialogActions() override {}
    void OnModuleDeactivating() override {}
    void RegisterActionHandler(const void*, ActionHandler) override {}
    void UnregisterActionHandler(const void*) override {}
    // The caller gets a real guard object, but the function inside it is empty.
    Core::ScopedFunctionCall CreateQuitGuard() override { return Core::ScopedFunctionCall([] {}); }
    void OnApplicationQuit() override {}

    int runs = 0;
};

// Plays a machine without audio capture: each query and each attempt to install or start answers
// false, and CreateReader gives a null pointer, so a caller has to manage without a reader.
class NoAudioProvider : public Rv::IAudioProvider
{
public:
    bool IsInstallable() const override { return false; }
    bool IsInstalled() const override { return false; }
    bool CanInstall() const override { return false; }
    bool Install() override { return false; }
    bool CanUninstall() const override { return false; }
    bool Uninstall() override { return false; }
    bool CanGrab() override { return false; }
    bool IsGrabbing() const override { return false; }
    bool Start() override { return false; }
    void Stop() override {}
    std::shared_ptr<AudIO::IAudioReader> CreateReader(AudIO::AudioQuality,
                                                      const std::shared_ptr<const Time::IChronometer>&) override
    {
        return nullptr;
    }
};

// A store of its own and the program's theme.
class LauncherFixture : public testing::Test
{
protected:
    void SetUp() override { ApplyProgramStyleSheet(); }

    void TearDown() override
    {
        // processEvents alone does not carry out deleteLater() when no event loop is running, so
        // deferred deletions are sent explicitly; the null receiver means those of all objects.
        // This happens while stores and statistics still exist, since fixture members are
        // destroyed after TearDown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    std::shared_ptr<Rv::UI::ActionsController::ActionsController> MakeActions() const
    {
        auto actions = std::make_shared<Rv::UI::ActionsController::ActionsController>(stores.customization, statistics);
        // Both lists are needed: the tests look up actions from the common set and from the
        // launcher's own in this one controller.
        actions->CreateActions(Rv::UI::Action::GetCommonActionParameters() +
                               Rv::Module::Launcher::Action::GetLauncherActionParameters());
        return actions;
    }

    std::unique_ptr<Rv::UI::Sidebar> MakeSidebar(const std::shared_ptr<Rv::UI::ActionsController::ActionsController>& actions)
    {
        return std::make_unique<Rv::UI::Sidebar>(actions, stores.application, stores.customization);
    }

    // GoogleTest constructs a new fixture object for each test, so nothing written here carries
    // over to the next one.
    Testing::SettingsStores stores;
    std::shared_ptr<NoStatistics> statistics = std::make_shared<NoStatistics>();
};

// Shown and taking clicks: without a compositing manager the window's shape follows its painted
// pixels, which the record button's icon is part of.
inline bool WaitUntilItTakesClicks(Rv::UI::Sidebar& sidebar)
{
    if (!QTest::qWaitForWindowExposed(&sidebar))
        return false;
    const QWidget* record = sidebar.findChild<QWidget*>("recordButton");
    return QTest::qWaitFor(
        [&] {
            // Looked up again at each poll, so a helper or a shape that appears only after the
            // window is exposed is still noticed.
            const auto* helper = Korvel::Util::AutoMaskHelper::Find(&sidebar);
            // Without a helper, or with one that is not masking, the window has no cut-out shape
            // to wait for. Otherwise the centre of the record button, translated to sidebar
            // coordinates, must lie inside the applied shape.
            return !helper || !helper->IsMasking() ||
                   helper->AppliedShape().contains(record->mapTo(&sidebar, record->rect().center()));
        },
        WAIT_MS);
}

// Sends a mouse event with global position `global` to `target`, as the window system would.
inline void SendMouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    // The local position is worked out from the global one at the moment of sending. During a drag
    // the panel moves between events, so callers give global points and need not track the button.
    // `button` is the one that changed and `buttons` those held after the event: a left release
    // passes LeftButton and NoButton.
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    // sendEvent delivers synchronously, so the event can live on the stack and its effects can be
    // checked on return.
    QApplication::sendEvent(target, &event);
}
}
