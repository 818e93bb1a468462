/*
 * Checks what the controller remembers, which stored values it refuses and when it reloads the
 * preset storage. UserPreset loads a preset from a small catalogue in a temporary folder, tests
 * pass it to SavePreset, and the getters or the store itself show what was kept; ExpectDefaults is
 * the common check that nothing usable is stored. The storage tests point SetPathToResources at
 * folders with no catalogue, a good one or a damaged one. Stores live in memory except in the
 * restart test, which opens a named one twice.
 */
#include "Korvel/Rv/ConvertationSettings/ConvertationSettingsController.h"

#include "Lumetra/Testing/TestEnvironment.h"

#include <Korvel/App/MemorySettingsManager.h>
#include <Korvel/App/SettingsManager.h>
#include <Korvel/ClientAPI/PresetStorage.h>
#include <Korvel/Core/Exceptions.h>
#include <Korvel/Proc/IResize.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

using Korvel::ioPath;
using Korvel::App::ISettingsManager;
using Korvel::App::MemorySettingsManager;
using Korvel::App::SettingsManager;
using Korvel::ClientAPI::PresetStorage;
using Korvel::Proc::IResize;
using Korvel::Rv::ConvertationSettingsController;
using Rate = boost::rational<std::int64_t>;

namespace
{
// Common prefix of the stored keys; the tests append the last part to reach a setting without
// going through the controller.
const std::string Key = "Settings/ConvertationController/";

// A catalogue whose "advanced" preset carries every advanced value, next to an audio-only one.
const char UserCatalogue[] = R"({"presets": {"schemaVersion": 0,
  "advanced": {"name": "Advanced", "extension": "mkv", "tags": ["format_general_video"],
    "format": {"container": "matroska"},
    "streams": [
      {"type_id": "video", "filter_video_codec": {"codec_id": "h264"},
       "FILTER_RESIZE": {"RESIZER_S": {"frame_size_mode": "custom", "width": 1280, "height": 720,
                                       "mode": "smart_fit"}},
       "FILTER_FRAME_RATE_S": {"fps": {"@rational": [30000, 1001]}}},
      {"type_id": "audio", "filter_audio_codec": {"codec_id": "aac"},
       "FILTER_RESAMPLE_S": {"RESAMPLE": {"sample_rate": 48000, "layout": "mono"}}}]},
  "audio_only": {"name": "Audio", "extension": "wav", "tags": ["format_general_audio"],
    "format": {"container": "wav"},
    "streams": [{"type_id": "audio", "filter_audio_codec": {"codec_id": "pcm_s16le"},
       "FILTER_RESAMPLE_S": {"RESAMPLE": {"sample_rate": 22050, "layout": "stereo"}}}]},
  "broken_rate": {"name": "Broken", "extension": "mkv", "tags": ["format_general_video"],
    "format": {"container": "matroska"},
    "streams": [{"type_id": "video", "filter_video_codec": {"codec_id": "h264"},
       "FILTER_RESIZE": {"RESIZER_S": {"frame_size_mode": "half_original"}},
       "FILTER_FRAME_RATE_S": {"fps": "thirty"}}]}}})";

ioPath Folder(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::path(Lumetra::Testing::TemporaryHome()) / name;
    // An existing folder is no error, so a test may ask for the same name twice; files already in
    // it stay there.
    std::filesystem::create_directories(folder);
    return ioPath(folder);
}

// A resources folder holding the catalogue above, without an order file of its own.
ioPath ResourcesWithUserCatalogue()
{
    const ioPath folder = Folder("resources-with-catalogue");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything loads it. Opening truncates, so repeated calls write the same content again.
    std::ofstream(folder.std_path() / ConvertationSettingsController::PRESETS_FILE_NAME) << UserCatalogue;
    return folder;
}

boost::intrusive_ptr<const Korvel::Conf::IPreset> UserPreset(const std::string& id)
{
    // Loads the catalogue directly, so the save tests need no resources folder on the controller
    // they check.
    auto storage = PresetStorage::Create();
    storage->LoadPresets(ResourcesWithUserCatalogue() / ConvertationSettingsController::PRESETS_FILE_NAME, ioPath());
    auto preset = storage->GetPreset(id);
    // Records a failure but goes on, because the fatal ASSERT form cannot be used in a function
    // that returns a value. The id is added to the message.
    EXPECT_TRUE(preset) << id;
    return preset;
}

void ExpectDefaults(const ConvertationSettingsController& controller)
{
    EXPECT_EQ(controller.GetFrameSizeMode(), IResize::FRAME_SIZE_ORIGINAL);
    // The unsigned literals give the pair the same element type as GetResolution returns.
    EXPECT_EQ(controller.GetResolution(), std::make_pair(0u, 0u));
    EXPECT_EQ(controller.GetResizeMode(), IResize::MODE_AUTO);
    EXPECT_EQ(controller.GetFrameRate(), Rate(0, 1));
    EXPECT_EQ(controller.GetAudioChannelLayout(), "");
    EXPECT_EQ(controller.GetAudioSampleRate(), 0.0);
}
}

