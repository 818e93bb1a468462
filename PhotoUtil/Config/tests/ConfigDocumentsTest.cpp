/*
 * Runs the readers on documents written to the resources folder and on those shipped as Qt
 * resources under TestPlugin. The recorders reduce what they receive to short strings and
 * counters, and DescriptionOf reduces an exception to its text, so each test compares plain
 * values. The last test starts its own executable again, so that saved presets have to travel
 * through stored settings and not through memory.
 */
#include <Korvel/PhotoUtil/Config/BaseConfig.h>
#include <Korvel/PhotoUtil/Config/ConfigLoaderException.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Core/Exceptions.h>

#include <ResourcesFolderTest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace Korvel;
using namespace Korvel::PhotoUtil;
using namespace Korvel::PhotoUtil::Config;

namespace
{
// Each group becomes one string: name, item count, the first item's shape or preset if there is an
// item, and the kind of node. "Arrows:2:arrow:intensity" is a group of two items, the first an
// arrow, whose node holds "value"; ":node" marks a node without it and ":null" no node.
struct GroupRecorder : IParserConfigGroup
{
    void ParseGroup(const std::string& name, const SP<const ISerializerCollection>& items,
                    const SP<const ISerializer>& node) override
    {
        std::string entry = name + ":" + std::to_string(items->Count());
        // The inner Get is the default of the outer one: "shape" wins, then "preset", then an
        // empty text.
        if (items->Count() > 0)
            entry += ":" + (*items)[0]->Get("shape", (*items)[0]->Get("preset", ""));
        entry += node ? (node->Exists("value") ? ":intensity" : ":node") : ":null";
        groups.push_back(entry);
    }
    void ParseAdditionalInfo(const SP<const ISerializer>& info) override
    {
        // Counted because an empty tree and no call at all would both leave customPreset empty.
        ++customPresetCalls;
        customPreset = info->Get("favourite", std::string());
    }
    void ParseAdditionalInfo(const SP<const ISerializerCollection>& info) override { editors = info->Count(); }
    void FillSerializer(const SP<ISerializer>& root) override { fill(root); }

    std::vector<std::string> groups;
    std::uint64_t editors = 0;
    int customPresetCalls = 0;
    std::string customPreset;
    // Replaced by a test that needs a document with content; the default adds nothing to what Fill
    // writes.
    std::function<void(const SP<ISerializer>&)> fill = [](const SP<ISerializer>&) {};
};

// Not a grouped consumer, so the base reader hands it the whole root in one call.
struct PlainRecorder : IParserConfigBase
{
    void ParseSerializer(const SP<const ISerializer>& root) override
    {
        ++calls;
        fontCount = root->Exists("fonts") ? static_cast<int>(root->GetCollection("fonts")->Count()) : 0;
    }
    int calls = 0;
    // Stays -1 until a document arrives; 0 means one arrived without "fonts".
    int fontCount = -1;
};

// Writes the same "favourite" key that GroupRecorder reads back.
struct Favourite : ISerializable
{
    void Serialize(const boost::intrusive_ptr<ISerializer>& s) const override { s->Set("favourite", name); }
    void Deserialize(const boost::intrusive_ptr<const ISerializer>&) override {}
    std::string name;
};

// JSON errors are caught first because their text sits in a tag of its own. A call that does not
// throw gives "no exception", so a missing error fails the comparison.
std::string DescriptionOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const Core::JsonException& e)
    {
        const std::string* text = boost::get_error_info<Core::JsonException::TagParseError>(e);
        return text ? *text : std::string("json without text");
    }
    catch (const Korvel::Exception& e)
    {
        return GetDescription(e);
    }
    return "no exception";
}

using ConfigDocuments = Korvel::PhotoUtil::Testing::ResourcesFolderTest;
} // namespace

TEST_F(ConfigDocuments, ResourceDocumentIsDeliveredGroupByGroupSkippingDisabledOnes)
{
    GroupRecorder consumer;
    FilterConfig().Parse(consumer, "TestPlugin", "Shapes.json", true);
    // Collections written as objects ("0", "1") and as arrays both work.
    EXPECT_EQ((std::vector<std::string>{"Arrows:2:arrow:intensity", "Frames:1:frame:null"}), consumer.groups);
}

