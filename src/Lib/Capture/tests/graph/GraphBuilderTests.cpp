/*
 * Feeds lists of inputs to the graph builders and checks which sources, stream processors and
 * files come out. Build runs a builder on the fixture's project, then SourceUids tells what the
 * builder chose, and Description reads the metadata that reached the fake muxer factory. The
 * builders work on the real media creator from GraphFixture, so grouping, naming and mixing are
 * tested together. The fakes keep their records from one build to the next, so a test that builds
 * several times has to clear them or read names not used before.
 */
#include "GraphFixture.h"

#include "Capture/Graph/CaptureGraphBuilderFactory.h"
#include "Capture/Graph/CaptureGraphBuilders.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"

#include <functional>
#include <vector>

using namespace Korvel::Rv;

class GraphBuilderTest : public GraphFixture
{
protected:
    // The source context is a named local so that it lives until BuildCaptureGraph returns.
    void Build(ICaptureGraphBuilder& builder, const std::vector<Provider>& inputs)
    {
        auto sourceContext = SourceContext();
        builder.BuildCaptureGraph(ICaptureGraphBuilder::Context{project, inputs, nullptr, sourceContext});
    }
    std::vector<std::string> SourceUids(const ICaptureGraphBuilder& builder) const
    {
        std::vector<std::string> uids;
        for (const auto& source : builder.GetCaptureSourceList())
            uids.push_back(source->GetProvider().uid);
        return uids;
    }

    // Both builders use the creator of the base fixture, which is constructed before these
    // members. Whichever builder runs, its files end up in the same muxers->created list.
    MixStreamCaptureGraphBuilder mixed{creator};
    QuorStreamCaptureGraphBuilder separate{creator};
};

TEST_F(GraphBuilderTest, InvalidInputListsAreRefusedBeforeAnythingIsBuilt)
{
    // The message is checked as well as the type, hence try and catch in place of EXPECT_THROW.
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins with these words.
    try
    {
        Build(mixed, {});
        FAIL();
    }
    catch (const std::logic_error& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind("Empty providers list!", 0), 0u);
    }
    try
    {
        // The valid screen comes first on purpose: together with the check of sources->created
        // below, it shows that the whole list is examined before the first source is made.
        Build(separate, {screen, Input(Invalid, "x", "X")});
        FAIL();
    }
    catch (const std::logic_error& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind("Device type is not specified!", 0), 0u);
    }
    EXPECT_TRUE(sources->created.empty());
}

TEST_F(GraphBuilderTest, MixedModeMakesOneFileWithCameraOverScreenAndAllSound)
{
    Build(mixed, {screen, system, mic, camera});
    // Pictures come first and sound last, although the camera is the last input in the list.
    EXPECT_EQ((std::vector<std::string>{"screen:0", "cam", ""}), SourceUids(mixed)); // the mixer has no input of its own
    EXPECT_EQ(mixed.GetStreamProcessorList().size(), 1u);
    const auto infos = Description("Rec.mkv");
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0]["name"], "Screen+Cam");
    EXPECT_EQ(infos[1]["name"], "System+Mic");

    // A second build replaces the first graph.
    Build(mixed, {system});
    // A single sound input is not wrapped in a mixer: its own uid shows up in the source list.
    EXPECT_EQ((std::vector<std::string>{"sys"}), SourceUids(mixed));
    mixed.Cleanup();
    EXPECT_TRUE(mixed.GetCaptureSourceList().empty());
    EXPECT_TRUE(mixed.GetStreamProcessorList().empty());
}

TEST_F(GraphBuilderTest, SeparateModeGroupsPrimaryPipAndOther)
{
    Build(separate, {screen, system, mic, camera});
    // The three files are Rec.mkv with screen and system sound, Rec_pip.mkv with the camera and
    // Rec_other.mkv with the microphone.
    EXPECT_EQ(separate.GetStreamProcessorList().size(), 3u);
    EXPECT_EQ(Description("Rec.mkv").size(), 2u);
    const auto pip = Description("Rec_pip.mkv");
    ASSERT_EQ(pip.size(), 1u);
    EXPECT_EQ(pip[0]["group"], "pip");
    // The test sets no layout, so corner and scale are those of freshly made settings.
    EXPECT_EQ(pip[0]["pip_position"], "BottomRight");
    EXPECT_EQ(pip[0]["pip_scale"], 0.2);
    EXPECT_EQ(Description("Rec_other.mkv")[0]["name"], "Mic");
}

