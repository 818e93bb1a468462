// The muxer registry and factory, plug-in loading through Initialize, and the codec policies with
// their settings store.

#include <Korvel/App/CodecPolicyController.h>
#include <Korvel/App/MemorySettingsManager.h>
#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/DataOutputString.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/MuxerException.h>
#include <Korvel/Proc/PolicyDefault.h>

#include <boost/exception/get_error_info.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

using namespace Korvel;
using Conf::IFormatFile;
using Core::CoreManager;

namespace
{
// An empty name skips SetContainer, which gives the tests a format file whose container was never
// set.
boost::intrusive_ptr<IFormatFile> Container(const std::string& name)
{
    auto file = IFormatFile::Create();
    if (!name.empty())
        file->SetContainer(name);
    return file;
}

// A muxer that does no work: its name is the only thing a test reads, to learn which creator made
// it. The getters for the output and the format file return null, so it is of no use for real
// writing.
class NamedMuxer final : public RefCounted<Proc::IMuxer>
{
public:
    explicit NamedMuxer(std::string name) : m_name(std::move(name)) {}
    Index AddStream(boost::intrusive_ptr<const Conf::IFormatCodec>) override { return 0; }
    void WriteHeader(int) override {}
    void Write(Index, boost::intrusive_ptr<Proc::IData>) override {}
    void Close() override {}
    boost::intrusive_ptr<Core::IDataOutput> GetDataOutput() override { return nullptr; }
    Core::Property GetStatistic() const override { return {}; }
    boost::intrusive_ptr<const IFormatFile> GetFormatFile() override { return nullptr; }
    std::string GetOutputFormatName() const override { return m_name; }

private:
    std::string m_name;
};

// A creator whose availability the test chooses. The factory must pass over one that reports false
// from IsExist, even though its container name matches.
class NamedCreator final : public Proc::IMuxerCreator
{
    KORVEL_REFCOUNT_IMPL

public:
    NamedCreator(const std::string& container, bool exists)
        : IMuxerCreator(false, container, IFormatFile::MUXER_FFMPEG_IMPL), m_exists(exists)
    {
    }
    bool IsExist() const override { return m_exists; }
    boost::intrusive_ptr<Proc::IMuxer> Create(boost::intrusive_ptr<const IFormatFile>,
                                              boost::intrusive_ptr<Core::IDataOutput>) const override
    {
        // The prefix marks muxers made here: the creator for "webm" yields "own webm".
        return new NamedMuxer("own " + GetName());
    }

private:
    bool m_exists;
};

// Passes only for a MuxerException with exactly this text and the error code attached. An
// exception of another type is not caught here and fails the calling test.
void ExpectNoMuxer(const boost::intrusive_ptr<IFormatFile>& file, const std::string& text)
{
    try
    {
        CoreManager::Instance().GetMuxerFactory()->CreateMuxer(file, Core::DataOutputString::Create());
        ADD_FAILURE() << "a muxer was made";
    }
    catch (const Proc::MuxerException& e)
    {
        EXPECT_EQ(std::string(e.what()), text);
        // Checked first because the next line dereferences the pointer; the assertion leaves the
        // function when the code is absent.
        ASSERT_NE(boost::get_error_info<Proc::TagTranscodingErrorCode>(e), nullptr);
        EXPECT_EQ(*boost::get_error_info<Proc::TagTranscodingErrorCode>(e),
                  Proc::TRANSCODING_ERROR_OUTPUT_CANNOT_BE_CREATED);
    }
}
}

