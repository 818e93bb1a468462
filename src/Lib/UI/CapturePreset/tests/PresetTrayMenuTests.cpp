#include "PresetWidgetsFixture.h"

#include "UiCapturePreset/FastPresetButton.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>

namespace
{
using namespace PresetWidgetsTesting;
using testing::ElementsAre;
using Rv::UI::FastPresetButton;

QStringList Texts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* action : actions)
        texts << action->text() + " | " + action->toolTip();
    return texts;
}

QKeySequence Keys(const char* text)
{
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

class PresetTrayMenuTest : public PresetWidgetsFixture
{
protected:
    void SetUp() override
    {
        lastImage->available = false;
        menu.LoadPresets(storage, hotkeys, true);
    }

    QAction* ActionOf(const std::string& id) const
    {
        return menu.findChild<QAction*>(QString::fromStdString("presetAction_" + id));
    }

    TestTrayMenu menu;
};

TEST_F(PresetTrayMenuTest, OffersTheListedPresetsInMenuOrderWithTextsFallingBackToNameAndId)
{
    EXPECT_EQ(menu.menuChanges, 1);
    EXPECT_EQ(Texts(menu.GetMenuVideo()),
              QStringList({"Fullscreen now | Start a full screen recording immediately.",
                           "Record region | Record region"}));
    EXPECT_EQ(Texts(menu.GetMenuPhoto()), QStringList({"Screenshot-RepeatLast | Screenshot-RepeatLast"}));
    EXPECT_EQ(ActionOf("Capture-SilentCapture"), nullptr);
    EXPECT_EQ(ActionOf("Capture-FullscreenCapture")->property("PresetType").toString(), "Capture");
}

TEST_F(PresetTrayMenuTest, AnUnavailablePresetsActionIsHiddenUntilItNotifiesThatItIsBack)
{
    QAction* action = ActionOf("Screenshot-RepeatLast");
    EXPECT_FALSE(action->isVisible());

    lastImage->available = true;
    EXPECT_FALSE(action->isVisible());
    lastImage->NotifyChanged();
    EXPECT_TRUE(action->isVisible());

    lastImage->available = false;
    lastImage->NotifyChanged();
    EXPECT_FALSE(action->isVisible());
}

TEST_F(PresetTrayMenuTest, AFastPresetHotkeyChangeReachesOnlyThatPresetsActionAndButton)
{
    hotkeys->SetHotkeyForFastPreset("Capture-RegionCapture", "Ctrl+Alt+R");
    FastPresetButton fullscreenButton(fullscreen, hotkeys);
    FastPresetButton regionButton(region, hotkeys);
    EXPECT_TRUE(fullscreenButton.GetHotkeyLabel()->text().isEmpty());
    EXPECT_EQ(regionButton.GetHotkeyLabel()->text(), Keys("Ctrl+Alt+R").toString(QKeySequence::NativeText));

    hotkeys->SetHotkeyForFastPreset("Capture-FullscreenCapture", "Ctrl+Shift+1");

    EXPECT_TRUE(Testing::ReadStoreFile(stores.applicationName).contains("Ctrl+Shift+1"));
    EXPECT_EQ(ActionOf("Capture-FullscreenCapture")->shortcut(), Keys("Ctrl+Shift+1"));
    EXPECT_EQ(fullscreenButton.GetHotkeyLabel()->text(), Keys("Ctrl+Shift+1").toString(QKeySequence::NativeText));
    EXPECT_EQ(ActionOf("Capture-RegionCapture")->shortcut(), Keys("Ctrl+Alt+R"));
    EXPECT_EQ(regionButton.GetHotkeyLabel()->text(), Keys("Ctrl+Alt+R").toString(QKeySequence::NativeText));
    EXPECT_TRUE(ActionOf("Screenshot-RepeatLast")->shortcut().isEmpty());

    hotkeys->SetHotkeyForFastPreset("Capture-FullscreenCapture", "");
    EXPECT_TRUE(ActionOf("Capture-FullscreenCapture")->shortcut().isEmpty());
    EXPECT_TRUE(fullscreenButton.GetHotkeyLabel()->text().isEmpty());
}

TEST_F(PresetTrayMenuTest, ALanguageSwitchRetranslatesTheSameActionsAndButtons)
{
    const QList<QAction*> before = menu.GetMenuVideo() + menu.GetMenuPhoto();
    FastPresetButton button(region, hotkeys);
    QPointer<QLabel> label = button.GetTextLabel();

    PrefixCatalogue catalogue("de: ");
    QCoreApplication::installTranslator(&catalogue);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    EXPECT_EQ(menu.GetMenuVideo() + menu.GetMenuPhoto(), before);
    EXPECT_EQ(menu.menuChanges, 1);
    EXPECT_EQ(Texts(menu.GetMenuVideo()),
              QStringList({"de: Fullscreen now | de: Start a full screen recording immediately.",
                           "de: Record region | de: Record region"}));
    EXPECT_EQ(button.GetTextLabel(), label.data());
    EXPECT_EQ(label->text(), "de: Record region");

    QCoreApplication::removeTranslator(&catalogue);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(label->text(), "Record region");
}

// The launcher leaves activation to its menu, which activates available presets only; the
// editor's actions activate their presets through their own handler.
struct TriggerCase
{
    const char* name;
    bool disableActionConnection;
    bool available;
    Journal expected;
};

class TriggerTest : public PresetWidgetsFixture, public testing::WithParamInterface<TriggerCase>
{
};

TEST_P(TriggerTest, TriggeringAnActionActivatesItsPresetAsTheMenuDecides)
{
    TestTrayMenu menu;
    menu.activateAvailableOnly = GetParam().disableActionConnection;
    region->available = GetParam().available;
    menu.LoadPresets(storage, hotkeys, GetParam().disableActionConnection);

    menu.GetMenuVideo().at(1)->trigger();

    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, TriggerTest,
    testing::Values(TriggerCase{"LauncherAvailable", true, true, {"activated Capture-RegionCapture"}},
                    TriggerCase{"LauncherUnavailable", true, false, {}},
                    TriggerCase{"EditorUnavailable", false, false, {"activated Capture-RegionCapture"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresetWidgetsFixture, EmptyStorageGivesNoActionsButOneMenuChangeAndASecondLoadAppends)
{
    TestTrayMenu empty;
    Rv::CapturePreset::Storage nothing;
    empty.LoadPresets(nothing, nullptr, false);
    EXPECT_TRUE(empty.GetMenuVideo().isEmpty());
    EXPECT_TRUE(empty.GetMenuPhoto().isEmpty());
    EXPECT_EQ(empty.menuChanges, 1);

    TestTrayMenu twice;
    twice.LoadPresets(storage, nullptr, false);
    twice.LoadPresets(storage, nullptr, false);
    EXPECT_EQ(twice.GetMenuVideo().size(), 4);
}

TEST_F(PresetWidgetsFixture, ActionsAndGuardsOfAGonePresetStayInert)
{
    auto menu = std::make_unique<TestTrayMenu>();
    menu->LoadPresets(storage, hotkeys, false);
    QAction* action = menu->GetMenuVideo().at(1);

    storage.Remove("Capture-RegionCapture");
    region.reset();
    action->trigger();
    hotkeys->SetHotkeyForFastPreset("Capture-RegionCapture", "Ctrl+9");
    EXPECT_EQ(action->text(), "Record region");
    EXPECT_TRUE(action->shortcut().isEmpty());
    EXPECT_TRUE(journal.empty());

    // The menu goes first: the presets' observers must not call into its guards afterwards.
    menu.reset();
    fullscreen->NotifyChanged();
    hotkeys->SetHotkeyForFastPreset("Capture-FullscreenCapture", "Ctrl+8");
}
}
