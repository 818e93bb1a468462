/*
 * Loads the built plug-in with dlopen, hands its exported Registrator function an in-memory
 * registry and checks what arrives there. One test compares the registered creators with the
 * format list; the other takes the Matroska creator all the way to a written file and reads it
 * back. Both resolve the function first and stop if that fails, since the next step would call a
 * null pointer. The library is not closed again, so the creators' code stays mapped while the
 * registries release them.
 */
#include "MuxerTestSupport.h"

#include <Korvel/Conf/FormatList.h>
#include <Korvel/Proc/IMuxerRegistry.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>

namespace
{
using namespace MuxerTesting;
using Korvel::Proc::IMuxerCreator;

// The registry of the media core as far as the plug-in sees it.
class TestRegistry final : public Korvel::Proc::IMuxerRegistry
{
public:
    void RegisterMuxerCreator(boost::intrusive_ptr<IMuxerCreator> creator) override { creators.push_back(creator); }

    // Both names must match, and the first registered match wins; null means that there is none.
    boost::intrusive_ptr<IMuxerCreator> Find(const std::string& container) const
    {
        const auto found = std::find_if(creators.begin(), creators.end(), [&](const auto& creator) {
            return creator->GetName() == container
                && creator->GetImplName() == Korvel::Conf::IFormatFile::MUXER_FFMPEG_IMPL;
        });
        return found == creators.end() ? nullptr : *found;
    }

    std::vector<boost::intrusive_ptr<IMuxerCreator>> creators;
};

// The plug-in as the media core loads it.
Korvel::Proc::MuxerRegistratorFunction LoadRegistrator()
{
    // With RTLD_NOW an unresolved symbol fails the load here, not at some later call into the
    // plug-in.
    void* library = dlopen(FFMUXER_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    // An ASSERT macro returns without a value and would not compile in this function, so the
    // failure is recorded and null goes to the caller.
    EXPECT_NE(library, nullptr) << dlerror();
    if (!library)
        return nullptr;
    return reinterpret_cast<Korvel::Proc::MuxerRegistratorFunction>(dlsym(library, "Registrator"));
}

TEST(Registrator, RegistersOneCreatorPerContainerInListOrder)
{
    const auto registrator = LoadRegistrator();
    ASSERT_NE(registrator, nullptr);
    TestRegistry registry;
    registrator(&registry);

    std::vector<std::string> names;
    for (const auto& creator : registry.creators)
    {
        names.push_back(creator->GetName());
        EXPECT_EQ(creator->GetImplName(), Korvel::Conf::IFormatFile::MUXER_FFMPEG_IMPL);
        EXPECT_FALSE(creator->IsHardwareImpl());
        EXPECT_TRUE(creator->IsExist());
        // The one reference is the element of registry.creators; the loop variable is a C++
        // reference and adds none.
        EXPECT_EQ(creator->GetRefCount(), 1) << "the plug-in keeps no reference";
    }
    EXPECT_EQ(names, Korvel::Conf::GetFormatList());
    registrator(nullptr); // ignored
}

TEST(Registrator, RegistryFindsTheMuxerByContainerName)
{
    const auto registrator = LoadRegistrator();
    ASSERT_NE(registrator, nullptr);
    TestRegistry registry;
    registrator(&registry);

    const auto creator = registry.Find(Korvel::Conf::IFormatFile::FORMAT_MATROSKA);
    ASSERT_NE(creator, nullptr);
    const std::string path = TestFolder("registry") + "/found.mkv";
    auto file = ContainerFile(Korvel::Conf::IFormatFile::FORMAT_MATROSKA);
    file->SetKorvelSpecificMetadata(R"({"rvmp":{"version":"1.0"}})");
    const auto muxer = creator->Create(file, OutputAt(path));
    ASSERT_NE(muxer, nullptr);
    EXPECT_EQ(muxer->GetOutputFormatName(), "matroska");
    muxer->AddStream(AudioCodec());
    muxer->WriteHeader(1);
    muxer->Write(0, Packet(0, 0, 10000, 1920));
    muxer->Close();

    FileContents contents = ReadBack(path);
    EXPECT_EQ(contents.packetCounts, std::vector<int>{1});
    EXPECT_EQ(contents.tags["KORVELMETADATA"], R"({"rvmp":{"version":"1.0"}})");
    EXPECT_EQ(registry.Find("no-such-container"), nullptr);
}
}
