// The four screenshot presets, the fast-capture choice after a fixed-area still, and the last
// screenshot rectangle.

#include "ScreenshotModuleFixture.h"

#include "Panel/PanelItem.h"
#include "Presets/IPresetHandler.h"
#include "Presets/Preset.h"
#include "Presets/PresetFactory.h"

#include "Common/Helpers.h"
#include "Korvel/Rv/CapturePresetId.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>

namespace
{
using namespace ScreenshotTesting;
using Rv::Module::Screenshoting::Preset;
using Rv::Module::Screenshoting::PresetFactory;
using Rv::Module::Screenshoting::ScreenshotPanelItem;
namespace Ids = Rv::CapturePresetId;

class NotingPresetHandler : public Rv::Module::Screenshoting::IPresetHandler
{
public:
    bool Handle(const Preset& preset) override
    {
        handled.push_back(preset.GetId());
        return true;
    }
    std::vector<std::string> handled;
};

class AddedOrder : public Rv::CapturePreset::IStorageObserver
{
public:
    void OnPresetAdded(const std::shared_ptr<const Rv::CapturePreset::IPreset>& preset) override
    {
        ids.push_back(preset->GetId());
    }
    void OnPresetRemoved(const std::shared_ptr<const Rv::CapturePreset::IPreset>&) override {}
    std::vector<std::string> ids;
};

class ChangeCounter : public Rv::CapturePreset::IPresetObserver
{
public:
    void OnPresetChanged() override { ++changes; }
    int changes = 0;
};

QRect PrimaryScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return Rv::MapGlobalToNative(screen->geometry(), screen);
}

class ScreenshotPresets : public ScreenshotModuleTest
{
protected:
    void SetUp() override
    {
        ScreenshotModuleTest::SetUp();
        factory = std::make_unique<PresetFactory>(presetHandler, settings, ui);
    }

    std::shared_ptr<NotingPresetHandler> presetHandler = std::make_shared<NotingPresetHandler>();
    std::unique_ptr<PresetFactory> factory;
};

struct PresetRow
{
    std::shared_ptr<Preset> (PresetFactory::*create)() const;
    std::string id;
    std::string name;
    std::string tooltip;
    std::string actionText;
    std::int32_t flags;
    bool availableBeforeAnyScreenshot;
};

TEST_F(ScreenshotPresets, EachPresetHasItsIdTextsAreaAndAvailability)
{
    const std::vector<PresetRow> rows = {
        {&PresetFactory::CreateRepeatLastScreenshot, "Screenshot-RepeatLast", "Screenshot repeat last",
         "Immediately take a screenshot of the last used screenshot capture area.", "", 1, false},
        {&PresetFactory::CreateRepeatLastScreenshotOrFullscreen, "Screenshot-RepeatLastOrFullscreen", "", "", "", 1,
         false},
        {&PresetFactory::CreateMainScreenshot, "Screenshot-MainScreenshot", "", "", "", 6, true},
        {&PresetFactory::CreateFullscreenScreenshot, "Screenshot-Fullscreen", "Screenshot fullscreen",
         "Take a screenshot of the entire screen.", "Screenshot fullscreen", 1, true},
    };
    for (const PresetRow& row : rows)
    {
        SCOPED_TRACE(row.id);
        const std::shared_ptr<Preset> preset = ((*factory).*row.create)();
        EXPECT_EQ(preset->GetType(), "Screenshot");
        EXPECT_EQ(preset->GetId(), row.id);
        EXPECT_EQ(preset->GetString(Ids::STRING_ID_NAME), row.name);
        EXPECT_EQ(preset->GetString(Ids::STRING_ID_TOOLTIP), row.tooltip);
        EXPECT_EQ(preset->GetString(Ids::STRING_ID_ACTION_TEXT), row.actionText);
        EXPECT_EQ(preset->GetArea().flags, row.flags);
        EXPECT_EQ(preset->IsAvailable(), row.availableBeforeAnyScreenshot);
        EXPECT_TRUE(preset->GetAfterCapturePreset());
        preset->Activate();
        EXPECT_EQ(presetHandler->handled.back(), row.id);
    }

    // Before any screenshot: the repeat-last-or-full-screen preset falls back to the primary
    // screen, the repeat-last one keeps its own null rectangle.
    EXPECT_EQ(factory->CreateRepeatLastScreenshotOrFullscreen()->GetArea().rect, PrimaryScreen());
    EXPECT_EQ(factory->CreateRepeatLastScreenshot()->GetArea().rect, QRect());
    EXPECT_EQ(factory->CreateFullscreenScreenshot()->GetArea().rect, PrimaryScreen());

    // The module puts three of them into the storage, in this order; the interactive one never.
    Rv::CapturePreset::Storage fresh;
    AddedOrder added;
    fresh.RegisterEventHandler(&added);
    module->RegisterCapturePresets(fresh);
    fresh.UnregisterEventHandler(&added);
    EXPECT_EQ(added.ids, (std::vector<std::string>{"Screenshot-RepeatLast", "Screenshot-Fullscreen",
                                                   "Screenshot-RepeatLastOrFullscreen"}));
    EXPECT_FALSE(fresh.Exists("Screenshot-MainScreenshot"));
}