TEST_F(ConfigDocuments, PathsAndWhichFileWins)
{
    const BaseConfig config;
    EXPECT_EQ(QString::fromStdString((m_resources / "Shape-Arrows-utf8.json").string()), config.LocalPath("Shape-Arrows-utf8.json"));
    EXPECT_EQ(":/VovudEroShape/configs/Shape-Arrows-utf8.json", config.ResourcePath("VovudEroShape", "Shape-Arrows-utf8.json"));
    // An absolute name is returned as it is, without the resources folder in front.
    EXPECT_EQ("/abs/x.json", config.LocalPath("/abs/x.json"));

    // A file of the same name in the resources folder wins over the plug-in's copy.
    WriteLocal("Shapes.json", R"({"config":{"schemaVersion":0,"groups":[{"name":"Local","items":[]}]}})");
    GroupRecorder local;
    FilterConfig().Parse(local, "TestPlugin", "Shapes.json", true);
    // With no items the shape part is left out, which gives "Local:0:null".
    EXPECT_EQ((std::vector<std::string>{"Local:0:null"}), local.groups);
    // Asked for the plug-in's own copy, the reader passes the file on disk over.
    GroupRecorder embedded;
    FilterConfig().ParseEmbedded(embedded, "TestPlugin", "Shapes.json", true);
    // Two groups identify the shipped document; the one on disk has a single group.
    EXPECT_EQ(2u, embedded.groups.size());
    // This name exists on disk only, so "not found" shows that the disk was not consulted.
    WriteLocal("OnlyOnDisk.json", R"({"config":{"schemaVersion":0,"groups":[]}})");
    EXPECT_EQ("Can not read configuration: file \"OnlyOnDisk.json\" not found",
              DescriptionOf([&] { FilterConfig().ParseEmbedded(embedded, "TestPlugin", "OnlyOnDisk.json", true); }));

    // An empty one does not hide it: the plug-in's copy is read.
    WriteLocal("Shapes.json", "");
    GroupRecorder fallback;
    FilterConfig().Parse(fallback, "TestPlugin", "Shapes.json", true);
    EXPECT_EQ(2u, fallback.groups.size());
}

TEST_F(ConfigDocuments, UnreadableFilesFailOnlyWhenRequired)
{
    GroupRecorder consumer;
    EXPECT_EQ("Can not read configuration: file \"Missing.json\" not found",
              DescriptionOf([&] { FilterConfig().Parse(consumer, "TestPlugin", "Missing.json", true); }));
    EXPECT_NO_THROW(FilterConfig().Parse(consumer, "TestPlugin", "Missing.json", false));
    // There is no resource copy of this name either, yet the message must say "is empty", because
    // one of the two paths did open.
    WriteLocal("Empty.json", "");
    EXPECT_EQ("Can not read configuration: file \"Empty.json\" is empty",
              DescriptionOf([&] { FilterConfig().Parse(consumer, "TestPlugin", "Empty.json", true); }));
    EXPECT_THROW(FilterConfig().Parse(consumer, "TestPlugin", "Missing.json", true), ConfigLoaderException);
    // Neither the failed reads nor the optional one may have reached the consumer.
    EXPECT_TRUE(consumer.groups.empty());
}

TEST_F(ConfigDocuments, BrokenDocumentsFailAfterDeliveringEarlierGroups)
{
    struct Case
    {
        std::string text;
        std::string error;
        std::size_t delivered;
    };
    // The first document has no version and fails through the default of -1. The third would pass
    // as version 0 if cut to 32 bits. In the last, "c" lacks its items, so "a" and "b" are
    // delivered while "d" and "e" are never reached.
    const Case cases[] = {
        {R"({"config":{"groups":[]}})", "Unknown schema version of config", 0},
        {R"({"config":{"schemaVersion":1,"groups":[]}})", "Unknown schema version of config", 0},
        {R"({"config":{"schemaVersion":4294967296,"groups":[]}})", "Unknown schema version of config", 0}, // 2^32
        {R"({"config":{"schemaVersion":0}})", "Not all required nodes are found in config", 0},
        {R"({"config":{"schemaVersion":0,"groups":[{"name":"a","items":[]},{"name":"b","items":[]},{"name":"c"},)"
         R"({"name":"d","items":[]},{"name":"e","items":[]}]}})",
         "Not all required nodes are found in current group", 2},
    };
    for (const Case& c : cases)
    {
        WriteLocal("Broken.json", c.text);
        // A new consumer for each case, so the count of delivered groups starts from zero.
        GroupRecorder consumer;
        EXPECT_EQ(c.error, DescriptionOf([&] { FilterConfig().Parse(consumer, "TestPlugin", "Broken.json", true); }))
            << c.text;
        EXPECT_EQ(c.delivered, consumer.groups.size()) << c.text;
    }
    // Only the exception type is checked here, as the text comes from the parser.
    WriteLocal("Broken.json", "{not json");
    GroupRecorder consumer;
    EXPECT_THROW(FilterConfig().Parse(consumer, "TestPlugin", "Broken.json", true), Core::JsonException);
}