TEST_F(GraphBuilderTest, SeparateModeChoosesInputsLikeTheUserExpects)
{
    // The second screen is the picture-in-picture; the camera is not recorded.
    Build(separate, {screen, screen2, camera});
    EXPECT_EQ((std::vector<std::string>{"screen:0", "screen:1"}), SourceUids(separate));

    // A microphone listed twice is recorded once; without a second picture it goes to "other".
    muxers->created.clear();
    // Description returns the first file with a matching ending, so without emptying the list it
    // would find one left by an earlier build.
    Build(separate, {screen, mic, mic});
    EXPECT_EQ(Description("Rec_other.mkv").size(), 1u);
    EXPECT_EQ(Description("Rec_other.mkv")[0]["name"], "Mic");

    // A microphone named like the camera is the camera's own and joins it.
    muxers->created.clear();
    // The match goes by name: this input has the uid "usb-mic" but the name "Cam", just like the
    // camera.
    Build(separate, {screen, camera, Input(InputDevice, "usb-mic", "Cam")});
    const auto pip = Description("Rec_pip.mkv");
    ASSERT_EQ(pip.size(), 2u);
    EXPECT_EQ(pip[1]["type"], "audio");

    // Only sound: system sound is "primary", the microphone "other".
    muxers->created.clear();
    Build(separate, {system, mic});
    EXPECT_EQ(Description("Rec.mkv")[0]["type"], "audio");
    EXPECT_EQ(Description("Rec_other.mkv")[0]["name"], "Mic");
}

TEST_F(GraphBuilderTest, FactoryReadsTheWriteModeOnEveryCall)
{
    Korvel::Testing::SettingsStores stores;
    auto general = std::make_shared<CaptureGeneralSettings>(stores.application);
    CaptureGraphBuilderFactory factory(general, creator);
    // Fresh settings give the mixed builder. The temporary that owns the builder lives to the end
    // of the full expression, so the raw pointer is still valid for the cast.
    EXPECT_NE(dynamic_cast<MixStreamCaptureGraphBuilder*>(factory.CreateGraphBuilder().get()), nullptr);
    general->SetStreamsWriteMode(StreamsWriteModeSeparate);
    EXPECT_NE(dynamic_cast<QuorStreamCaptureGraphBuilder*>(factory.CreateGraphBuilder().get()), nullptr);
    // The value 2 leads to the mixed builder as well, so only StreamsWriteModeSeparate selects the
    // other one here.
    general->SetStreamsWriteMode(static_cast<StreamsWriteMode>(2));
    EXPECT_NE(dynamic_cast<MixStreamCaptureGraphBuilder*>(factory.CreateGraphBuilder().get()), nullptr);
    EXPECT_THROW(CaptureGraphBuilderFactory(general, nullptr), std::logic_error);
}

// A builder without a media creator is refused when it is built, not when the first recording
// builds its graph.
TEST(GraphBuilderConstructionTest, ANullMediaCreatorIsRefusedAtConstruction)
{
    const std::shared_ptr<MediaCreator> none;
    // Each constructor runs in its own lambda, so one that throws does not keep the others from
    // being tried.
    for (const auto& build : std::vector<std::function<void()>>{
             [&] { MixStreamCaptureGraphBuilder builder(none); },
             [&] { QuorStreamCaptureGraphBuilder builder(none); },
             [&] { SeparateStreamCaptureGraphBuilder builder(none); }})
        EXPECT_THROW(build(), std::logic_error);
}

TEST_F(GraphBuilderTest, OneFilePerInputBuilder)
{
    Korvel::Testing::SettingsStores stores;
    CaptureGraphBuilderFactory factory(std::make_shared<CaptureGeneralSettings>(stores.application), creator);
    auto builder = factory.CreateSeparateGraphBuilder();
    // Files are named by the kind of stream here, not by the primary, pip and other groups.
    Build(*builder, {screen, system});
    EXPECT_EQ(builder->GetStreamProcessorList().size(), 2u);
    EXPECT_EQ(Description("Rec_video.mkv")[0]["group"], "");
    EXPECT_EQ(Description("Rec_audio.mkv")[0]["type"], "audio");
}
