// The launcher as the program runs it: the program's own container and module runner, on a
// private Xvfb with openbox.

#include "../LauncherTestSupport.h"

#include "Korvel/Rv/Module/Capturing/IModule.h"
#include "Korvel/Rv/Module/Launcher/Controller.h"
#include "Korvel/Rv/Module/Launcher/IModule.h"
#include "Korvel/Rv/Module/ModuleKey.h"
#include "Korvel/Rv/UI/SidebarSettings.h"
#include "ModuleRunner/ModuleRunner.h"
#include "Vistrel/IoCBuilder.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <glog/logging.h>

#include <mutex>

namespace
{
using namespace LauncherTesting;

// Keeps the warnings the program logs meanwhile.
class WarningCapture : public google::LogSink
{
public:
    // Registering comes last: glog may call send() as soon as the sink is added, and by then the
    // threshold, the mutex and the list are built. The default keeps warnings and worse; GLOG_INFO
    // lets every severity through.
    explicit WarningCapture(google::LogSeverity least = google::GLOG_WARNING) : m_least(least) { google::AddLogSink(this); }
    // glog holds only a raw pointer to the sink, so it is taken out here, before the members
    // send() uses are destroyed.
    ~WarningCapture() override { google::RemoveLogSink(this); }

    // Runs on whichever thread logs, hence the lock it shares with Lines().
    void send(google::LogSeverity severity, const char*, const char*, int, const struct ::tm*, const char* message,
              size_t length) override
    {
        if (severity < m_least)
            return;
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The message comes with a length and no promise of a closing null, so the length bounds
        // the read. fromUtf8 makes a copy that outlives glog's buffer.
        m_lines << QString::fromUtf8(message, static_cast<int>(length));
    }

    // Returns a copy taken under the lock, so a caller can walk it while other threads go on
    // logging.
    QStringList Lines()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    const google::LogSeverity m_least;
    std::mutex m_mutex;
    QStringList m_lines;
};

TEST(LauncherInProgram, TheProgramStartsWithTheSidebarAndRecordOpensTheConfiguringState)
{
    LauncherTesting::ApplyProgramStyleSheet();
    Rv::UI::SidebarSettings::ResetOneTimeRepair();
    // Declared before the container and the runner, so it is destroyed after them and still
    // catches what they log while being torn down.
    WarningCapture warnings;
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    // The onboarding tutorial runs modally on a first start; this run is not a first one.
    container->resolve<Rv::IApplicationSettingsManager>()->SetBool("Rv/Tutorial/onboarding_was_shown", true);
    Rv::ModuleRunner runner;
    runner.Configure(container);
    runner.RunModules(Rv::Module::Normal, {});

    auto* launcher = dynamic_cast<Rv::Module::Launcher::Controller*>(runner.GetModule<Rv::Module::Launcher::IModule>());
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(launcher->IsActivated());
    Rv::UI::Sidebar* sidebar = launcher->GetSidebar();
    ASSERT_TRUE(WaitUntilItTakesClicks(*sidebar));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::right() is the last column inside, hence the + 1. An available area of 1920x1080 at
    // the origin gives x = 1919 + 1 - 76 = 1844 and y = 540 - 150 = 390.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return sidebar->geometry() ==
                   QRect(area.right() + 1 - 76, area.top() + area.height() / 2 - 150, 76, 300);
        },
        WAIT_MS));
    auto* record = sidebar->findChild<QPushButton*>("recordButton");
    EXPECT_EQ(record->toolTip(), "Recording (Ctrl+Shift+F10)");

    // The recording module takes the request and shows its configuring state: the area
    // selector over the desktop, in place of the launcher.
    record->click();
    auto* recording = runner.GetModule<Rv::Module::Capturing::IModule>();
    ASSERT_NE(recording, nullptr);
    // Both halves must hold in the same look: the recording module is active and the launcher has
    // let go.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recording->IsActivated() && !launcher->IsActivated(); }, WAIT_MS));
    // Covering the screen's centre tells the selector from the sidebar, which stands at the right
    // edge.
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            const QWindowList windows = QGuiApplication::topLevelWindows();
            return std::any_of(windows.begin(), windows.end(), [](QWindow* window) {
                return window->isVisible() && window->flags().testFlag(Qt::WindowStaysOnTopHint)
                       && window->geometry().contains(QGuiApplication::primaryScreen()->geometry().center());
            });
        },
        WAIT_MS))
        << warnings.Lines().join("\n").toStdString();
}

TEST(LauncherInProgram, EachResolutionMakesANewControllerWithItsOwnSidebarAndActions)
{
    LauncherTesting::ApplyProgramStyleSheet();
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    const std::string key = Rv::Module::ModuleKey<Rv::Module::Launcher::IModule>();
    // The key is the interface's mangled name as GCC and Clang spell it, each part preceded by its
    // length (6Korvel, 8Launcher). Renaming or moving the interface changes it.
    ASSERT_EQ(key, "N6Korvel2Rv6Module8Launcher7IModuleE");
    // Both pointers stay held to the end, so the second controller cannot reuse the first one's
    // address and the comparisons mean something.
    const auto first = std::dynamic_pointer_cast<Rv::Module::Launcher::Controller>(
        container->resolveNamed<Rv::Module::IModule>(key));
    const auto second = std::dynamic_pointer_cast<Rv::Module::Launcher::Controller>(
        container->resolveNamed<Rv::Module::IModule>(key));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first->GetSidebar(), second->GetSidebar());
    // value(0) gives null for an empty list, so two sidebars without actions would compare equal
    // and fail here too.
    EXPECT_NE(first->GetSidebar()->actions().value(0), second->GetSidebar()->actions().value(0))
        << "each has its own actions controller";
}

// The feedback service takes the request from the sidebar; its log names the request by its tag,
// never by what the user wrote.
TEST(LauncherInProgram, AFeatureRequestIsLoggedByItsTagNeverByItsText)
{
    WarningCapture warnings(google::GLOG_INFO);
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    container->resolve<Rv::Service::Feedback::IFeedbackController>()->SendFeatureRequest(
        "my secret wish", "RequestFeatureFromSidebar");
    // Read without waiting: the line must be logged before SendFeatureRequest returns.
    const QStringList logged = warnings.Lines();
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const QString& line) {
        return line.contains("RequestFeatureFromSidebar");
    })) << logged.join("\n").toStdString();
    // The check above proves that the request's line was captured, so this one cannot pass merely
    // on an empty log.
    EXPECT_FALSE(logged.join("\n").contains("secret"));
}
}
