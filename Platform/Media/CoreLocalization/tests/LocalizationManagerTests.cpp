/*
 * Checks the translation manager through its process-wide singleton: functions set per domain, the
 * choice of a key's source text, and the fallback when a function throws.
 */
#include "Korvel/Core/LocalizationManager.h"
#include "Korvel/Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
using Korvel::Core::GetLocalizationManagerForDomain;
using Korvel::Core::LocalizationManager;

class Localization : public testing::Test
{
protected:
    // The singleton outlives each test, so a function left in place would change the results of
    // the next one. The null function removes both domains that the tests set.
    void TearDown() override { Manager().SetTranslationFunction({"core", "presets"}, nullptr); }

    static LocalizationManager& Manager() { return LocalizationManager::Instance(); }

    // Marks a text with its domain, so that a test sees which function ran.
    static std::string Marked(const std::string& text, const std::string& domain) { return domain + ":" + text; }
};

TEST_F(Localization, EachDomainUsesItsFunctionAndTheOthersKeepTheirTexts)
{
    // No function is set yet, so the text must come back unchanged.
    EXPECT_EQ(Manager().Translate("presets", "MP3"), "MP3");
    Manager().SetTranslationFunction({"core", "presets"}, &Marked);
    EXPECT_EQ(Manager().Translate("presets", "MP3"), "presets:MP3");
    EXPECT_EQ(Manager().Translate("core", "Stereo"), "core:Stereo");
    EXPECT_EQ(Manager().Translate("other", "Stereo"), "Stereo");

    // Both domains were set in one call and share a function object; removing one must leave the
    // other working.
    Manager().SetTranslationFunction({"presets"}, nullptr);
    EXPECT_EQ(Manager().Translate("presets", "MP3"), "MP3");
    EXPECT_EQ(Manager().Translate("core", "Stereo"), "core:Stereo");
}

TEST_F(Localization, KeysOfTheCoreDomainGiveTheirEnglishTextThroughTheFunction)
{
    Manager().SetTranslationFunction({"core"}, &Marked);
    const auto core = GetLocalizationManagerForDomain("core");
    // The rows follow the order of sources: the table's text, the table's text over a given one
    // ("ignored" is dropped), the given text for a key outside the table, and the key itself when
    // there is neither.
    const struct
    {
        const char* key;
        const char* text;
        const char* shown;
    } cases[] = {
        {"stereo", "", "core:Stereo"},
        {"all_images", "", "core:All images"},
        {"de_DE", "ignored", "core:Deutsch"},
        {"30000/1001", "29.97 fps", "core:29.97 fps"},
        {"no_such_key", "", "core:no_such_key"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core->Lookup(c.key, c.text), c.shown) << c.key;
    // "stereo" has a text in "core" only, and "presets" has no function here, so the bare key
    // comes back.
    EXPECT_EQ(GetLocalizationManagerForDomain("presets")->Lookup("stereo", ""), "stereo");
}

TEST_F(Localization, AThrowingFunctionLeavesTheTextAndIsLogged)
{
    Manager().SetTranslationFunction({"core"}, [](const std::string&, const std::string&) -> std::string {
        throw std::runtime_error("catalogue broken");
    });
    Korvel::Testing::LogCapture log;
    EXPECT_EQ(Manager().Translate("core", "Stereo"), "Stereo");
    // Translate logs the exception's what(), so the thrown message must appear exactly once.
    EXPECT_EQ(log.Count("catalogue broken"), 1);
}
}
