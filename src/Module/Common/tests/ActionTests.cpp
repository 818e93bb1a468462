/*
 * Checks which action ids the common module accepts and what each accepted one sets off: a link, a
 * dialog, or windows hidden and shown. Most tests call the module from the fixture and read the
 * effect from recorders or from window state. The last one builds its own container and goes
 * through the module runner instead.
 */
#include "CommonModuleFixture.h"

#include "Korvel/App/ILinksManager.h"
#include "Korvel/Rv/Module/Common/IModule.h"
#include "Korvel/Rv/Module/ModuleKey.h"
#include "Korvel/Util/AppVisibility.h"
#include "Korvel/Util/ModalResponder.h"
#include "ModuleRunner/ModuleRunner.h"
#include "Native/Testing/TestWindowProcess.h"

#include <QWidget>

namespace
{
using namespace CommonModuleTesting;

class ProcessAction : public CommonModuleFixture
{
};

TEST_F(ProcessAction, LinkActionsOpenTheCustomizationsAddresses)
{
    const auto links = container->resolve<App::ILinksManager>();
    const std::pair<const char*, URLKeys> table[] = {
        {"ActionHelp", URLKeys::HELP_URL_menu},
        {"ActionFaq", URLKeys::FAQ_URL_menu},
        {"ActionContactSupport", URLKeys::CONTACT_SUPPORT_menu},
        {"ActionKorvelFacebook", URLKeys::FACEBOOK_URL_socialtab},
        {"ActionKorvelInstagram", URLKeys::INSTAGRAM_URL_socialtab},
        {"ActionKorvelYouTube", URLKeys::YOU_TUBE_URL_socialtab},
        {"ActionKorvelVK", URLKeys::VKONTAKTE_URL_socialtab},
        {"ActionKorvelOdnoklassniki", URLKeys::ODNOKLASSNIKI_URL_socialtab},
        {"ActionDorozurazodeHelp", URLKeys::HELP_DOROZURAZODE_URL_menu},
        {"ActionGetMoreKorvelSoftware", URLKeys::GET_MORE_SOFTWARE_URL_menu},
    };
    for (const auto& [action, id] : table)
    {
        SCOPED_TRACE(action);
        // Emptied each round, so that the comparison below sees just the links opened by this
        // action.
        urls.opened.clear();
        const QString expected = links->GetLink(id);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_TRUE(module->ProcessAction(action));
        // The link goes through QUrl first, so it is compared in the form QUrl writes rather than
        // as the raw string.
        EXPECT_EQ(urls.opened, QStringList{QUrl(expected).toString()});
    }
}

TEST_F(ProcessAction, DialogAndFeedbackActionsReachTheirWindows)
{
    QStringList asked;
    {
        // The inner block limits the responder to the about box; the actions after it run without
        // it. `asked` is captured by reference and has to outlive the block.
        Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) {
            asked << request.kind;
            return Util::ModalAnswer::Button(QDialog::Accepted);
        });
        EXPECT_TRUE(module->ProcessAction("ActionAbout"));
    }
    EXPECT_EQ(asked, QStringList{"AboutBox"});

    EXPECT_TRUE(module->ProcessAction("ActionFeedback"));
    EXPECT_EQ(feedback->calls, QStringList{"ExecFeedbackDialog locked=0 trayBlocks=0"});

    // Set inside the callback, because the expectation on the action alone would not prove that a
    // dialog reached it.
    bool shown = false;
    WithSettingsDialog([&] { EXPECT_TRUE(module->ProcessAction("ActionPreferences")); },
                       [&](Rv::UI::SettingsDialog* dialog) {
                           shown = true;
                           dialog->reject();
                       });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(module->ProcessAction("ActionShowStylesheetEditor"));
}