TEST_F(ConfigDocuments, PlainConsumersReadTheWholeRootAndFillWritesWhatTheyRead)
{
    // The collection is written as an object with the keys "0" and "1" and must still count as two
    // fonts.
    WriteLocal("Fonts.json", R"({"config":{"schemaVersion":0,"fonts":{"0":"A","1":"B"}}})");
    PlainRecorder fonts;
    FilterConfig().Parse(fonts, "TestPlugin", "Fonts.json", true);
    EXPECT_EQ(1, fonts.calls);
    EXPECT_EQ(2, fonts.fontCount);

    const std::string written = (m_resources / "Written.json").string();
    PlainRecorder nothing;
    // PlainRecorder does not override FillSerializer, so the file holds nothing but the version.
    BaseConfig().Fill(nothing, written);
    std::ifstream in(written);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(R"({"config":{"schemaVersion":0}})", text);
    // The absolute path passes through LocalPath unchanged, which lets the reader open the file
    // just written.
    BaseConfig().Parse(nothing, "TestPlugin", written, true);
    EXPECT_EQ(1, nothing.calls);
    GroupRecorder grouped;
    // The same file suits a plain consumer but not a grouped one, since it has no "groups".
    EXPECT_EQ("Not all required nodes are found in config",
              DescriptionOf([&] { BaseConfig().Parse(grouped, "TestPlugin", written, true); }));

    // A grouped document written by Fill reads back group by group.
    const std::string groupsFile = (m_resources / "Groups.json").string();
    GroupRecorder writer;
    writer.fill = [](const SP<ISerializer>& root) {
        auto groups = root->SetCollection("groups");
        auto group = groups->AddItem();
        group->Set("name", "G");
        // Setting a value on the collection itself is expected to make one item holding it, read
        // back below as "G:1:circle".
        group->SetCollection("items")->Set("shape", "circle");
    };
    BaseConfig().Fill(writer, groupsFile);
    GroupRecorder reader;
    FilterConfig().Parse(reader, "TestPlugin", groupsFile, true);
    EXPECT_EQ((std::vector<std::string>{"G:1:circle:null"}), reader.groups);
}

TEST_F(ConfigDocuments, PresetDocumentsDeliverEditorsGroupsAndCustomPresets)
{
    GroupRecorder consumer;
    PresetConfig("Arrows").Parse(consumer, "TestPlugin", "Presets.json", true);
    EXPECT_EQ(1u, consumer.editors);
    // The preset reader passes the group itself as the node, and that has no "value", hence
    // ":node" and not ":intensity".
    EXPECT_EQ((std::vector<std::string>{"Basic:1:red:node"}), consumer.groups);
    EXPECT_EQ(1, consumer.customPresetCalls); // an empty tree when nothing is stored
    EXPECT_EQ("", consumer.customPreset);

    PlainRecorder plain;
    // A plain consumer gets std::bad_cast here, unlike with the other readers, which would give it
    // the root.
    EXPECT_THROW(PresetConfig("Arrows").Parse(plain, "TestPlugin", "Presets.json", true), std::bad_cast);
    WriteLocal("NoEditors.json", R"({"config":{"schemaVersion":0,"groups":[]}})");
    EXPECT_EQ("Preset config is invalid.",
              DescriptionOf([&] { PresetConfig("Arrows").Parse(consumer, "TestPlugin", "NoEditors.json", true); }));
}

// Custom presets saved by one process are read by a new one through the settings file.
TEST_F(ConfigDocuments, CustomPresetsSurviveIntoANewProcess)
{
    // Both processes run this same test, and the variable selects the reading part. The return
    // keeps the child from starting a child of its own.
    if (const char* phase = std::getenv("LUMETRA_TEST_PRESETS_PHASE"); phase && std::string(phase) == "read")
    {
        GroupRecorder consumer;
        PresetConfig("Arrows").Parse(consumer, "TestPlugin", "Presets.json", true);
        EXPECT_EQ("blue", consumer.customPreset);
        return;
    }
    Favourite favourite;
    favourite.name = "blue";
    PresetConfig::SavePresetsInfo("Arrows", favourite);
    // Saved last and under another name: if the key ignored the name, the child would read
    // "ignored" instead of "blue".
    favourite.name = "ignored";
    PresetConfig::SavePresetsInfo("Other", favourite);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LUMETRA_TEST_PRESETS_PHASE", "read");
    // Passes on this process's settings location, since the child has to read what was saved
    // above.
    environment.insert("LUMETRA_TEST_CONFIG_HOME", QString::fromLocal8Bit(std::getenv("XDG_CONFIG_HOME")));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ConfigDocuments.CustomPresetsSurviveIntoANewProcess"});
    // Stops the test if the child does not finish within 60 seconds, as its exit code would then
    // mean nothing.
    ASSERT_TRUE(child.waitForFinished(60000));
    // A failed expectation in the child gives a non-zero exit code, and its output is shown here.
    EXPECT_EQ(0, child.exitCode()) << child.readAllStandardOutput().toStdString();
}
