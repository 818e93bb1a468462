// The launcher's actions, menus and factory.

#include "LauncherTestSupport.h"

#include "Korvel/Rv/CapturePreset/CallbackPreset.h"
#include "Korvel/Rv/CapturePreset/Storage.h"
#include "Korvel/Rv/CapturePresetId.h"
#include "Korvel/Rv/Module/Launcher/Factory.h"
#include "Korvel/Rv/Module/Launcher/LauncherMenus.h"
#include "Korvel/Testing/Settings/FakeLookAndFeel.h"
#include "UiCapturePreset/PresetQAction.h"

#include <QMenu>
#include <QSet>

namespace
{
using namespace LauncherTesting;
namespace Launcher = Rv::Module::Launcher;

// Flattens a menu into comparable names in display order. A separator becomes "-", and a submenu
// is named after its QMenu rather than the action that opens it. Submenus are not descended into.
QStringList Entries(const QMenu* menu)
{
    QStringList entries;
    for (QAction* action : menu->actions())
        entries << (action->isSeparator() ? QString("-") : action->menu() ? action->menu()->objectName()
                                                                           : action->objectName());
    return entries;
}

class LauncherMenusTest : public LauncherFixture
{
protected:
    // Builds a new factory at each call from the fixture's stores and statistics. The factory and
    // its ProductSettings get the same look-and-feel object, so the two cannot disagree about the
    // theme.
    std::shared_ptr<Launcher::Factory> MakeFactory()
    {
        const auto lookAndFeel = std::make_shared<Testing::FakeLookAndFeel>();
        return std::make_shared<Launcher::Factory>(
            stores.customization, lookAndFeel,
            std::make_shared<Rv::ProductSettings>(stores.application, stores.product, lookAndFeel), statistics,
            stores.application);
    }
};

TEST_F(LauncherMenusTest, TheFactoryHasEveryActionOnceAndMakesNewMenusOnTheSameController)
{
    const auto factory = MakeFactory();
    const auto controller = factory->GetActionController();
    EXPECT_EQ(controller.get(), factory->GetActionController().get());
    QSet<QString> ids;
    // Walks the same two parameter lists that the fixture's MakeActions uses, so an action added
    // to either list is covered here without touching the test.
    for (const auto& context : Rv::UI::Action::GetCommonActionParameters() + Launcher::Action::GetLauncherActionParameters())
    {
        QAction* action = controller->GetActionById(context.id);
        ASSERT_NE(action, nullptr) << context.id.toStdString();
        ids.insert(context.id);
        // findChildren searches the whole object tree by object name, so a second action made
        // under the same id would give 2 even though GetActionById still finds one.
        EXPECT_EQ(controller->findChildren<QAction*>(context.id).size(), 1) << context.id.toStdString();
    }
    EXPECT_TRUE(controller->GetActionById("ActionSchedulerPreferences")->isVisible());
    EXPECT_EQ(controller->GetActionById("ActionOpenLibraryFiles")->text(), "Preview Recorded Videos");

    const auto first = factory->GetMenuBar();
    const auto second = factory->GetMenuBar();
    // Two calls must give two separate menu bars, while both point at one controller; with a
    // controller each, a state change on an action would reach one bar only.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->GetActionController(), second->GetActionController());
}

TEST_F(LauncherMenusTest, CaptureMenuListsTheScreenshotFirstAndTheDockMenuTheRecordingFirst)
{
    const auto factory = MakeFactory();
    const auto menuBar = factory->GetMenuBar();
    const auto dock = factory->GetDockMenu();
    QMenu* capture = nullptr;
    for (QMenu* menu : menuBar->GetMenuData())
        if (menu->objectName() == "menuCapture")
            capture = menu;
    // The pointer stays null when no menu has that object name, so the test has to stop here
    // before title() is called on it.
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->title(), "Capture");
    EXPECT_EQ(Entries(capture), QStringList({"ActionTakeScreenshotFromLauncher", "ActionStartRecordFromLauncher",
                                             "ActionOpenLibraryFiles", "-", "ActionSchedulerPreferences"}));
    EXPECT_EQ(Entries(dock->GetMenuData()),
              QStringList({"ActionStartRecordFromLauncher", "ActionTakeScreenshotFromLauncher"}));
}

TEST_F(LauncherMenusTest, TrayPresetsStayOutOfTheMenuAndGoOnlyToTheLatestCallback)
{
    const auto factory = MakeFactory();
    const auto tray = factory->GetTrayMenu();
    // Taken before any preset is loaded, as the reference for the comparison after loading.
    const QStringList withoutPresets = Entries(tray->GetMenuData());

    Rv::CapturePreset::Storage storage;
    int activations = 0;
    storage.Add(std::make_shared<Rv::CapturePreset::CallbackPreset>(
        "FullscreenCapture", Rv::CapturePreset::PresetTexts{}, [&] { ++activations; }, "Capture"));
    const auto hotkeys = std::make_shared<Rv::HotkeySettings>(stores.application);
    tray->LoadPresets(storage, hotkeys);
    // The second load is deliberate: a rebuild that kept the first load's entries would show up in
    // the two checks that follow.
    tray->LoadPresets(storage, hotkeys);
    EXPECT_EQ(Entries(tray->GetMenuData()), withoutPresets) << "rebuilt without duplicates or preset entries";
    // An exact count, since leftovers of the first load would raise it above 2. It is fatal
    // because first() below must not be called on an empty list.
    ASSERT_EQ(tray->GetMenuVideo().size(), 2);

    QStringList calls;
    tray->SetPresetActivateCallback([&](Rv::CapturePreset::PresetQAction*) { calls << "old"; });
    // Setting a callback replaces the earlier one. If both were kept, calls would also contain
    // "old" and the comparison below would fail.
    tray->SetPresetActivateCallback([&](Rv::CapturePreset::PresetQAction* action) {
        calls << QString::fromStdString(action->GetPreset()->GetId());
    });
    tray->GetMenuVideo().first()->trigger();
    // The id joins the last and the first constructor argument with a hyphen: "Capture" and
    // "FullscreenCapture" give "Capture-FullscreenCapture".
    EXPECT_EQ(calls, QStringList{"Capture-FullscreenCapture"});
    EXPECT_EQ(activations, 0) << "the preset action leaves the activation to the callback";
}
}
