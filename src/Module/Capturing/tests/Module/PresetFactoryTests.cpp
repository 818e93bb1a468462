// The recording presets and the last recorded area, with the program's real settings store and
// capture settings (offscreen).

#include "Preset/IPresetHandler.h"
#include "Preset/Preset.h"
#include "PresetFactory/PresetFactory.h"

#include "Korvel/App/ISettingsManager.h"
#include "Korvel/Rv/CapturePreset/IPreset.h"
#include "Korvel/Rv/CaptureSettings/CaptureVideoSettings.h"
#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "Vistrel/IoCBuilder.h"

#include <Hypodermic/Container.h>

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;
using Rv::Module::Capturing::Preset;
using Rv::Module::Capturing::PresetFactory;

// Decides in place of the capturing state whether a preset's recording is accepted. Accepting is
// the default; a test sets answer to false to play a refusal.
class Answer : public Rv::Module::Capturing::IPresetHandler
{
public:
    bool Handle(const Preset&) override { return answer; }
    bool answer = true;
};

class Presets : public testing::Test
{
protected:
    // The container is new for each test, and the store and the capture settings both come from
    // it. The factory under test is made by hand so that the presets report to the Answer above.
    void SetUp() override
    {
        container = Rv::CreateIoCContainer(Rv::ContainerContext());
        store = container->resolve<App::ISettingsManager>();
        factory = std::make_unique<PresetFactory>(handler, store, container->resolve<Rv::ICaptureSettingsController>());
    }

    // Reads the area that a preset would record now. The interface does not offer it, hence the
    // cast to the concrete Preset; a preset of another type would give a null pointer here.
    static QRect StoredArea(const std::shared_ptr<Rv::CapturePreset::IPreset>& preset)
    {
        return std::dynamic_pointer_cast<Preset>(preset)->GetArea().rect;
    }

    std::shared_ptr<Hypodermic::Container> container;
    std::shared_ptr<App::ISettingsManager> store;
    std::shared_ptr<Answer> handler = std::make_shared<Answer>();
    std::unique_ptr<PresetFactory> factory;
};

TEST_F(Presets, FreshSettingsHaveNoRepeatAndTheRepeatOrFullscreenRecordsThePrimaryScreen)
{
    // While no area is stored, the two repeat presets differ: the plain one is unavailable, the
    // other falls back to the primary screen.
    EXPECT_FALSE(factory->CreateRepeatLastRecordedConfiguration()->IsAvailable());
    EXPECT_EQ(StoredArea(factory->CreateRepeatLastCaptureOrFullscreen()),
              QGuiApplication::primaryScreen()->geometry());
    EXPECT_EQ(StoredArea(factory->CreateFullscreenCapture()), QGuiApplication::primaryScreen()->geometry());
}

// The silent capture starts without asking anybody (a scheduled recording that names no
// screen): it records the area the user last selected, and the primary screen while there is none,
// rather than an empty area that gives the engine nothing to record.
TEST_F(Presets, TheSilentCaptureRecordsTheLastSelectedAreaOrElseThePrimaryScreen)
{
    // Checked before an area is set, because the fallback applies only while there is no
    // selection.
    EXPECT_EQ(StoredArea(factory->CreateSilentCapture()), QGuiApplication::primaryScreen()->geometry());
    const auto video = container->resolve<Rv::ICaptureSettingsController>()->GetVideoSettings();
    video->SetUserCaptureSelectedArea(QRect(10, 20, 300, 200));
    EXPECT_EQ(StoredArea(factory->CreateSilentCapture()), QRect(10, 20, 300, 200));
    // Puts a null rectangle back, which stands for no selection.
    video->SetUserCaptureSelectedArea(QRect());
}

TEST_F(Presets, AnAcceptedRecordingStoresItsAreaAndTellsTheRepeatPresetsOnce)
{
    // Counts the notifications, since the number of them matters here and not only that one came.
    struct Counter : Rv::CapturePreset::IPresetObserver
    {
        void OnPresetChanged() override { ++count; }
        int count = 0;
    } changes;
    const auto repeat = factory->CreateRepeatLastRecordedConfiguration();
    repeat->RegisterEventHandler(&changes);

    // The first call stores the area and notifies the observer; the second brings an equal
    // rectangle and must stop before both, which leaves the count at 1.
    factory->SaveLastArea(QRect(10, 20, 300, 200));
    factory->SaveLastArea(QRect(10, 20, 300, 200));
    EXPECT_EQ(changes.count, 1) << "the same area again writes nothing and tells nobody";
    // The repeat preset was created before the area was saved, so it has to look up its
    // availability and its area when asked and not when made.
    EXPECT_TRUE(repeat->IsAvailable());
    EXPECT_EQ(StoredArea(repeat), QRect(10, 20, 300, 200));
    EXPECT_EQ(StoredArea(factory->CreateRepeatLastCaptureOrFullscreen()), QRect(10, 20, 300, 200));

    // A refused recording changes nothing; the full-screen recording never does.
    handler->answer = false;
    // TryActivate is a member of Preset and not of the interface, hence the cast. The handler
    // answers no, so neither the area nor the count may move.
    std::dynamic_pointer_cast<Preset>(factory->CreateRepeatLastCaptureOrFullscreen())->TryActivate();
    handler->answer = true;
    // Here the handler accepts, and the screen's geometry differs from the stored 300x200 area. If
    // this preset saved its area, both checks below would show it.
    factory->CreateFullscreenCapture()->Activate();
    EXPECT_EQ(StoredArea(repeat), QRect(10, 20, 300, 200));
    EXPECT_EQ(changes.count, 1);
    // The counter is a local that the preset knows by plain pointer, so it is taken off before it
    // goes out of scope.
    repeat->UnregisterEventHandler(&changes);
}

TEST_F(Presets, EveryScreenHasASilentFullscreenPresetWithItsOwnId)
{
    const auto presets = factory->CreateAllFullscreensSilentCapture();
    const auto screens = QGuiApplication::screens();
    // Stops the test on a wrong count, because the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(presets.size(), static_cast<size_t>(screens.size()));
    for (int index = 0; index < screens.size(); ++index)
    {
        EXPECT_EQ(presets[index]->GetId(), "Capture-FullscreenSilentCapture" + screens[index]->name().toStdString() +
                                               "(" + std::to_string(index) + ")");
        // Silent presets are what an unattended recording uses; the area has to be that of the
        // preset's own screen and not the primary one's.
        EXPECT_TRUE(std::dynamic_pointer_cast<Preset>(presets[index])->IsSilent());
        EXPECT_EQ(StoredArea(presets[index]), screens[index]->geometry());
    }
}
}
