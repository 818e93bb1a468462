#include "Korvel/Rv/CapturePreset/CallbackPreset.h"
#include "Korvel/Rv/CapturePreset/PresetProxy.h"
#include "Korvel/Rv/CapturePreset/Storage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Korvel::Rv::CapturePreset;
using Journal = std::vector<std::string>;

std::string Joined(const std::list<std::string>& ids)
{
    std::string text;
    for (const auto& id : ids)
        text += (text.empty() ? "" : ",") + id;
    return text;
}

// A callback preset whose availability the scenario switches.
class SwitchablePreset : public CallbackPreset
{
public:
    using CallbackPreset::CallbackPreset;
    bool IsAvailable() const override { return available; }
    bool available = true;
};

// One storage and one proxy; every notification, activation and answer lands in one journal.
class World : public IStorageObserver, public IPresetObserver
{
public:
    World() { storage.RegisterEventHandler(this); }
    ~World() override { storage.UnregisterEventHandler(this); }

    std::shared_ptr<SwitchablePreset> Make(const std::string& type, const std::string& ownId, const std::string& tag,
                                           const PresetTexts& texts = {})
    {
        return std::make_shared<SwitchablePreset>(
            ownId, texts, [this, tag] { journal.push_back("activated " + tag); }, type);
    }

    std::shared_ptr<PresetProxy> MakeProxy(const std::shared_ptr<IPreset>& source, const PresetTexts& texts = {})
    {
        auto proxy = std::make_shared<PresetProxy>("Own", texts, source);
        proxy->RegisterEventHandler(this);
        keep.push_back(proxy);
        return proxy;
    }

    void Note(const std::string& entry) { journal.push_back(entry); }

    void OnPresetAdded(const std::shared_ptr<const IPreset>& preset) override
    {
        // Notified after the insertion: the storage already answers for the new preset.
        journal.push_back("added " + preset->GetId() + (storage.Get(preset->GetId()) == preset ? "" : " (not found)"));
    }
    void OnPresetRemoved(const std::shared_ptr<const IPreset>& preset) override
    {
        journal.push_back("removed " + preset->GetId() + (storage.Exists(preset->GetId()) ? " (still there)" : ""));
    }
    void OnPresetChanged() override { journal.push_back("changed"); }

    Storage storage;
    Journal journal;
    std::vector<std::shared_ptr<PresetProxy>> keep;
};

struct ScenarioCase
{
    const char* name;
    std::function<void(World&)> act;
    Journal expected;
};

class PresetScenario : public testing::TestWithParam<ScenarioCase>
{
};

TEST_P(PresetScenario, Runs)
{
    World world;
    GetParam().act(world);
    EXPECT_EQ(world.journal, GetParam().expected);
}