TEST(CoreRegistryTest, MuxerFactoryFindsCreatorsByContainerAndRefusesOthersWithCode33)
{
    // The core is one instance for the whole process, so creators registered here stay registered
    // after this test ends.
    auto& core = CoreManager::Instance();
    core.GetMuxerRegistry().RegisterMuxerCreator(new NamedCreator("webm", true));
    core.GetMuxerRegistry().RegisterMuxerCreator(new NamedCreator("mov", false));
    EXPECT_EQ(core.GetMuxerFactory()->CreateMuxer(Container("webm"), Core::DataOutputString::Create())
                  ->GetOutputFormatName(),
              "own webm");
    ExpectNoMuxer(Container("no_such_container"), "No muxer for container 'no_such_container'");
    ExpectNoMuxer(Container(""), "No muxer for container ''");
    ExpectNoMuxer(Container("mov"), "No muxer for container 'mov'");
    // A null format file is refused with the same message as one without a container, not with a
    // crash.
    ExpectNoMuxer(nullptr, "No muxer for container ''");
    // The container is known here, so the null output alone has to cause the refusal.
    EXPECT_THROW(core.GetMuxerFactory()->CreateMuxer(Container("webm"), nullptr), Proc::MuxerException);
    // Registering the same container and implementation again takes the place of the earlier
    // creator. This has to come last, since the checks above need the available one.
    core.GetMuxerRegistry().RegisterMuxerCreator(new NamedCreator("webm", false));
    ExpectNoMuxer(Container("webm"), "No muxer for container 'webm'") ;
}

TEST(CoreRegistryTest, InitializeLoadsThePluginsThroughTheRegistries)
{
    auto& core = CoreManager::Instance();
    // Must be set before Initialize, which is given no plug-in list here and so depends on the
    // folder named by the variable.
    ASSERT_EQ(setenv(CoreManager::PLUGIN_DIR_VARIABLE, TEST_PLUGIN_DIR, 1), 0);
    // Atomic because the handler may run on another thread. It is captured by reference, so the
    // core has to be done with it before this function returns.
    std::atomic<bool> ready{false};
    core.Initialize([&] { ready = true; }, {}, nullptr);
    // The registries are asked for plug-in classes only after this wait; before it, loading may
    // still be going on.
    core.WaitUntilInitialized();
    EXPECT_TRUE(core.IsInitialized());
    // An assertion, because the next line reads the first entry.
    ASSERT_EQ(core.GetLoadedPlugins().size(), 2u);
    EXPECT_NE(core.GetLoadedPlugins()[0].find("libFfMuxer.so"), std::string::npos);

    auto muxer = core.GetMuxerFactory()->CreateMuxer(Container(IFormatFile::FORMAT_MATROSKA),
                                                     Core::DataOutputString::Create());
    EXPECT_EQ(muxer->GetOutputFormatName(), "test-plugin-muxer");
    // The effect plug-in registered under KORVEL only; DEFAULT finds it.
    auto effect = core.GetEffectFactory()->CreateOneInputEffectVideo("TEST_EFFECT_S", Proc::ImplNames::DEFAULT);
    boost::intrusive_ptr<Proc::IDataVideo> frame = Proc::DataVideoFF::Create(PIX_FMT_BGRA, Conf::FrameInfo{4, 4, 1, 1});
    effect->Process(frame);
    // The test effect leaves this duration on the frame, which proves that the plug-in's own code
    // ran.
    EXPECT_EQ(frame->GetDuration(), 4242);

    core.Initialize(nullptr, {}, nullptr); // already initialised: a warning, nothing else
    core.Uninitialize();
    // Looked at only after Uninitialize, so the test does not depend on the handler having run
    // when the wait returned.
    EXPECT_TRUE(ready) << "the ready handler ran";
    EXPECT_FALSE(core.IsInitialized());
    EXPECT_TRUE(core.GetLoadedPlugins().empty());
    // What the plug-ins registered must go with them: the container that worked above is unknown
    // again, and so is the effect.
    ExpectNoMuxer(Container(IFormatFile::FORMAT_MATROSKA), "No muxer for container 'matroska'");
    EXPECT_ANY_THROW(core.GetEffectFactory()->CreateOneInputEffectVideo("TEST_EFFECT_S", Proc::ImplNames::DEFAULT));

    // An explicit plug-in list; a missing file is skipped.
    core.Initialize(nullptr, {{CoreManager::PLUGINS_MUXERS, {{TEST_PLUGIN_DIR, {"libFfMuxer.so", "libMissing.so"}}}}},
                    nullptr);
    core.WaitUntilInitialized();
    ASSERT_EQ(core.GetLoadedPlugins().size(), 1u);
    EXPECT_EQ(core.GetMuxerFactory()
                  ->CreateMuxer(Container(IFormatFile::FORMAT_MATROSKA), Core::DataOutputString::Create())
                  ->GetOutputFormatName(),
              "test-plugin-muxer");
    core.Uninitialize();
    // The environment belongs to the process, so the variable is removed to keep it from later
    // tests.
    unsetenv(CoreManager::PLUGIN_DIR_VARIABLE);
}

