/*
 * Checks the preset catalogues: the built-in ones, a user catalogue laid over them, and catalogues
 * that cannot be loaded. A PresetStorage is filled by LoadPresets, whose second path is the
 * optional user catalogue, and a PresetOrderer then determines the order in which presets are
 * returned. The tests compare lists of ids, so they depend on order as well as content. One test
 * also asks the linked FFmpeg whether it has the muxers and encoders that the presets name.
 */
#include <Korvel/ClientAPI/PresetStorage.h>

#include "Lumetra/Testing/MediaFixtures.h"

#include <Korvel/Conf/FormatList.h>
#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Core/Exceptions.h>
#include <Korvel/Proc/FFTables.h>

#include <gtest/gtest.h>

using Korvel::ioPath;
using Korvel::ClientAPI::PresetOrderer;
using Korvel::ClientAPI::PresetStorage;
using Korvel::Conf::IPreset;

namespace
{
// Paths in a folder without these files: the storage falls back to the built-in catalogues.
ioPath Builtin(const std::string& name)
{
    // The folder must not exist on disk, because a file found there would be read instead of the
    // built-in one. The name has to match the resource exactly.
    return ioPath(MediaFixtures::Folder()) / "no-resources" / name;
}

// Keeps the order of the presets, so comparing the result also checks the sorting.
std::vector<std::string> Ids(const std::vector<boost::intrusive_ptr<const IPreset>>& presets)
{
    std::vector<std::string> ids;
    for (const auto& preset : presets)
        ids.push_back(preset->GetId());
    return ids;
}

// Built-in presets with their built-in order and no user catalogue, which the empty second path
// stands for.
boost::intrusive_ptr<PresetStorage> GeneralStorage()
{
    auto storage = PresetStorage::Create();
    storage->LoadPresets(Builtin("Presets-utf8-vistrel.json"), ioPath());
    storage->SetPresetOrderer(PresetOrderer::Create(Builtin("PresetsOrder-utf8-vistrel.json")));
    return storage;
}
}

TEST(PresetStorageTest, BuiltInGeneralCatalogue)
{
    const auto storage = GeneralStorage();
    // The exact list is expected, so adding, removing or moving a preset with this tag in the
    // catalogue or the order file means changing it here too.
    EXPECT_EQ(Ids(storage->GetPresetsByTag("format_general_video")),
              (std::vector<std::string>{"mp4_h_264", "mkv_h_264", "mov_h_264", "avi_mjpeg", "webm_vp8", "gif"}));
    EXPECT_EQ(Ids(storage->GetPresetsByTag("format_general_audio")),
              (std::vector<std::string>{"mp3", "m4a_aac", "wav_pcm", "flac", "ogg_vorbis"}));

    const auto mp4 = storage->GetPreset("mp4_h_264");
    ASSERT_TRUE(mp4);
    EXPECT_EQ(mp4->GetFileExtension(), "mp4");
    EXPECT_EQ(mp4->GetFormatFile()->GetContainer(), "mp4");
    std::vector<std::uint32_t> video;
    mp4->GetStreamIndices(IPreset::STREAM_TYPE_VIDEO, video);
    // Fatal, because the index is used right below.
    ASSERT_EQ(video.size(), 1u);
    const auto& stream = mp4->GetStreamSettings(video[0]);
    EXPECT_EQ(stream["filter_video_codec"]["codec_id"].GetString(), "h264");
    EXPECT_EQ(stream["FILTER_FRAME_RATE_S"]["fps"].GetRational(), boost::rational<long long>(0, 1));
    EXPECT_EQ(storage->LocalizedName("mp4_h_264"), "MP4 (H.264, AAC)");
    // An unknown id comes back as its own name, while GetPreset answers it with null.
    EXPECT_EQ(storage->LocalizedName("nope"), "nope");
    EXPECT_FALSE(storage->GetPreset("nope"));
}

TEST(PresetStorageTest, BuiltInSharingCatalogue)
{
    auto storage = PresetStorage::Create();
    storage->LoadPresets(Builtin("Presets-utf8-vistrel-sharing.json"), ioPath());
    storage->SetPresetOrderer(PresetOrderer::Create(Builtin("PresetsOrder-utf8-vistrel-sharing.json")));
    EXPECT_EQ(Ids(storage->GetPresetsByTag("format_online_video_for_youtube")),
              (std::vector<std::string>{"youtube_1080p", "youtube_720p", "youtube_480p"}));
    std::vector<boost::intrusive_ptr<const IPreset>> defaults;
    // This overload fills a vector passed by the caller; the one above returns a new one.
    storage->GetPresetsByTag("default_preset_for_youtube", defaults);
    EXPECT_EQ(Ids(defaults), (std::vector<std::string>{"youtube_1080p"}));
}

