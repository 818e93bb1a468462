/*
 * Checks how typed values become texts in a settings store and how they are read back. The first
 * tests write through SettingValue, compare the raw text with GetString and then read the value
 * with ReadSetting. The parameterised suite goes the other way: it plants a text that does not
 * parse and expects the caller's default with one log entry. The last test expects the default
 * even when the store throws.
 */
#include "Korvel/App/MemorySettingsManager.h"
#include "Korvel/App/SettingValue.h"
#include "Korvel/Testing/Settings/LogCapture.h"
#include "Korvel/Testing/Settings/StoreNames.h"

#include <gtest/gtest.h>

using namespace Korvel;
using Korvel::Testing::LogCapture;
using Korvel::Testing::UniqueStoreName;

namespace
{
TEST(SettingValue, StringListsAreCompactJsonArrays)
{
    App::MemorySettingsManager store;
    // The comma, the quotes and the empty last element are the hard cases: a plain comma-joined
    // text would split the second element and blur the end of the list.
    const QStringList list{"one", "with, comma", "\"quoted\"", ""};
    App::SettingValue<QStringList>::Write(store, "list", list);
    EXPECT_EQ(store.GetString("list", ""), R"(["one","with, comma","\"quoted\"",""])");
    EXPECT_EQ(App::ReadSetting(store, "list", QStringList{"d"}), list);
}

TEST(SettingValue, ColoursAreHexArgbAndAnInvalidColourIsEmpty)
{
    App::MemorySettingsManager store;
    App::SettingValue<QColor>::Write(store, "colour", QColor(255, 214, 10, 153));
    // Alpha comes first: 153 is 99, 255 is ff, 214 is d6 and 10 is 0a in hexadecimal.
    EXPECT_EQ(store.GetString("colour", ""), "#99ffd60a");
    EXPECT_EQ(App::ReadSetting(store, "colour", QColor()), QColor(255, 214, 10, 153));

    App::SettingValue<QColor>::Write(store, "none", QColor());
    // The default "x" differs from the expected text, so this shows that an empty text was really
    // stored and that the key is not merely absent.
    EXPECT_EQ(store.GetString("none", "x"), "");
    // Red is a valid default, so an invalid result can only come from the stored empty text, which
    // counts as a value and not as damage.
    EXPECT_FALSE(App::ReadSetting(store, "none", QColor(Qt::red)).isValid());
}

TEST(SettingValue, DatesAreIsoTextInUtc)
{
    App::MemorySettingsManager store;
    const QDateTime moment = QDateTime::fromString("2024-05-06T07:08:09.123Z", Qt::ISODateWithMs);
    // The offset of 7200 seconds turns the moment into 09:08:09.123+02:00; the stored text must be
    // back at 07:08:09.123Z, milliseconds included.
    App::SettingValue<QDateTime>::Write(store, "moment", moment.toOffsetFromUtc(7200));
    EXPECT_EQ(store.GetString("moment", ""), "2024-05-06T07:08:09.123Z");
    EXPECT_EQ(App::ReadSetting(store, "moment", QDateTime()), moment);
}

TEST(SettingValue, WriteSettingTellsWhetherTheValueChanged)
{
    App::MemorySettingsManager store;
    // The key is absent and so reads as the default true; writing true leaves that reading as it
    // was. The next write makes it false, and repeating that write changes nothing again.
    EXPECT_FALSE(App::WriteSetting(store, "flag", true, true)) << "writing the default changes nothing";
    EXPECT_TRUE(App::WriteSetting(store, "flag", false, true));
    EXPECT_FALSE(App::WriteSetting(store, "flag", false, true));
}

// Stored texts that do not parse as the type read as the default, logged once per key.
struct DamagedText
{
    // Serves both as the gtest case name, so it must be unique in the list and hold only letters,
    // digits and underscores, and as the seed of the settings key.
    std::string name;
    std::string stored;
    // Hides the value type, so that rows for lists, colours, dates, rectangles and numbers fit one
    // suite; returns true when the read gave the row's own default.
    std::function<bool(const App::ISettingsManager&, const std::string&)> readsDefault;
};

class DamagedValue : public ::testing::TestWithParam<DamagedText>
{
};

TEST_P(DamagedValue, ReadsAsTheDefaultAndIsLoggedOnce)
{
    LogCapture log;
    App::MemorySettingsManager store;
    // A problem is logged once per key, so a key that another test had already reported would
    // leave nothing here to count.
    const std::string key = UniqueStoreName(GetParam().name);
    store.SetString(key, GetParam().stored);
    EXPECT_TRUE(GetParam().readsDefault(store, key));
    EXPECT_TRUE(GetParam().readsDefault(store, key));
    EXPECT_EQ(log.Count("(key " + key + ")"), 1);
}

// Some rows are near misses: "[1,2]" is valid JSON but its elements are not strings, "red" is a
// name QColor itself understands but not the stored hex form, and "#12345" has five digits where
// the stored form has eight.
INSTANTIATE_TEST_SUITE_P(
    Values, DamagedValue,
    ::testing::Values(DamagedText{"ListNotJson", "a, b",
                                  [](const App::ISettingsManager& s, const std::string& k)
                                  { return App::ReadSetting(s, k, QStringList{"d"}) == QStringList{"d"}; }},
                      DamagedText{"ListOfNumbers", "[1,2]",
                                  [](const App::ISettingsManager& s, const std::string& k)
                                  { return App::ReadSetting(s, k, QStringList{"d"}) == QStringList{"d"}; }},
                      DamagedText{"ColourName", "red",
                                  [](const App::ISettingsManager& s, const std::string& k)
                                  { return App::ReadSetting(s, k, QColor(Qt::blue)) == QColor(Qt::blue); }},
                      DamagedText{"ColourDigits", "#12345",
                                  [](const App::ISettingsManager& s, const std::string& k)
                                  { return App::ReadSetting(s, k, QColor(Qt::blue)) == QColor(Qt::blue); }},
                      DamagedText{"Date", "yesterday",
                                  [](const App::ISettingsManager& s, const std::string& k)
                                  { return !App::ReadSetting(s, k, QDateTime()).isValid(); }},
                      DamagedText{"RectangleAsText", "0,0,10,10",
                                  [](const App::ISettingsManager& s, const std::string& k)
                                  { return App::ReadSetting(s, k, QRect(1, 1, 1, 1)) == QRect(1, 1, 1, 1); }},
                      DamagedText{"NumberAsText", "ten",
                                  [](const App::ISettingsManager& s, const std::string& k)
                                  { return App::ReadSetting(s, k, 10.0) == 10.0; }}),
    [](const ::testing::TestParamInfo<DamagedText>& info) { return info.param.name; });

// A store that fails on every read.
class BrokenStore : public App::MemorySettingsManager
{
public:
    bool Contains(const std::string&) const override { throw std::runtime_error("disk gone"); }
    int GetInt(const std::string&, int) const override { throw std::runtime_error("disk gone"); }
};

TEST(SettingValue, AFailingStoreNeverThrowsOutOfARead)
{
    BrokenStore store;
    // The exception must end inside ReadSetting and come out as the default passed in, here 3.
    EXPECT_EQ(App::ReadSetting(store, "number", 3), 3);
    EXPECT_EQ(App::ReadSetting(store, "list", QStringList{"d"}), QStringList{"d"});
}
}
