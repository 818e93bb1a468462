/*
 * Compares the capture module's action table, and the menus built from it, with fixed lists of ids
 * and texts. The actions live in the rig's controller and are shared by the menus, so a test
 * changes an action there and then looks at what the menu shows. Menu bar and dock menu treat
 * hidden actions differently, and the tests pin down both behaviours.
 */
#include "ModuleActionsRig.h"

#include "Menus/CapturingMenus.h"
#include "Menus/ConfiguringMenus.h"

#include "Korvel/Testing/Settings/SettingsBundle.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace Action = Korvel::Rv::Module::Capturing::UI::Action;
using namespace Korvel::Rv::Module::Capturing::UI;
using Korvel::Testing::EntryIds;
using Korvel::Testing::EntryTexts;
using Korvel::Testing::ModuleActionsRig;

namespace
{
// Order matters: position i here belongs to position i in the list of texts, and the tests walk
// both with one index. A new action needs an entry at the same place in both lists and a new count
// in the table test.
const QStringList TABLE_IDS = {
    "ActionStartRecordFromCapturing", "ActionTrayStartRecordFromCapturing",   "ActionStopRecord",
    "ActionTrayStopRecord",           "ActionPauseRecord",                    "ActionTrayPauseRecord",
    "ActionResumeRecord",             "ActionTrayResumeRecord",               "ActionTakeScreenshotFromCapturing",
    "ActionTrayTakeScreenshotFromCapturing", "ActionOpenLibraryFiles",       "ActionSelectCaptureArea",
    "ActionRecordHotkeys",            "ActionRecordKeystrokes",               "ActionShowCursor",
    "ActionHighlightClicks",          "ActionUseMouseClickSound",             "ActionEffectsPreferences",
    "ActionHighlightCursor",          "ActionBackToLauncher"};
// The tray variants carry the same text as their counterparts, so a text alone does not identify
// an action; the ids do.
const QStringList TABLE_TEXTS = {
    "Start record",     "Start record",     "Stop Recording",        "Stop Recording",   "Pause",
    "Pause",            "Resume",           "Resume",                "Take screenshot",  "Take screenshot",
    "Open Library Files", "Select Capture Area", "Hotkeys only",     "All keystrokes",   "Show Cursor",
    "Highlight Clicks", "Use Mouse Click Sound", "Effects Preferences...", "Highlight Cursor", "Back To Launcher"};

TEST(CaptureModuleActions, TableInOrderWithoutShortcuts)
{
    const auto first = Action::GetCaptureModuleActionParameters();
    // Stops here on a wrong count, before the longer comparison of the lists.
    ASSERT_EQ(first.size(), 20);
    QStringList ids, texts;
    for (const auto& context : first)
    {
        ids << context.id;
        texts << context.text();
        EXPECT_TRUE(context.shortcut.isEmpty()) << context.id.toStdString();
    }
    EXPECT_EQ(ids, TABLE_IDS);
    EXPECT_EQ(texts, TABLE_TEXTS);

    auto second = Action::GetCaptureModuleActionParameters();
    // Changes only the list held by this test; a table shared between calls would show "Changed"
    // in the next one.
    second[0].id = "Changed";
    EXPECT_EQ(Action::GetCaptureModuleActionParameters()[0].id, TABLE_IDS[0]) << "each call builds new values";
}

TEST(CaptureModuleActions, ControllerActionsFollowTheLanguage)
{
    ModuleActionsRig rig;
    for (int i = 0; i < TABLE_IDS.size(); ++i)
    {
        QAction* action = rig.Get(TABLE_IDS[i]);
        ASSERT_NE(action, nullptr) << TABLE_IDS[i].toStdString();
        EXPECT_EQ(action->text(), TABLE_TEXTS[i]);
        EXPECT_TRUE(action->shortcut().isEmpty());
    }

    // Handles just the translation context named here, so a text that was looked up under another
    // context would come back without the prefix and fail.
    Korvel::Testing::PrefixTranslator german("CapturingModuleMenu", "DE ");
    QCoreApplication::installTranslator(&german);
    // Delivers the posted language events at once, as no event loop is running; without this the
    // actions could still have their old texts in the loop below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    for (int i = 0; i < TABLE_IDS.size(); ++i)
        EXPECT_EQ(rig.Get(TABLE_IDS[i])->text(), "DE " + TABLE_TEXTS[i]);

    // The translator lives on the stack and has to be out of the application before it is
    // destroyed. Removing it also shows that the texts return to the source language and do not
    // keep the prefix.
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(rig.Get(Action::ACTION_BACK_TO_LAUNCHER)->text(), "Back To Launcher");
}

class ModuleMenus : public testing::Test
{
protected:
    ModuleActionsRig rig;
    Korvel::Testing::SettingsStores stores;
    Korvel::Testing::SettingsBundle settings{stores};
};

TEST_F(ModuleMenus, MenuBarsContributeTheirCaptureMenu)
{
    CapturingMenuBar capturing(rig.controller, settings.product, settings.lookAndFeel, rig.customization);
    ConfiguringMenuBar configuring(rig.controller, settings.product, settings.lookAndFeel, rig.customization);

    // The menu bar's own capture menu is expected at the end of its menus, whatever comes before
    // it.
    const QMenu* capture = capturing.GetMenuData().last();
    EXPECT_EQ(capture->objectName(), "menuCapture");
    EXPECT_EQ(capture->title(), "Capture");
    EXPECT_EQ(EntryIds(capture), QStringList({"ActionStopRecord", "ActionPauseRecord", "ActionResumeRecord",
                                              "ActionTakeScreenshotFromCapturing"}));

    const QMenu* configure = configuring.GetMenuData().last();
    EXPECT_EQ(configure->objectName(), "menuCapture");
    EXPECT_EQ(configure->title(), "Capture");
    EXPECT_EQ(EntryIds(configure), QStringList({"ActionStartRecordFromCapturing"}));

    rig.Get(Action::ACTION_RESUME_RECORD)->setVisible(false);
    // Four entries as before, although Resume is now invisible; the dock menu below drops such an
    // entry instead.
    EXPECT_EQ(EntryIds(capture).size(), 4) << "the menu bar keeps hidden actions in place";
}

TEST_F(ModuleMenus, CapturingDockMenuShowsTheVisibleOfPauseAndResume)
{
    CapturingDockMenu dock(rig.controller);
    const QMenu* menu = dock.GetMenuData();
    EXPECT_EQ(EntryIds(menu), QStringList({"ActionStopRecord", "ActionPauseRecord", "ActionResumeRecord"}));

    // Plays the role of a recording that switches between running and paused. The menu was built
    // earlier and is not fetched again, so it has to follow the actions by itself.
    const auto setVisible = [&](const QString& id, bool visible) { rig.Get(id)->setVisible(visible); };
    setVisible(Action::ACTION_RESUME_RECORD, false);  // the recording starts
    EXPECT_EQ(EntryTexts(menu), QStringList({"Stop Recording", "Pause"}));
    setVisible(Action::ACTION_PAUSE_RECORD, false);  // paused
    // Between this line and the one before, neither Pause nor Resume is visible, and on resuming
    // both are for a moment; the menu has to come out right after each such step.
    setVisible(Action::ACTION_RESUME_RECORD, true);
    EXPECT_EQ(EntryTexts(menu), QStringList({"Stop Recording", "Resume"}));
    setVisible(Action::ACTION_PAUSE_RECORD, true);  // resumed
    setVisible(Action::ACTION_RESUME_RECORD, false);
    EXPECT_EQ(EntryTexts(menu), QStringList({"Stop Recording", "Pause"}));

    setVisible(Action::ACTION_RESUME_RECORD, true);
    // The entries are Stop, Pause, Resume at this point. Disabling Pause leaves it visible but
    // counts as a change, so it is taken out and appended, giving Stop, Resume, Pause.
    rig.Get(Action::ACTION_PAUSE_RECORD)->setEnabled(false);
    EXPECT_EQ(EntryIds(menu), QStringList({"ActionStopRecord", "ActionResumeRecord", "ActionPauseRecord"}))
        << "a change of a visible entry moves it to the end";
}

TEST_F(ModuleMenus, DockMenusOfBothStates)
{
    ConfiguringDockMenu dock(rig.controller);
    EXPECT_EQ(EntryIds(dock.GetMenuData()), QStringList({"ActionStartRecordFromCapturing"}));
}

TEST_F(ModuleMenus, CapturingTrayMenuHasNoCheckableEntry)
{
    CapturingTrayMenu tray(rig.controller, rig.customization);
    const QMenu* menu = tray.GetMenuData();
    EXPECT_EQ(EntryIds(menu),
              QStringList({"ActionShowActiveWindow", "-", "ActionTrayStopRecord", "ActionTrayPauseRecord",
                           "ActionTrayResumeRecord", "ActionTrayTakeScreenshotFromCapturing", "-", "ActionQuit"}));
    // Separators are among these actions too; they are not checkable either, so they need no
    // special case.
    for (QAction* action : menu->actions())
        EXPECT_FALSE(action->isCheckable()) << action->objectName().toStdString();
}

TEST_F(ModuleMenus, ConfiguringTrayMenuWithEffects)
{
    ConfiguringTrayMenu tray(rig.controller, rig.customization);
    const QMenu* menu = tray.GetMenuData();
    EXPECT_EQ(EntryIds(menu), QStringList({"ActionShowActiveWindow", "-", "ActionTrayStartRecordFromCapturing",
                                           "ActionOpenLibraryFiles", "-", "menuEffects", "-", "ActionPreferences",
                                           "-", "menuHelp", "-", "ActionBackToLauncher", "ActionQuit"}));

    // Found by object name among the descendants of the tray menu, so the submenu must be owned by
    // it, not merely shown in it.
    const QMenu* effects = tray.findChild<QMenu*>("menuEffects");
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->title(), "Effects");
    EXPECT_EQ(EntryIds(effects),
              QStringList({"menuRecordCursor", "menuRecordKeystrokes", "ActionEffectsPreferences"}));
    // The indices 0 and 1 rely on the order of entries compared just above.
    const QMenu* cursor = effects->actions()[0]->menu();
    const QMenu* keystrokes = effects->actions()[1]->menu();
    EXPECT_EQ(cursor->title(), "Record Cursor");
    EXPECT_EQ(keystrokes->title(), "Record Keystrokes");
    EXPECT_EQ(EntryIds(cursor), QStringList({"ActionShowCursor", "ActionHighlightCursor", "ActionHighlightClicks",
                                             "ActionUseMouseClickSound"}));
    EXPECT_EQ(EntryIds(keystrokes), QStringList({"ActionRecordHotkeys", "ActionRecordKeystrokes"}));

    // Four cursor entries and two keystroke entries make 6. The preferences entry sits directly in
    // the effects menu, outside this loop, and is checked on its own.
    int checkable = 0;
    for (const QMenu* sub : {cursor, keystrokes})
        for (QAction* action : sub->actions())
            checkable += action->isCheckable() ? 1 : 0;
    EXPECT_EQ(checkable, 6);
    EXPECT_FALSE(rig.Get(Action::ACTION_EFFECTS_PREFERENCES)->isCheckable());

    rig.Get(Action::ACTION_RECORD_HOTKEYS)->setChecked(true);
    rig.Get(Action::ACTION_RECORD_KEYSTROKES)->setChecked(true);
    // In an exclusive action group, checking the second entry would have unchecked the first, so
    // it is the first one that is tested.
    EXPECT_TRUE(rig.Get(Action::ACTION_RECORD_HOTKEYS)->isChecked()) << "independent toggles, not a group";
}
}