// Every built-in preset names a container and codecs that FFmpeg can write here.
TEST(PresetStorageTest, BuiltInPresetsUseAvailableMuxersAndEncoders)
{
    for (const char* file : {"Presets-utf8-vistrel.json", "Presets-utf8-vistrel-sharing.json"})
    {
        auto storage = PresetStorage::Create();
        storage->LoadPresets(Builtin(file), ioPath());
        for (const auto& preset : storage->GetPresets())
        {
            // The container name in a preset need not be the name of FFmpeg's muxer, so it is
            // translated before the lookup.
            const std::string container = Korvel::Conf::GetMuxerFormatName(preset->GetFormatFile()->GetContainer());
            // With only a short name given, av_guess_format returns null when the linked FFmpeg
            // has no such muxer. The preset id in the message tells which entry is at fault.
            EXPECT_NE(av_guess_format(container.c_str(), nullptr, nullptr), nullptr) << preset->GetId();
            for (std::uint32_t i = 0; i < preset->GetStreamCount(); ++i)
            {
                const auto& stream = preset->GetStreamSettings(i);
                for (const char* key : {"filter_video_codec", "filter_audio_codec"})
                {
                    // A stream carries settings for its own kind, so a missing key is normal and
                    // not an error.
                    if (!stream.ChildExists(key))
                        continue;
                    const std::string codec = stream[key]["codec_id"].GetString();
                    // The result depends on the encoders built into the linked FFmpeg: a codec it
                    // can only decode fails here.
                    EXPECT_NE(avcodec_find_encoder(Korvel::Proc::CodecIDFromTextID(codec)), nullptr)
                        << preset->GetId() << " " << codec;
                }
            }
        }
    }
}

TEST(PresetStorageTest, UserCatalogueReplacesAndAddsAndOrderPutsListedFirst)
{
    // One id repeats a built-in preset and the other is new, so a single file covers both
    // replacing and adding.
    const std::string user = MediaFixtures::WriteFile("user-presets.json", R"({"presets": {
        "mp4_h_264": {"name": "Mine", "extension": "mp4", "tags": ["format_general_video"],
                      "format": {"container": "mp4"}, "streams": []},
        "extra": {"name": "Extra", "extension": "mkv", "tags": ["format_general_video"],
                  "format": {"container": "matroska"}, "streams": []}}})");
    auto storage = PresetStorage::Create();
    storage->LoadPresets(Builtin("Presets-utf8-vistrel.json"), ioPath(user));
    EXPECT_EQ(storage->LocalizedName("mp4_h_264"), "Mine");
    // No orderer is set yet, so the added preset comes after the built-in ones.
    EXPECT_EQ(Ids(storage->GetPresetsByTag("format_general_video")).back(), "extra");

    // The unknown id is passed over without leaving a gap. "extra" and "gif" move to the front in
    // the listed order, and the others follow in their previous order, starting with "mp4_h_264".
    storage->SetPresetOrderer(PresetOrderer::Create({"extra", "unknown_id", "gif"}));
    const auto ids = Ids(storage->GetPresetsByTag("format_general_video"));
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 3),
              (std::vector<std::string>{"extra", "gif", "mp4_h_264"}));
}

TEST(PresetStorageTest, BadCataloguesLeaveTheStorageUnchanged)
{
    auto storage = GeneralStorage();
    const std::size_t before = storage->GetPresets().size();
    // Valid JSON, but the preset has no "streams" entry, so it fails on its structure and not on
    // parsing.
    const std::string noStreams = MediaFixtures::WriteFile(
        "bad-presets.json", R"({"presets": {"x": {"name": "X", "extension": "mp4", "format": {"container": "mp4"}}}})");
    const std::string notJson = MediaFixtures::WriteFile("not-json.json", "{presets");
    EXPECT_THROW(storage->LoadPresets(ioPath(noStreams), ioPath()), Korvel::Core::JsonException);
    EXPECT_THROW(storage->LoadPresets(ioPath(notJson), ioPath()), Korvel::Core::JsonException);
    // The first catalogue is valid and the failure comes from the second path, a folder. Presets
    // already read from the first must not remain in the storage.
    EXPECT_THROW(storage->LoadPresets(Builtin("Presets-utf8-vistrel.json"), ioPath(MediaFixtures::Folder())),
                 Korvel::Core::IOException);
    // This name exists neither on disk nor among the built-in resources.
    EXPECT_THROW(storage->LoadPresets(Builtin("absent.json"), ioPath()), Korvel::Core::IOException);
    // One comparison after all four failures suffices, as a preset added by any of them would
    // change the count.
    EXPECT_EQ(storage->GetPresets().size(), before);
}