TEST(CoreRegistryTest, MissingPluginsLeaveTheCoreReady)
{
    auto& core = CoreManager::Instance();
    // The folder does not exist. Initialising must still finish, with an empty plug-in list,
    // because being ready does not depend on finding plug-ins.
    ASSERT_EQ(setenv(CoreManager::PLUGIN_DIR_VARIABLE, "/nonexistent-plugin-folder", 1), 0);
    core.Initialize(nullptr, {}, nullptr);
    core.WaitUntilInitialized();
    EXPECT_TRUE(core.IsInitialized());
    EXPECT_TRUE(core.GetLoadedPlugins().empty());
    core.Uninitialize();
    unsetenv(CoreManager::PLUGIN_DIR_VARIABLE);
}

TEST(CoreRegistryTest, PolicyFlagsShareOneBitAndRoundTripThroughTheStore)
{
    auto policy = Proc::PolicyDefault::CreateEncoderPolicy();
    // SetFlag takes "enabled" and SetDisabled the opposite, both for the same bit: false here
    // disables h264, while ac3 is disabled and then enabled again. Only h264 is left as an entry,
    // so a codec back at its default takes up no room.
    policy->SetFlag("h264", "MF_IMPL", false);
    policy->SetDisabled("ac3", "FFMPEG_IMPL", true);
    policy->SetFlag("ac3", "FFMPEG_IMPL", true);
    EXPECT_TRUE(policy->IsDisabled("h264", "MF_IMPL"));
    EXPECT_FALSE(policy->IsDisabled("ac3", "FFMPEG_IMPL"));
    // Restricted is a separate property and must not follow from disabled.
    EXPECT_FALSE(policy->IsRestricted("h264", "MF_IMPL"));
    ASSERT_EQ(policy->GetEntries().size(), 1u);

    App::MemorySettingsManager store;
    App::CodecPolicyController::SaveToSettings(policy, App::CodecPolicyController::PREFIX_ENCODER, store);
    // The key is the prefix, the codec and the implementation, and the value is the enabled flag.
    // The fallback is true, so false can only come from the store.
    EXPECT_FALSE(store.GetBool("CodecPolicy/Encoder/h264/MF_IMPL", true));
    // Loading goes into a fresh policy, so what it reports afterwards must have come from the
    // store.
    auto loaded = Proc::PolicyDefault::CreateEncoderPolicy();
    App::CodecPolicyController::LoadFromSettings(loaded, App::CodecPolicyController::PREFIX_ENCODER, store);
    EXPECT_TRUE(loaded->IsDisabled("h264", "MF_IMPL"));
    EXPECT_EQ(loaded->GetEntries().size(), 1u);
}

TEST(CoreRegistryTest, InstanceIsReachableWithDotAndArrow)
{
    auto& core = CoreManager::Instance();
    // Both spellings must lead to the same object, so the factories they return are compared.
    EXPECT_EQ(core->GetDataVideoFFFactory(), core.GetDataVideoFFFactory());
    EXPECT_EQ(CoreManager::Instance()->GetFilterFactory(), core.GetFilterFactory());
    EXPECT_TRUE(core.GetComputingResourceManager());
    EXPECT_EQ(CoreManager::MESSAGE_DOMAIN, "core");
}
