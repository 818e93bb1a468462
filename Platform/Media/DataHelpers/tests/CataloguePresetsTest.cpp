// Every preset of the built-in catalogues finds data helpers for its container and codecs, and its
// own values are ones those helpers accept.

#include <Korvel/ClientAPI/PresetStorage.h>
#include <Korvel/Conf/DataHelpers.h>
#include <Korvel/Conf/FakeConstraintConsumer.h>
#include <Korvel/Conf/FormatList.h>
#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Conf/IPreset.h>
#include <Korvel/Proc/IFilterFrameRate.h>
#include <Korvel/Proc/IFilterResample.h>
#include <Korvel/Proc/IFilterResize.h>

#include <Lumetra/Testing/TestEnvironment.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace Korvel;
using Conf::CreateDataHelper;
using Conf::IPreset;

namespace
{
struct StreamKind
{
    std::string type;
    std::string codecKey;
    std::vector<std::string> filters; // filter class ids whose preset nodes the stream holds
};

const std::vector<StreamKind>& StreamKinds()
{
    static const std::vector<StreamKind> kinds{
        {IPreset::STREAM_TYPE_VIDEO, IPreset::KEY_FILTER_VIDEO_CODEC,
         {Proc::IFilterResize::CLASS_ID, Proc::IFilterFrameRate::CLASS_ID}},
        {IPreset::STREAM_TYPE_AUDIO, IPreset::KEY_FILTER_AUDIO_CODEC, {Proc::IFilterResample::CLASS_ID}}};
    return kinds;
}

// The container the preset widgets find for an extension (a later pair of the list wins).
std::string FormatOfExtension(const std::string& extension)
{
    std::string format;
    for (const auto& [name, candidate] : Conf::GetFormatExtensionList())
        if (candidate == extension)
            format = name;
    return format;
}

std::vector<std::string> AllowedTexts(const Conf::IDataHelper& helper, const std::string& key)
{
    auto consumer = Conf::FakeConstraintConsumer::Create();
    helper.GetPropertyConstraints().at(key)->Feed(consumer);
    std::vector<std::string> texts;
    for (const Core::Property& entry : consumer->GetValue())
        texts.push_back(entry.GetString());
    return texts;
}

// Fails for each value of `node` that the helper's correction changes; returns how many of the
// helper's constraint keys the node holds.
std::size_t ExpectAccepted(const Conf::IDataHelper& helper, const Core::Property& node, const std::string& what)
{
    Core::Property corrected = node;
    helper.Correct(corrected);
    std::size_t held = 0;
    for (const auto& entry : helper.GetPropertyConstraints())
    {
        if (!node.ChildExists(entry.first))
            continue;
        ++held;
        EXPECT_TRUE(corrected[entry.first] == node[entry.first]) << what << ": " << entry.first << " is not allowed";
    }
    EXPECT_TRUE(corrected == node) << what << " changes under correction";
    return held;
}

ioPath BuiltIn(const std::string& name)
{
    // A folder without catalogues: the storage reads the ones built into the library.
    return ioPath(Lumetra::Testing::TemporaryHome()) / "no-catalogues" / name;
}

class CataloguePresetsTest : public ::testing::TestWithParam<std::string>
{
};
}

TEST_P(CataloguePresetsTest, PresetsFitTheirContainerAndCodecHelpers)
{
    const auto storage = ClientAPI::PresetStorage::Create();
    storage->LoadPresets(BuiltIn(GetParam()), ioPath());
    const auto presets = storage->GetPresets();
    ASSERT_FALSE(presets.empty());

    for (const auto& preset : presets)
    {
        SCOPED_TRACE(preset->GetId());
        const std::string container = preset->GetFormatFile()->GetContainer();
        EXPECT_EQ(FormatOfExtension(preset->GetFileExtension()), container) << "extension " << preset->GetFileExtension();
        boost::intrusive_ptr<Conf::IDataHelper> containerHelper;
        ASSERT_NO_THROW(containerHelper = CreateDataHelper(IPreset::KEY_FORMAT, container)) << container;

        std::size_t streams = 0;
        for (const StreamKind& kind : StreamKinds())
        {
            std::vector<std::uint32_t> indices;
            preset->GetStreamIndices(kind.type, indices);
            for (const std::uint32_t index : indices)
            {
                ++streams;
                const Core::Property& stream = preset->GetStreamSettings(index);
                const Core::Property& codec = stream[kind.codecKey];
                const std::string codecId = codec[Conf::IFormatCodec::TAG_CODEC_ID].GetString();
                SCOPED_TRACE(kind.type + " " + codecId);

                const auto allowed = AllowedTexts(*containerHelper,
                                                  kind.codecKey + Core::Property::SEPARATOR
                                                      + Conf::IFormatCodec::TAG_CODEC_ID);
                EXPECT_NE(std::find(allowed.begin(), allowed.end(), codecId), allowed.end())
                    << container << " does not hold " << codecId;
                boost::intrusive_ptr<Conf::IDataHelper> codecHelper;
                ASSERT_NO_THROW(codecHelper = CreateDataHelper(kind.codecKey, codecId));

                std::size_t checked = ExpectAccepted(*codecHelper, codec, "codec node");
                ExpectAccepted(*containerHelper, codec, "codec node in " + container);
                for (const std::string& filter : kind.filters)
                {
                    if (!stream.ChildExists(filter))
                        continue;
                    const Core::Property& node = stream[filter];
                    checked += ExpectAccepted(*codecHelper, node, filter + " for the codec");
                    checked += ExpectAccepted(*CreateDataHelper(filter, ""), node, filter);
                }
                EXPECT_GT(checked, 0u) << "no value of the stream was checked";
            }
        }
        EXPECT_GT(streams, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, CataloguePresetsTest,
                         ::testing::Values("Presets-utf8-vistrel.json", "Presets-utf8-vistrel-sharing.json"));
