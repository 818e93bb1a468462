#include "CommonModuleFixture.h"

#include "Korvel/App/OpenglSwitch.h"
#include "Korvel/Rv/Module/Common/UpdateManagerEventHandler.h"
#include "Korvel/Util/ModalResponder.h"
#include "SettingsController/ISettingsWatcher.h"
#include "SettingsController/SettingsController.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <Hypodermic/ContainerBuilder.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace
{
using namespace CommonModuleTesting;

class CommonModuleFaults : public CommonModuleFixture
{
protected:
    // One settings run that records `edit` and ends with OK; returns the modal requests seen.
    QStringList RunWithOk(const std::function<void()>& edit)
    {
        QStringList asked;
        Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) {
            asked << request.kind;
            return Util::ModalAnswer::Button(QMessageBox::No);
        });
        WithSettingsDialog([&] { module->ShowSettingsDialog(Rv::UI::KeepCurrent); },
                           [&](Rv::UI::SettingsDialog* dialog) {
                               edit();
                               dialog->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok)->click();
                           });
        return asked;
    }
};

// The OpenGL switch is offered after the run that asked for it, not after every later OK while
// the request waits for the next start.
TEST_F(CommonModuleFaults, TheOpenglSwitchIsOfferedOnlyAfterTheRunThatChangedIt)
{
    const bool software = App::OpenglSwitchHelper::currentImplementation() != App::OpenglSoftware;
    const auto watcher = [this] { return container->resolve<Rv::ISettingsWatcher>(); };
    EXPECT_EQ(RunWithOk([&] { watcher()->OnSoftwareOpenglChanged(software); }), QStringList{"OpenglSwitch"});
    EXPECT_NE(App::OpenglSwitchHelper::requestedImplementation(), App::OpenglNone);
    EXPECT_EQ(RunWithOk([] {}), QStringList{});
    // Requesting the current implementation withdraws the request.
    App::OpenglSwitchHelper::requestImplementationSwitch(App::OpenglSwitchHelper::currentImplementation());
    EXPECT_EQ(App::OpenglSwitchHelper::requestedImplementation(), App::OpenglNone);
}

// A dialog that cannot be built is reported to the user; the call returns normally and the
// tray is unblocked again.
TEST_F(CommonModuleFaults, AFactoryFailureIsToldAndLeavesNothingBlocked)
{
    const auto broken = std::make_shared<Common::Module>(
        std::make_shared<Common::Factory>(Hypodermic::ContainerBuilder().build()),
        container->resolve<ExternalStimulus::IGateway>(), hotkeyGuard, container->resolve<App::ILinksOpener>(),
        container->resolve<Rv::UI::ParentProvider>(), container->resolve<Rv::Tracking::IStatisticsManager>(),
        trayBlocker, feedback);
    QStringList texts;
    Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) {
        texts << request.text;
        return Util::ModalAnswer::Button(QMessageBox::Ok);
    });
    EXPECT_NO_THROW(broken->ShowSettingsDialog(Rv::UI::Files));
    EXPECT_EQ(texts, QStringList{"The settings could not be shown."});
    EXPECT_EQ(trayBlocker->GetBlockCount(), 0);
    EXPECT_FALSE(hotkeyGuard->IsLocked());
}

// The application's statistics, except that watching the next dialog fails once.
class StatisticsFailingOnce final : public Rv::Tracking::IStatisticsManager
{
public:
    explicit StatisticsFailingOnce(std::shared_ptr<Rv::Tracking::IStatisticsManager> statistics)
        : m_statistics(std::move(statistics))
    {
    }

    void AttachAllTopLevelWindows() override { m_statistics->AttachAllTopLevelWindows(); }
    void AttachQObject(QObject* object) override
    {
        if (std::exchange(m_fail, false))
            throw std::runtime_error("the statistics cannot watch the dialog");
        m_statistics->AttachQObject(object);
    }
    void AttachQObject(QObject* object, QObject* context) override { m_statistics->AttachQObject(object, context); }
    void AttachInstances() override { m_statistics->AttachInstances(); }

private:
    std::shared_ptr<Rv::Tracking::IStatisticsManager> m_statistics;
    bool m_fail = true;
};

// A run that fails once its dialog is made is told, drops the changes it had pending and its
// dialog, and the next request runs a dialog of its own instead of raising the dead one.
TEST_F(CommonModuleFaults, ARunThatFailsDropsItsChangesAndItsDialog)
{
    const auto factory = container->resolve<Common::Factory>();
    const auto failing = std::make_shared<Common::Module>(
        factory, container->resolve<ExternalStimulus::IGateway>(), hotkeyGuard, container->resolve<App::ILinksOpener>(),
        container->resolve<Rv::UI::ParentProvider>(),
        std::make_shared<StatisticsFailingOnce>(container->resolve<Rv::Tracking::IStatisticsManager>()), trayBlocker,
        feedback);
    const auto watcher = container->resolve<Rv::ISettingsWatcher>();
    QStringList texts;
    Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) {
        texts << request.text;
        return Util::ModalAnswer::Button(QMessageBox::Ok);
    });
    watcher->OnSoftwareOpenglChanged(App::OpenglSwitchHelper::currentImplementation() != App::OpenglSoftware);
    ASSERT_FALSE(factory->GetSettingsController()->GetPendingKeys().empty());

    EXPECT_NO_THROW(failing->ShowSettingsDialog(Rv::UI::Files));
    EXPECT_EQ(texts, QStringList{"The settings could not be shown."});
    EXPECT_TRUE(factory->GetSettingsController()->GetPendingKeys().empty()) << "the failed run's changes stay";
    EXPECT_EQ(trayBlocker->GetBlockCount(), 0);
    EXPECT_FALSE(hotkeyGuard->IsLocked());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList widgets = QApplication::allWidgets();
    EXPECT_TRUE(std::none_of(widgets.begin(), widgets.end(), [](QWidget* widget) {
        return qobject_cast<Rv::UI::SettingsDialog*>(widget);
    })) << "the failed run's dialog stays";

    WithSettingsDialog([&] { failing->ShowSettingsDialog(Rv::UI::KeepCurrent); },
                       [](Rv::UI::SettingsDialog* dialog) {
                           dialog->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Cancel)->click();
                       });
}

// Two windows of update checks in a row without AfterShowEvent between them: one hotkey lock,
// one tray block, both given back by the next AfterShowEvent.
TEST_F(CommonModuleFaults, TheUpdateObserverHoldsAtMostOneLockAndOneBlock)
{
    Common::UpdateManagerEventHandler observer(trayBlocker, hotkeyGuard);
    observer.BeforeShowEvent();
    observer.BeforeShowEvent();
    EXPECT_EQ(trayBlocker->GetBlockCount(), 1);
    EXPECT_TRUE(hotkeyGuard->IsLocked());
    observer.AfterShowEvent();
    EXPECT_EQ(trayBlocker->GetBlockCount(), 0);
    EXPECT_FALSE(hotkeyGuard->IsLocked());
    observer.AfterShowEvent();
    EXPECT_FALSE(hotkeyGuard->IsLocked());

    {
        Common::UpdateManagerEventHandler destroyedWhileShown(trayBlocker, hotkeyGuard);
        destroyedWhileShown.BeforeShowEvent();
    }
    EXPECT_EQ(trayBlocker->GetBlockCount(), 0);
    EXPECT_FALSE(hotkeyGuard->IsLocked());
}
}
