/*
 * Loads the effect plugin as a shared library, looks up its entry function and lets it register
 * into a fake registry. The fake turns every registration call into one line of text and keeps the
 * lines in call order. The test then compares that list with the expected one, so the order is
 * checked along with ids, arity and priority.
 */
#include <Korvel/Proc/IEffectRegistry.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectBlendPalette.h>
#include <Korvel/Proc/SettingsEffectEmpty.h>
#include <Korvel/Proc/SettingsEffectGrabCut.h>
#include <Korvel/Proc/SettingsEffectRemoveBackground.h>
#include <Korvel/Proc/SettingsEffectShapeMask.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace RegistrationOrderTestSupport
{
// Notes every registration as "<arity> <class id> <implementation> <priority>".
class RecordingRegistry final : public Korvel::Proc::IEffectRegistry
{
public:
    void RegisterOneInputVideoEffect(const std::string& classId, const std::string& implName, OneInputCreator creator,
                                     int priority) override
    {
        Note("1", classId, implName, creator != nullptr, priority);
    }
    void RegisterTwoInputVideoEffect(const std::string& classId, const std::string& implName, TwoInputCreator creator,
                                     int priority) override
    {
        Note("2", classId, implName, creator != nullptr, priority);
    }
    void RegisterVarInputVideoEffect(const std::string& classId, const std::string& implName, VarInputCreator creator,
                                     int priority) override
    {
        Note("n", classId, implName, creator != nullptr, priority);
    }

    std::vector<std::string> calls;

private:
    void Note(char const* arity, std::string const& classId, std::string const& implName, bool creator, int priority)
    {
        // A creator cannot be compared with a known value from here, so only its presence is
        // recorded, as "creator" or "null".
        calls.push_back(std::string(arity) + " " + classId + " " + implName + " " + (creator ? "creator" : "null") +
                        " " + std::to_string(priority));
    }
};
}

TEST(PicEffectsRegistrationTest, TheEntryRegistersTheSixEffectsInOrder)
{
    using namespace Korvel::Proc;
    // RTLD_NOW resolves all symbols at load time, so an unresolved one fails here with a dlerror
    // text and not in the middle of registration.
    void* plugin = dlopen("libPicEffects.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    auto entry = reinterpret_cast<EffectRegistratorFunction>(dlsym(plugin, "Registrator"));
    ASSERT_NE(entry, nullptr);
    RegistrationOrderTestSupport::RecordingRegistry registry;
    entry(&registry);
    const std::string tail = " " + ImplNames::KORVEL + " creator 0";
    const std::vector<std::string> expected = {
        "1 " + SettingsEffectEmpty::CLASS_ID + tail,
        "2 " + SettingsEffectBlendPalette::CLASS_ID + tail,
        "2 " + SettingsEffectGrabCut::CLASS_ID + tail,
        "2 " + SettingsEffectGrabCutSegmentation::CLASS_ID + tail,
        "n " + SettingsEffectRemoveBackground::CLASS_ID + tail,
        "1 " + SettingsEffectShapeMask::CLASS_ID + tail,
    };
    // Comparing whole vectors makes a missing, extra, repeated or reordered registration fail.
    EXPECT_EQ(registry.calls, expected);
    dlclose(plugin);
}