// Ids match exactly: another case, a space before or after and the empty string are all refused,
// and a refused id leaves both recorders empty.
TEST_F(ProcessAction, IdsOutsideTheTableAreRefused)
{
    for (const char* id : {"ActionQuit", "ActionShowActiveWindow", "MenuLanguage", "", "actionabout", " ActionAbout",
                           "ActionAbout ", "ACTIONABOUT"})
        EXPECT_FALSE(module->ProcessAction(id)) << id;
    EXPECT_TRUE(urls.opened.isEmpty());
    EXPECT_TRUE(feedback->calls.isEmpty());
}

TEST_F(ProcessAction, HideItselfHidesOurWindows)
{
    QWidget window;
    window.setWindowTitle("ours");
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, WAIT_MS));
    EXPECT_TRUE(module->ProcessAction("ActionHideItself"));
    EXPECT_FALSE(window.isVisible());
    // Brings the window back, which shows that the action hid it and did not destroy or
    // permanently close it.
    Util::unhide();
    EXPECT_TRUE(window.isVisible());
}

// The other window belongs to a separate process, so the window system sees it as another client.
// WmState gives 1 for a normal window and 3 for an iconified one.
TEST_F(ProcessAction, HideOthersIconifiesAnotherClientsWindowButNotOurs)
{
    Native::Testing::TestWindowProcess other({"--name", "Other", "--geometry", "200x150+300+300"});
    ASSERT_TRUE(other.Ready());
    QWidget ours;
    ours.setWindowTitle("ours");
    ours.resize(200, 100);
    ours.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ours, WAIT_MS));
    const auto oursId = static_cast<xcb_window_t>(ours.winId());
    // Both are managed (normal state) before the action.
    ASSERT_TRUE(QTest::qWaitFor([&] { return WmState(other.Window()) == 1 && WmState(oursId) == 1; }, WAIT_MS));

    EXPECT_TRUE(module->ProcessAction("ActionHideOthers"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return WmState(other.Window()) == 3; }, WAIT_MS));
    // That something does not happen can't be awaited as a condition, so the window manager gets
    // 200 ms in which our window could still change state.
    QTest::qWait(200);
    EXPECT_EQ(WmState(oursId), 1);
    EXPECT_TRUE(ours.isVisible());
}

// The program's module runner takes the module of the container by its registration name and
// passes actions on to it.
TEST(CommonModuleRegistration, TheRunnerTakesItByNameAndPassesActions)
{
    ASSERT_TRUE(QTest::qWaitFor(WindowManagerRuns, WAIT_MS));
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    // The name is the type name in the Itanium C++ ABI, where each part follows its length:
    // 6Korvel, 2Rv, 6Module, 6Common, 7IModule, between N and E. Moving or renaming the interface
    // changes what ModuleKey gives, and the check below then fails.
    auto named = container->resolveNamed<Rv::Module::IModule>("N6Korvel2Rv6Module6Common7IModuleE");
    ASSERT_NE(named, nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<Common::IModule>(named), nullptr);
    EXPECT_EQ(Rv::Module::ModuleKey<Common::IModule>(), "N6Korvel2Rv6Module6Common7IModuleE");
    // Drops the test's own reference before the runner takes the module from the container.
    named.reset();

    Rv::ModuleRunner runner;
    runner.Configure(container);
    auto* module = runner.GetModule<Common::IModule>();
    ASSERT_NE(module, nullptr);
    EXPECT_FALSE(module->IsActivated());
    module->Activate();
    EXPECT_TRUE(module->IsActivated());
    EXPECT_TRUE(module->CanQuit());
    module->Deactivate();
    EXPECT_FALSE(module->IsActivated());

    UrlRecorder urls;
    // Sends https links to the recorder instead of the desktop's browser. The handler is
    // registered for the whole process, so it is removed again below.
    QDesktopServices::setUrlHandler("https", &urls, "open");
    EXPECT_TRUE(runner.ProcessAction("ActionHelp"));
    EXPECT_FALSE(runner.ProcessAction("ActionQuit"));
    QDesktopServices::unsetUrlHandler("https");
    // One link for two actions: ActionHelp opened it, and the refused ActionQuit added none.
    EXPECT_EQ(urls.opened.size(), 1);
}
}