TEST_F(ScreenshotPresets, AGoneHandlerMakesActivationDoNothing)
{
    std::shared_ptr<Preset> preset = factory->CreateFullscreenScreenshot();
    auto orphan = std::make_shared<Preset>("Orphan", Rv::CapturePreset::PresetTexts{},
                                           std::make_shared<NotingPresetHandler>());
    EXPECT_FALSE(orphan->TryActivate());
    EXPECT_TRUE(preset->TryActivate());
}

TEST_F(ScreenshotPresets, TheLastRectangleIsWrittenOnceAndBothRepeatPresetsHearOfIt)
{
    auto repeatLast = factory->CreateRepeatLastScreenshot();
    auto repeatOrFullscreen = factory->CreateRepeatLastScreenshotOrFullscreen();
    ChangeCounter lastCounter, orFullscreenCounter;
    repeatLast->RegisterEventHandler(&lastCounter);
    repeatOrFullscreen->RegisterEventHandler(&orFullscreenCounter);

    const auto remember = factory->CreateMainScreenshot()->GetSaveChoosenRectAction();
    ASSERT_TRUE(remember);
    const QRect chosen(300, 200, 800, 500);
    remember(chosen);
    remember(chosen);

    EXPECT_EQ(StoredLastRect(settings), chosen);
    EXPECT_EQ(lastCounter.changes, 1) << "the same rectangle twice is one write and one notice";
    EXPECT_EQ(orFullscreenCounter.changes, 1);
    EXPECT_TRUE(repeatLast->IsAvailable());
    EXPECT_TRUE(repeatOrFullscreen->IsAvailable());
    EXPECT_EQ(repeatLast->GetArea().rect, chosen);
    EXPECT_EQ(repeatOrFullscreen->GetArea().rect, chosen);

    // Invalid, but not the "no screenshot yet" value: both unavailable, no full-screen fallback.
    remember(QRect(10, 10, -5, 4));
    EXPECT_FALSE(repeatLast->IsAvailable());
    EXPECT_FALSE(repeatOrFullscreen->IsAvailable());
    EXPECT_EQ(repeatOrFullscreen->GetArea().rect, QRect());
    EXPECT_EQ(lastCounter.changes, 2);

    repeatLast->UnregisterEventHandler(&lastCounter);
    repeatOrFullscreen->UnregisterEventHandler(&orFullscreenCounter);
}

// A damaged store: the rectangle read back stays within the coordinates X11 can place a screen
// at, and its availability and size are kept.
TEST_F(ScreenshotPresets, AStoredRectangleFarOffTheCoordinatesIsHeldWithinThemOnReading)
{
    App::SettingsWrapper<QRect>(settings, LAST_RECT_KEY, NO_LAST_RECT)
        .forceSet(QRect(QPoint(-2000000000, 5), QPoint(2000000000, 2100000000)));
    const QRect held(QPoint(-32768, 5), QPoint(32767, 32767));
    EXPECT_EQ(factory->CreateRepeatLastScreenshot()->GetArea().rect, held);
    EXPECT_EQ(factory->CreateRepeatLastScreenshotOrFullscreen()->GetArea().rect, held);
    EXPECT_TRUE(factory->CreateRepeatLastScreenshot()->IsAvailable());

    const QRect ordinary(300, 200, 800, 500);
    App::SettingsWrapper<QRect>(settings, LAST_RECT_KEY, NO_LAST_RECT).forceSet(ordinary);
    EXPECT_EQ(factory->CreateRepeatLastScreenshot()->GetArea().rect, ordinary) << "a sound value is kept as stored";
}

TEST_F(ScreenshotPresets, TheFastCaptureChoiceEmitsItsOneRequestAndAnUnknownOneNothing)
{
    ScreenshotPanelItem& panel = *configurator->GetScreenshotPanel();
    QSignalSpy editing(&panel, &ScreenshotPanelItem::ScreenshotEditingRequested);
    QSignalSpy saving(&panel, &ScreenshotPanelItem::ScreenshotSavingRequested);
    QSignalSpy clipboard(&panel, &ScreenshotPanelItem::ScreenshotToClipboardRequested);
    QSignalSpy notifying(&panel, &ScreenshotPanelItem::ScreenshotSavingWithNotificationRequested);
    const std::vector<QSignalSpy*> spies = {&editing, &saving, &clipboard, &notifying};

    const auto action = factory->CreateFullscreenScreenshot()->GetAfterCapturePreset();
    for (int setting : {0, 1, 2, 3, 4, -1})
    {
        SCOPED_TRACE(setting);
        for (QSignalSpy* spy : spies)
            spy->clear();
        SetFastCapture(setting);
        action(panel);
        for (int index = 0; index < 4; ++index)
            EXPECT_EQ(spies[index]->count(), index == setting ? 1 : 0) << "signal " << index;
    }
}
}
