/*
 * Checks the INI file store and the memory store through the interface they share, and then what
 * only the file store does. A table of ValueCase entries is written and read back in both stores,
 * for the file store also through a second object on the same file. EveryStore runs the common
 * rules on defaults, wrong types, groups, empty keys and observers once for each store kind. The
 * remaining tests cover the file itself: its place, damage, an unreadable path and the moment of
 * writing. Tests on files take a name from UniqueStoreName, so that they do not meet each other's
 * values.
 */
#include "Korvel/App/ISettingsManagerObserver.h"
#include "Korvel/App/MemorySettingsManager.h"
#include "Korvel/App/SettingsManager.h"
#include "Korvel/Testing/Settings/LogCapture.h"
#include "Korvel/Testing/Settings/StoreNames.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Korvel;
using Korvel::Testing::LogCapture;
using Korvel::Testing::ReadStoreFile;
using Korvel::Testing::StoreFilePath;
using Korvel::Testing::UniqueStoreName;

namespace
{
std::shared_ptr<App::SettingsManager> OpenStore(const std::string& name)
{
    // The second argument is the folder below the configuration root, which the location test
    // expects to be "/Korvel/".
    return std::make_shared<App::SettingsManager>(QString::fromStdString(name), QStringLiteral("Korvel"));
}

std::vector<std::uint8_t> AllBytes()
{
    std::vector<std::uint8_t> bytes;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int value = 0; value < 256; ++value)
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

// Writes one value and checks it reads back unchanged through the given store.
struct ValueCase
{
    // Serves as the gtest name suffix and as the last part of the key, so it must be unique in the
    // table and hold only letters, digits and underscores.
    std::string name;
    std::function<void(App::ISettingsManager&, const std::string&)> write;
    std::function<void(const App::ISettingsManager&, const std::string&)> expectReadBack;
};

// Builds a case from a setter and getter pair of the interface. `otherDefault` must differ from
// `value`: BoolFalse reads with the default true, so a getter that lost the value and fell back to
// its default fails the check.
template <class T>
ValueCase MakeCase(const std::string& name, void (App::ISettingsManager::*set)(const std::string&, T),
                   T (App::ISettingsManager::*get)(const std::string&, T) const, T value, T otherDefault)
{
    // The lambdas capture by copy because they run long after this function has returned.
    return {name, [=](App::ISettingsManager& store, const std::string& key) { (store.*set)(key, value); },
            [=](const App::ISettingsManager& store, const std::string& key)
            { EXPECT_EQ((store.*get)(key, otherDefault), value); }};
}

ValueCase StringCase(const std::string& name, const std::string& value)
{
    // No string in the table may be "default", or a lost value would go unnoticed.
    return {name, [=](App::ISettingsManager& store, const std::string& key) { store.SetString(key, value); },
            [=](const App::ISettingsManager& store, const std::string& key)
            { EXPECT_EQ(store.GetString(key, "default"), value); }};
}

ValueCase BytesCase(const std::string& name, const std::vector<std::uint8_t>& value)
{
    return {name, [=](App::ISettingsManager& store, const std::string& key) { store.SetByteArray(key, value); },
            [=](const App::ISettingsManager& store, const std::string& key) {
                // The default is not empty, so BytesEmpty shows that a stored empty array is told
                // apart from a missing key.
                EXPECT_EQ(store.GetByteArray(key, {9, 9}), value);
            }};
}

ValueCase DoubleCase(const std::string& name, double value)
{
    // EXPECT_EQ compares doubles exactly, so a text form that drops even the last digit of 1.0 /
    // 3.0 fails. The default -7.5 is not among the tested values.
    return MakeCase<double>(name, &App::ISettingsManager::SetDouble, &App::ISettingsManager::GetDouble, value, -7.5);
}

std::vector<ValueCase> ValueCases()
{
    using S = App::ISettingsManager;
    // The values are picked for the places where a text file can lose them: the limits of each
    // integer type, 5e-324 as the smallest double above zero, and strings that INI syntax could
    // take for a list, a comment, an escape or a section. "@ByteArray(x)" has the very form in
    // which QSettings writes byte arrays, yet must come back as a string.
    return {
        MakeCase<bool>("BoolTrue", &S::SetBool, &S::GetBool, true, false),
        MakeCase<bool>("BoolFalse", &S::SetBool, &S::GetBool, false, true),
        MakeCase<int>("IntZero", &S::SetInt, &S::GetInt, 0, 5),
        MakeCase<int>("IntNegative", &S::SetInt, &S::GetInt, -1, 5),
        MakeCase<int>("IntMax", &S::SetInt, &S::GetInt, std::numeric_limits<int>::max(), 5),
        MakeCase<int>("IntMin", &S::SetInt, &S::GetInt, std::numeric_limits<int>::min(), 5),
        MakeCase<std::int64_t>("Int64Max", &S::SetInt64, &S::GetInt64, std::numeric_limits<std::int64_t>::max(), 5),
        MakeCase<std::int64_t>("Int64Min", &S::SetInt64, &S::GetInt64, std::numeric_limits<std::int64_t>::min(), 5),
        DoubleCase("DoubleTenth", 0.1),
        DoubleCase("DoubleFrameRate", 29.97),
        DoubleCase("DoubleThird", 1.0 / 3.0),
        DoubleCase("DoubleHuge", -1e300),
        DoubleCase("DoubleSubnormal", 5e-324),
        DoubleCase("DoubleWhole", 30.0),
        StringCase("StringEmpty", ""),
        StringCase("StringPlain", "plain"),
        StringCase("StringWithComma", "a, b"),
        StringCase("StringQuoted", "\"quoted\" 'single'"),
        StringCase("StringSpaces", "  spaced  "),
        StringCase("StringUnicode", "\xc3\xbcn\xc3\xaf"
                                    "c\xc3\xb8"
                                    "d\xc3\xa9 \xe2\x9c\x93"),
        StringCase("StringLooksLikeBytes", "@ByteArray(x)"),
        StringCase("StringLineBreak", "line\nbreak\ttab"),
        StringCase("StringIniSyntax", "[section] key=value ; comment # hash"),
        StringCase("StringBackslash", "C:\\folder\\file"),
        BytesCase("BytesEmpty", {}),
        BytesCase("BytesZero", {0}),
        BytesCase("BytesAll", AllBytes()),
    };
}

class StoreValueRoundTrip : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(StoreValueRoundTrip, ReadsBackFromTheSameObjectAndAfterARestart)
{
    const std::string name = UniqueStoreName("RoundTrip");
    // Two group levels in the key check nested groups along with the value.
    const std::string key = "Group/Sub/" + GetParam().name;
    {
        // The inner scope destroys this store before the file is looked for. The object opened
        // afterwards therefore cannot lean on a first one that is still alive.
        auto store = OpenStore(name);
        GetParam().write(*store, key);
        GetParam().expectReadBack(*store, key);
    }
    EXPECT_TRUE(QFileInfo::exists(StoreFilePath(name)));
    auto restarted = OpenStore(name);
    GetParam().expectReadBack(*restarted, key);
}

TEST_P(StoreValueRoundTrip, ReadsBackFromTheMemoryStore)
{
    // Each test has a memory store of its own, so one fixed key serves all cases.
    App::MemorySettingsManager store;
    GetParam().write(store, "Group/Sub/key");
    GetParam().expectReadBack(store, "Group/Sub/key");
}

INSTANTIATE_TEST_SUITE_P(Values, StoreValueRoundTrip, ::testing::ValuesIn(ValueCases()),
                         [](const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

TEST(SettingsManager, KeepsItsFileInTheKorvelFolderOfTheUserConfiguration)
{
    const std::string name = UniqueStoreName("Location");
    auto store = OpenStore(name);
    // Something is written first, and both paths are then made absolute so that only the location
    // is compared, not its spelling. XDG_CONFIG_HOME has to be set for the run: with an empty
    // value the expected start would be just "/Korvel/".
    store->SetInt("k", 1);
    EXPECT_EQ(QFileInfo(store->GetFileName()).absoluteFilePath(), QFileInfo(StoreFilePath(name)).absoluteFilePath());
    EXPECT_TRUE(StoreFilePath(name).startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Korvel/"));
}

TEST(SettingsManager, AnotherObjectOnTheSameFileSeesAWriteAtOnce)
{
    const std::string name = UniqueStoreName("Shared");
    auto first = OpenStore(name);
    // Both objects are open before the write, and nothing is flushed or reopened between the write
    // and the read.
    auto second = OpenStore(name);
    first->SetString("k", "v");
    EXPECT_EQ(second->GetString("k", ""), "v");
}

// Each store kind behind one interface.
using StoreFactory = std::function<std::shared_ptr<App::ISettingsManager>()>;

class EveryStore : public ::testing::TestWithParam<StoreFactory>
{
protected:
    // The parameter is a factory, not a store. It is called as the fixture is built, and gtest
    // builds one for each test, so no test sees keys left by another.
    std::shared_ptr<App::ISettingsManager> store = GetParam()();
};

TEST_P(EveryStore, MissingKeysGiveTheDefaults)
{
    EXPECT_FALSE(store->Contains("missing"));
    EXPECT_TRUE(store->GetBool("missing", true));
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetString("missing", "d"), "d");
    EXPECT_EQ(store->GetByteArray("missing", {1, 2}), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(store->GetInt64("missing", -3), -3);
    EXPECT_EQ(store->GetDouble("missing", 2.5), 2.5);
}

TEST_P(EveryStore, ValuesOfAnotherTypeGiveTheDefaultAndAreLoggedOncePerKey)
{
    LogCapture log;
    // Problems are logged once per key in the process, so each store kind gets keys of its own.
    const std::string prefix = UniqueStoreName("WrongType") + "/";
    const std::string text = prefix + "text", number = prefix + "number", big = prefix + "big",
                      fraction = prefix + "fraction", bytes = prefix + "bytes";
    store->SetString(text, "abc");
    store->SetInt(number, 5);
    // 1 << 40 is 1099511627776, far above the int maximum of 2147483647. GetInt must refuse it,
    // since cutting it to 32 bits would give 0. The one is widened before the shift because an int
    // cannot be shifted by 40.
    store->SetInt64(big, std::int64_t(1) << 40);
    store->SetDouble(fraction, 1.5);
    store->SetByteArray(bytes, {1, 2, 3});

    // The second round repeats each failing read. The defaults must come back again, but the
    // counts below must not grow.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(store->GetInt(text, 7), 7);
        EXPECT_EQ(store->GetInt64(text, 7), 7);
        EXPECT_EQ(store->GetDouble(text, 7.0), 7.0);
        EXPECT_TRUE(store->GetBool(text, true));
        EXPECT_EQ(store->GetByteArray(number, {9}), std::vector<std::uint8_t>{9});
        EXPECT_EQ(store->GetInt(big, 7), 7);
        // 1.5 is refused, not rounded to 2.
        EXPECT_EQ(store->GetInt(fraction, 7), 7);
        EXPECT_EQ(store->GetString(bytes, "d"), "d");
    }
    // Reports are kept apart by function and key. GetInt, GetInt64, GetDouble and GetBool each
    // fail on this key in both rounds, so eight failed reads leave four lines.
    EXPECT_EQ(log.Count("(key " + text + ")"), 4) << "one line for each getter that met the key";
    EXPECT_EQ(log.Count("(key " + number + ")"), 1);
    EXPECT_EQ(log.Count("(key " + big + ")"), 1);
    EXPECT_EQ(log.Count("(key " + bytes + ")"), 1);
    EXPECT_FALSE(log.AnyContains("abc")) << "values are never logged";
}

TEST_P(EveryStore, NumbersReadAsTextAndWholeNumbersAsFloatingPoint)
{
    // Only widening or textual readings are expected to work across types: the int 42 reads as
    // "42", 42.0 and a 64-bit 42.
    store->SetInt("number", 42);
    EXPECT_EQ(store->GetString("number", ""), "42");
    EXPECT_EQ(store->GetDouble("number", 0.0), 42.0);
    EXPECT_EQ(store->GetInt64("number", 0), 42);
}

TEST_P(EveryStore, RemoveAndContainsAreCaseSensitive)
{
    store->SetInt("Key", 1);
    EXPECT_TRUE(store->Contains("Key"));
    // A store that folds case would find "Key" here.
    EXPECT_FALSE(store->Contains("key"));
    store->Remove("Key");
    EXPECT_FALSE(store->Contains("Key"));
    EXPECT_EQ(store->GetInt("Key", 9), 9);
}

TEST_P(EveryStore, GroupsHoldTheKeysBelowThemAtAnyDepth)
{
    store->SetBool("Rv/Tutorial/onboarding_was_shown", true);
    store->SetBool("Rv/Tutorial/Deep/flag", true);
    store->SetInt("Rv/Other", 1);
    // "RvX" begins with the same letters as "Rv" and must not show up among its keys.
    store->SetInt("RvX/c", 1);

    EXPECT_TRUE(store->ContainsGroup("Rv/Tutorial"));
    EXPECT_TRUE(store->ContainsGroup("Rv/Tutorial/"));
    EXPECT_TRUE(store->ContainsGroup("RvX"));
    // "Rv/Tut" is only the beginning of a group name, and "Rv/Other" is a key with nothing below
    // it, so neither counts as a group.
    EXPECT_FALSE(store->ContainsGroup("Rv/Tut"));
    EXPECT_FALSE(store->ContainsGroup("Rv/Other"));
    // Keys come back relative to the group and in sorted order. "Tutorial/Deep/flag" stands before
    // "Tutorial/onboarding_was_shown" because capital letters sort before small ones.
    EXPECT_EQ(store->GetGroupKeys("Rv"),
              (std::vector<std::string>{"Other", "Tutorial/Deep/flag", "Tutorial/onboarding_was_shown"}));
    EXPECT_EQ(store->GetGroupKeys("Nothing"), std::vector<std::string>{});
}

TEST_P(EveryStore, AnEmptyKeyCannotBeWrittenAndReadsAsTheDefault)
{
    // Changing calls throw on an empty key, while reading calls treat it like a missing one.
    EXPECT_THROW(store->SetInt("", 1), std::invalid_argument);
    EXPECT_THROW(store->Remove(""), std::invalid_argument);
    EXPECT_EQ(store->GetInt("", 4), 4);
    EXPECT_FALSE(store->Contains(""));
}

// Keeps the keys in the order of the calls, repeats included, so a test can compare the whole
// sequence.
class KeyRecorder : public App::ISettingsManagerObserver
{
public:
    void OnSettingChanged(const std::string& key) override { keys.push_back(key); }
    std::vector<std::string> keys;
};

TEST_P(EveryStore, ObserversHearEveryWriteAndRemoval)
{
    KeyRecorder recorder;
    store->RegisterObserver(&recorder);
    store->SetInt("a", 1);
    store->SetString("b/c", "x");
    store->Remove("a");
    // Besides showing that "d" is no longer heard, this takes the recorder's address out of the
    // store, which outlives the local recorder.
    store->UnregisterObserver(&recorder);
    store->SetInt("d", 1);
    // "a" is listed twice, once for the write and once for the removal.
    EXPECT_EQ(recorder.keys, (std::vector<std::string>{"a", "b/c", "a"}));
}

// The name function goes by position, so the memory factory must stay first. UniqueStoreName is
// called inside the second lambda, which gives each test its own file and not one file for the
// whole suite.
INSTANTIATE_TEST_SUITE_P(Stores, EveryStore,
                         ::testing::Values(StoreFactory([] { return std::make_shared<App::MemorySettingsManager>(); }),
                                           StoreFactory([]() -> std::shared_ptr<App::ISettingsManager>
                                                        { return OpenStore(UniqueStoreName("EveryStore")); })),
                         [](const ::testing::TestParamInfo<StoreFactory>& info)
                         { return info.index == 0 ? "Memory" : "IniFile"; });

// Puts raw bytes in place of a store file, creating the folder first because no store has done so
// yet. It must return void, as gtest's ASSERT macros need.
void WriteFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

TEST(SettingsManager, ADamagedFileIsKeptAsideWithTheValuesThatCouldBeReadAndWritingWorksAgain)
{
    LogCapture log;
    const std::string name = UniqueStoreName("Damaged");
    // The section header lacks its closing bracket and is followed by bytes that are no INI text.
    // The length is passed because the content holds a zero byte, at which a plain C string would
    // end.
    WriteFile(StoreFilePath(name), QByteArray("[Settings\nkey=1\n\x00\x01\xff garbage", 28));

    {
        auto store = OpenStore(name);
        EXPECT_EQ(store->GetString("Settings/missing", "d"), "d");
        EXPECT_EQ(store->GetInt("Settings/key", 0), 1) << "a value Qt could read is kept";
        // Writing after the damage was met must start a usable file; the fresh object below reads
        // the value from it.
        store->SetInt("after", 5);
    }
    EXPECT_EQ(log.Count("is damaged; it is kept as"), 1);
    EXPECT_EQ(OpenStore(name)->GetInt("after", 0), 5) << "changes are written again";
    // The damaged file is looked for beside the new one, under the store name with ".ini.damaged-"
    // and some ending. Exactly one copy is expected.
    const QStringList kept = QDir(QFileInfo(StoreFilePath(name)).absolutePath())
                                 .entryList({QString::fromStdString(name) + ".ini.damaged-*"}, QDir::Files);
    EXPECT_EQ(kept.size(), 1);
}

TEST(SettingsManager, AFileThatCannotBeReadGivesDefaultsAndIsReportedOnce)
{
    LogCapture log;
    const std::string name = UniqueStoreName("Unreadable");
    // A folder where the file should be can be neither read nor written, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(StoreFilePath(name)));

    auto store = OpenStore(name);
    EXPECT_EQ(store->GetInt("k", 3), 3);
    // Two writes and a flush against the folder must neither throw nor log again: with the read
    // before them they leave one line that names the path.
    EXPECT_NO_THROW(store->SetInt("k", 4));
    EXPECT_NO_THROW(store->SetInt("k", 5));
    EXPECT_NO_THROW(store->Flush());
    EXPECT_EQ(log.Count(StoreFilePath(name).toStdString()), 1);
}

TEST(SettingsManager, WithARunningEventLoopTheFileIsWrittenAfterAShortDelay)
{
    const std::string name = UniqueStoreName("Deferred");
    auto store = OpenStore(name);
    QByteArray right;
    QByteArray later;

    QEventLoop loop;
    // The writes happen in a timer callback because the delay applies only while an event loop is
    // running. Capturing by reference works since exec() does not return before quit().
    QTimer::singleShot(0,
                       [&]
                       {
                           store->SetString("area", "first");
                           store->SetString("area", "second");
                           // Read in the same callback as the writes, before the loop could run
                           // any delayed work.
                           right = ReadStoreFile(name);
                           // 600 ms leaves room for the delayed write. Only the last of the two
                           // values has to be in the file by then.
                           QTimer::singleShot(600,
                                              [&]
                                              {
                                                  later = ReadStoreFile(name);
                                                  loop.quit();
                                              });
                       });
    loop.exec();

    EXPECT_FALSE(right.contains("second")) << "written at once although an event loop runs";
    EXPECT_TRUE(later.contains("area=second"));
}

TEST(SettingsManager, FlushWritesAtOnce)
{
    const std::string name = UniqueStoreName("Flush");
    auto store = OpenStore(name);
    QEventLoop loop;
    QByteArray written;
    QTimer::singleShot(0,
                       [&]
                       {
                           store->SetInt("k", 8);
                           // The file is read before control returns to the event loop, so a
                           // delayed write could not have put the value there; only the flush can.
                           store->Flush();
                           written = ReadStoreFile(name);
                           loop.quit();
                       });
    loop.exec();
    EXPECT_TRUE(written.contains("k=8"));
}
}