TEST(ConvertationSettingsController, DefaultsWithoutRememberedValues)
{
    ConvertationSettingsController controller(std::make_shared<MemorySettingsManager>());
    ExpectDefaults(controller);
}

TEST(ConvertationSettingsController, SavedValuesSurviveARestartOfTheStore)
{
    // Both stores below must be opened under this one name, or the second would not find the
    // values of the first.
    const QString storeName = "ConvertationControllerRoundTrip";
    {
        // The inner scope ends the life of this controller and its store before the second store
        // is opened, so the values below have to come from what was persisted.
        ConvertationSettingsController controller(std::make_shared<SettingsManager>(storeName, "Korvel"));
        controller.SavePreset(UserPreset("advanced"));
    }

    auto store = std::make_shared<SettingsManager>(storeName, "Korvel");
    // Reading the store directly fixes the key names and value types, which a getter check alone
    // would not notice if reading and writing changed together.
    EXPECT_EQ(store->GetString(Key + "FrameSizeMode", ""), "custom");
    EXPECT_EQ(store->GetInt64(Key + "ResolutionWidth", 0), 1280);
    EXPECT_EQ(store->GetInt64(Key + "ResolutionHeight", 0), 720);
    EXPECT_EQ(store->GetString(Key + "ResizeMode", ""), "smart_fit");
    // 30000/1001 is already in lowest terms, so both parts are stored just as the catalogue gives
    // them.
    EXPECT_EQ(store->GetInt64(Key + "FrameRateNum", 0), 30000);
    EXPECT_EQ(store->GetInt64(Key + "FrameRateDen", 0), 1001);
    EXPECT_EQ(store->GetString(Key + "AudioChannelLayout", ""), "mono");
    EXPECT_EQ(store->GetDouble(Key + "AudioSampleRate", 0.0), 48000.0);

    // A new controller on the reopened store shows that the getters depend on stored values and
    // not on an earlier SavePreset on the same object.
    ConvertationSettingsController controller(store);
    EXPECT_EQ(controller.GetFrameSizeMode(), IResize::FRAME_SIZE_CUSTOM);
    EXPECT_EQ(controller.GetResolution(), std::make_pair(1280u, 720u));
    EXPECT_EQ(controller.GetResizeMode(), IResize::MODE_SMART_FIT);
    EXPECT_EQ(controller.GetFrameRate(), Rate(30000, 1001));
    EXPECT_EQ(controller.GetAudioChannelLayout(), "mono");
    EXPECT_EQ(controller.GetAudioSampleRate(), 48000.0);
}

// An audio-only preset replaces the audio values and leaves the remembered video values alone.
TEST(ConvertationSettingsController, APresetWithoutVideoKeepsTheRememberedVideoValues)
{
    ConvertationSettingsController controller(std::make_shared<MemorySettingsManager>());
    controller.SavePreset(UserPreset("advanced"));
    // This preset has no video stream, so ReadVideo is not run, the video optionals stay empty and
    // SavePreset skips their keys.
    controller.SavePreset(UserPreset("audio_only"));
    EXPECT_EQ(controller.GetFrameSizeMode(), IResize::FRAME_SIZE_CUSTOM);
    EXPECT_EQ(controller.GetResolution(), std::make_pair(1280u, 720u));
    EXPECT_EQ(controller.GetFrameRate(), Rate(30000, 1001));
    EXPECT_EQ(controller.GetAudioChannelLayout(), "stereo");
    EXPECT_EQ(controller.GetAudioSampleRate(), 22050.0);
}

TEST(ConvertationSettingsController, AnUnreadablePresetChangesNothing)
{
    ConvertationSettingsController controller(std::make_shared<MemorySettingsManager>());
    // The null check comes before the preset is dereferenced and before the store is touched.
    EXPECT_THROW(controller.SavePreset(nullptr), std::invalid_argument);
    // Its frame-size mode comes before the frame rate that cannot be read; neither is written.
    EXPECT_THROW(controller.SavePreset(UserPreset("broken_rate")), Korvel::Core::WrongTypeIsRequested);
    // Had half_original been written, GetFrameSizeMode would return it, since it is a known mode,
    // and this check would fail.
    ExpectDefaults(controller);
}