const ScenarioCase SCENARIOS[] = {
    {"DuplicateIdKeepsTheFirstAndTellsOfItOnly",
     [](World& w) {
         w.storage.Add(w.Make("Capture", "X", "first"));
         w.storage.Add(w.Make("Capture", "X", "second"));
         w.storage.Get("Capture-X")->Activate();
     },
     {"added Capture-X", "activated first"}},
    {"IdsAreListedInByteOrderWhateverTheOrderOfAdding",
     [](World& w) {
         w.Note("empty: [" + Joined(w.storage.GetListId()) + "]");
         w.storage.Add(w.Make("Screenshot", "A", "s"));
         w.storage.Add(w.Make("Capture", "b", "c1"));
         w.storage.Add(w.Make("Capture", "B", "c2"));
         w.Note(Joined(w.storage.GetListId()));
     },
     {"empty: []", "added Screenshot-A", "added Capture-b", "added Capture-B", "Capture-B,Capture-b,Screenshot-A"}},
    {"RemoveTellsOnceAfterTheEntryIsGoneAndAnUnknownIdTellsNobody",
     [](World& w) {
         w.storage.Add(w.Make("Capture", "X", "x"));
         w.storage.Remove("Capture-Y");
         w.storage.Remove("Capture-X");
         w.storage.Remove("Capture-X");
         w.Note(w.storage.Exists("Capture-X") ? "exists" : "gone");
     },
     {"added Capture-X", "removed Capture-X", "gone"}},
    {"UnknownIdGivesAnEmptyPointer",
     [](World& w) { w.Note(w.storage.Get("Capture-Nothing") ? "found" : "empty"); },
     {"empty"}},
    {"AddingAnEmptyPointerIsIgnored",
     [](World& w) {
         w.storage.Add(nullptr);
         w.Note("[" + Joined(w.storage.GetListId()) + "]");
     },
     {"[]"}},
    {"SetIdKeepsTheStorageKey",
     [](World& w) {
         auto preset = w.Make("Capture", "Old", "x");
         w.storage.Add(preset);
         preset->SetId("New");
         w.Note(w.storage.Get("Capture-Old") == preset ? "under old key" : "moved");
         w.Note(w.storage.Exists("Capture-New") ? "new key" : "no new key");
         w.Note(preset->GetId());
     },
     {"added Capture-Old", "under old key", "no new key", "Capture-New"}},
    {"CallbackPresetWithoutCallbackActivatesToNothing",
     [](World& w) {
         CallbackPreset preset("Silent", {}, nullptr, "Capture");
         preset.Activate();
         w.Note(preset.GetId() + (preset.IsAvailable() ? " available" : " unavailable"));
     },
     {"Capture-Silent available"}},
    {"TextsComeFromTheProducerAtEachCallAndUnknownIdsAreEmpty",
     [](World& w) {
         std::string language = "en";
         auto preset = w.Make("Capture", "X", "x", {{"name", [&language] { return "name/" + language; }}, {"tooltip", nullptr}});
         w.Note(preset->GetString("name"));
         language = "de";
         w.Note(preset->GetString("name"));
         w.Note("[" + preset->GetString("tooltip") + preset->GetString("nothing") + "]");
     },
     {"name/en", "name/de", "[]"}},
    {"ProxyWithoutSourceIsAnInertProxy",
     [](World& w) {
         auto proxy = w.MakeProxy(nullptr);
         proxy->Activate();
         w.Note(proxy->GetId() + (proxy->IsAvailable() ? " available" : " unavailable"));
     },
     {"Proxy-Own unavailable"}},
    {"ProxyTakesTheSourcesTypeAndTellsOncePerExchange",
     [](World& w) {
         auto proxy = w.MakeProxy(nullptr, {{"name", [] { return std::string("proxy text"); }}});
         auto capture = w.Make("Capture", "X", "capture", {{"name", [] { return std::string("source text"); }}});
         proxy->SetSource(capture);
         proxy->SetSource(capture);
         w.Note(proxy->GetId() + " " + proxy->GetString("name"));
         proxy->Activate();
         proxy->SetSource(w.Make("Screenshot", "Y", "screenshot"));
         w.Note(proxy->GetId());
     },
     {"changed", "Capture-Own proxy text", "activated capture", "changed", "Screenshot-Own"}},
    {"ProxyFollowsTheSourcesAvailabilityButNotItsNotifications",
     [](World& w) {
         auto source = w.Make("Capture", "X", "source");
         auto proxy = w.MakeProxy(source);
         source->RegisterEventHandler(&w);
         source->available = false;
         proxy->Activate();
         w.Note(proxy->IsAvailable() ? "available" : "unavailable");
         source->NotifyChanged();
         source->UnregisterEventHandler(&w);
         source->available = true;
         source->NotifyChanged();
         proxy->Activate();
     },
     {"unavailable", "changed", "activated source"}},
};

INSTANTIATE_TEST_SUITE_P(StorageAndProxy, PresetScenario, testing::ValuesIn(SCENARIOS),
                         [](const auto& info) { return std::string(info.param.name); });
}