TEST(ConvertationSettingsController, UnusableStoredValuesReadAsDefaults)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; Key is reachable
        // as a namespace-level constant.
        void (*write)(ISettingsManager&);
    };
    // Each case spoils one setting and leaves the others unset. With a zero denominator the
    // numerator reads 0, and the denominator check stops 0/0 before a rational is built. The size
    // stored as text relies on ReadSetting falling back to 0 for a value of another type.
    const Case cases[] = {
        {"unknown frame-size mode", [](ISettingsManager& s) { s.SetString(Key + "FrameSizeMode", "giant"); }},
        {"negative width", [](ISettingsManager& s) { s.SetInt64(Key + "ResolutionWidth", -2); }},
        {"height beyond 32 bits", [](ISettingsManager& s) { s.SetInt64(Key + "ResolutionHeight", 1LL << 33); }},
        {"size as text", [](ISettingsManager& s) { s.SetString(Key + "ResolutionWidth", "wide"); }},
        {"unknown resize mode", [](ISettingsManager& s) { s.SetString(Key + "ResizeMode", "zoom"); }},
        {"zero denominator", [](ISettingsManager& s) { s.SetInt64(Key + "FrameRateDen", 0); }},
        {"negative rate",
         [](ISettingsManager& s)
         {
             // The denominator is valid here, so the numerator check alone decides: -25 is below 0
             // and the rate reads as 0/1.
             s.SetInt64(Key + "FrameRateNum", -25);
             s.SetInt64(Key + "FrameRateDen", 1);
         }},
        {"sample rate not a number",
         [](ISettingsManager& s)
         { s.SetDouble(Key + "AudioSampleRate", std::numeric_limits<double>::quiet_NaN()); }},
    };
    for (const Case& c : cases)
    {
        // A fresh store for each case keeps one bad value from affecting the next.
        auto store = std::make_shared<MemorySettingsManager>();
        c.write(*store);
        // Adds the case's description to failures inside ExpectDefaults, whose own lines are the
        // same for every case.
        SCOPED_TRACE(c.what);
        ExpectDefaults(ConvertationSettingsController(store));
    }
}

TEST(ConvertationSettingsController, NoStorageBeforeTheResourcesFolderIsGiven)
{
    ConvertationSettingsController controller(std::make_shared<MemorySettingsManager>());
    // The missing folder is detected before any load is tried, so this needs no files.
    EXPECT_THROW(controller.GetPresetStorage(), std::logic_error);
}

// A resources folder without catalogue files gives the built-in export list, loaded once.
TEST(ConvertationSettingsController, BuiltInCatalogueIsLoadedOnceAndShared)
{
    ConvertationSettingsController controller(std::make_shared<MemorySettingsManager>());
    controller.SetPathToResources(Folder("empty-resources"));
    const auto storage = controller.GetPresetStorage();
    ASSERT_TRUE(storage);
    // Comparing intrusive pointers compares addresses, so equality means the very same object and
    // not just equal content.
    EXPECT_EQ(controller.GetPresetStorage(), storage);
    // The same path makes SetPathToResources return early, so the loaded storage must survive this
    // call.
    controller.SetPathToResources(Folder("empty-resources"));
    EXPECT_EQ(controller.GetPresetStorage(), storage);

    const auto video = storage->GetPresetsByTag("format_general_video");
    // Fatal on purpose: front() on an empty vector in the next check would be undefined.
    ASSERT_FALSE(video.empty());
    // Depends on the order of the built-in list as well as on its content.
    EXPECT_EQ(video.front()->GetId(), "mp4_h_264");
    EXPECT_FALSE(storage->GetPresetsByTag("format_general_audio").empty());
}

TEST(ConvertationSettingsController, ACatalogueInTheResourcesFolderReplacesTheBuiltInOne)
{
    ConvertationSettingsController controller(std::make_shared<MemorySettingsManager>());
    controller.SetPathToResources(Folder("empty-resources"));
    const auto builtIn = controller.GetPresetStorage();

    controller.SetPathToResources(ResourcesWithUserCatalogue());
    const auto storage = controller.GetPresetStorage();
    // builtIn still holds the first storage, so its address cannot be reused and unequal pointers
    // prove that a new one was loaded.
    EXPECT_NE(storage, builtIn);
    std::vector<std::string> ids;
    for (const auto& preset : storage->GetPresets())
        ids.push_back(preset->GetId());
    // The exact list rules out a merge: no built-in id such as mp4_h_264 may remain beside the
    // three from the folder.
    EXPECT_EQ(ids, (std::vector<std::string>{"advanced", "audio_only", "broken_rate"}));
}

TEST(ConvertationSettingsController, ADamagedCatalogueFailsAndIsTriedAgain)
{
    const ioPath folder = Folder("damaged-resources");
    std::ofstream(folder.std_path() / ConvertationSettingsController::PRESETS_FILE_NAME) << "{not json";
    ConvertationSettingsController controller(std::make_shared<MemorySettingsManager>());
    controller.SetPathToResources(folder);
    // The exception leaves GetPresetStorage before the member is assigned, so no half-loaded
    // storage is kept.
    EXPECT_THROW(controller.GetPresetStorage(), Korvel::Core::JsonException);

    // The file is replaced in the same folder and SetPathToResources is not called again, so the
    // retry must come from the storage still being null.
    std::ofstream(folder.std_path() / ConvertationSettingsController::PRESETS_FILE_NAME) << UserCatalogue;
    ASSERT_TRUE(controller.GetPresetStorage());
    EXPECT_TRUE(controller.GetPresetStorage()->GetPreset("advanced"));
}
