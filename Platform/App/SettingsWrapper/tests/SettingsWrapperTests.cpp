/*
 * Checks SettingsWrapper against in-memory stores and, at the end, a persistent one. Values go in
 * through set or forceSet and are read back by a second wrapper or straight from the store, so
 * both the bytes and the decoding are covered. The fixture's observer counts store notifications
 * to tell a skipped write from a real one. Damaged, surplus or wrongly typed contents are planted
 * directly in the store to see what get() makes of them.
 */
#include "Korvel/App/ISettingsManagerObserver.h"
#include "Korvel/App/MemorySettingsManager.h"
#include "Korvel/App/SettingsManager.h"
#include "Korvel/App/SettingsWrapper.h"
#include "Korvel/Testing/Settings/LogCapture.h"
#include "Korvel/Testing/Settings/StoreNames.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Korvel;
using Bytes = std::vector<unsigned char>;
using Korvel::Testing::LogCapture;
using Korvel::Testing::UniqueStoreName;

namespace
{
class WriteCounter : public App::ISettingsManagerObserver
{
public:
    // Counts notifications from the store, not changed values: a forceSet of an equal value is
    // expected to raise it too.
    void OnSettingChanged(const std::string&) override { ++writes; }
    int writes = 0;
};

class SettingsWrapperTest : public ::testing::Test
{
protected:
    SettingsWrapperTest() { store->RegisterObserver(&counter); }
    // The store is given the address of counter, so it is taken back here, before the members are
    // destroyed; counter is declared last and goes first.
    ~SettingsWrapperTest() override { store->UnregisterObserver(&counter); }

    std::shared_ptr<App::ISettingsManager> store = std::make_shared<App::MemorySettingsManager>();
    WriteCounter counter;
};

// The stored bytes of the worked examples.
struct ByteForm
{
    std::string name;
    // Kept as a function so that the encoding runs inside the test body and not while the
    // parameter list is built.
    std::function<Bytes()> encode;
    Bytes expected;
};

// Element 0 must stay the rectangle at 10, 20 of 300 by 200, because two other tests take its
// bytes by index.
std::vector<ByteForm> ByteForms()
{
    // QRect is streamed as left, top, right and bottom, four big-endian 32-bit integers. Right is
    // 10 + 300 - 1 = 309 = 0x135 and bottom is 20 + 200 - 1 = 219 = 0xdb. An empty QRect has right
    // and bottom at -1, hence the ff bytes, and -50 is 0xffffffce.
    return {
        {"RectangleAt10And20Of300By200",
         [] { return App::ByteArrayConverterQDataStreamSerializer<QRect>()(QRect(10, 20, 300, 200)); },
         {0x00, 0x00, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x01, 0x35, 0x00, 0x00, 0x00, 0xdb}},
        {"EmptyDefaultRectangle",
         [] { return App::ByteArrayConverterQDataStreamSerializer<QRect>()(QRect()); },
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
        {"Point100AndMinus50",
         [] { return App::ByteArrayConverterQDataStreamSerializer<QPoint>()(QPoint(100, -50)); },
         {0x00, 0x00, 0x00, 0x64, 0xff, 0xff, 0xff, 0xce}},
    };
}

class WorkedByteForms : public ::testing::TestWithParam<ByteForm>
{
};

TEST_P(WorkedByteForms, AreExactlyTheDocumentedBytes)
{
    EXPECT_EQ(GetParam().encode(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Examples, WorkedByteForms, ::testing::ValuesIn(ByteForms()),
                         [](const ::testing::TestParamInfo<ByteForm>& info) { return info.param.name; });

TEST_F(SettingsWrapperTest, ARectangleIsStoredAsItsSixteenBigEndianBytes)
{
    App::SettingsWrapper<QRect> area(store, "Rv/Capturing/Preset/LastRecordRect", QRect());
    area.forceSet(QRect(10, 20, 300, 200));
    EXPECT_EQ(store->GetByteArray("Rv/Capturing/Preset/LastRecordRect", {}), ByteForms()[0].expected);
}

TEST_F(SettingsWrapperTest, AFreshWrapperOfTheSameKeyReadsNegativeCoordinatesBack)
{
    // The writing wrappers are temporaries that are gone after each statement, so the values read
    // below can come only from the store.
    App::SettingsWrapper<QRect>(store, "area", QRect()).forceSet(QRect(-1920, -1080, 640, 480));
    App::SettingsWrapper<QPoint>(store, "position", QPoint()).forceSet(QPoint(-5, -7));

    // The default differs from the written rectangle, so a failed read could not pass for a
    // successful one.
    const QRect area = App::SettingsWrapper<QRect>(store, "area", QRect(1, 1, 1, 1)).get();
    EXPECT_EQ(area, QRect(-1920, -1080, 640, 480));
    EXPECT_EQ(App::SettingsWrapper<QPoint>(store, "position", QPoint()).get(), QPoint(-5, -7));
}

TEST_F(SettingsWrapperTest, AFreshStoreGivesTheDefault)
{
    EXPECT_FALSE(App::SettingsWrapper<QRect>(store, "area", QRect()).get().isValid());
    EXPECT_EQ(App::SettingsWrapper<QPoint>(store, "point", QPoint(3, 4)).get(), QPoint(3, 4));
    EXPECT_EQ(App::SettingsWrapper<int>(store, "edge", 2).get(), 2);
    EXPECT_TRUE(App::SettingsWrapper<bool>(store, "shown", true).get());
    EXPECT_EQ(counter.writes, 0) << "reading writes nothing";
}

TEST_F(SettingsWrapperTest, SetWritesOnlyADifferentValueAndForceSetAlwaysWrites)
{
    App::SettingsWrapper<QRect> area(store, "area", QRect());
    // Nothing is stored yet, so set compares with the default QRect(), finds a difference and
    // writes; the second call finds the same rectangle and leaves the count at 1.
    EXPECT_TRUE(area.set(QRect(0, 0, 10, 10)));
    EXPECT_EQ(counter.writes, 1);
    EXPECT_FALSE(area.set(QRect(0, 0, 10, 10)));
    EXPECT_EQ(counter.writes, 1);
    area.forceSet(QRect(0, 0, 10, 10));
    EXPECT_EQ(counter.writes, 2);

    App::SettingsWrapper<int> edge(store, "edge", 0);
    // The absent key reads as 0, so set(0) writes nothing and the key stays absent. A wrapper of
    // the same key with another default would still read that other default; forceSet is the way
    // to pin a value.
    EXPECT_FALSE(edge.set(0)) << "the default counts as the stored value";
    EXPECT_TRUE(edge.set(3));
    EXPECT_EQ(store->GetInt("edge", 0), 3);

    App::SettingsWrapper<bool> shown(store, "shown", false);
    EXPECT_TRUE(shown.set(true));
    EXPECT_TRUE(store->GetBool("shown", false));
}

// Stored bytes that do not hold a whole value never decode to a made-up one.
struct DamagedBytes
{
    std::string name;
    Bytes stored;
};

class DamagedRectangle : public ::testing::TestWithParam<DamagedBytes>
{
};

TEST_P(DamagedRectangle, ReadsAsTheDefaultAndIsLoggedOnce)
{
    LogCapture log;
    auto store = std::make_shared<App::MemorySettingsManager>();
    // A fresh key per case is needed because the damage is logged once per key, and an earlier
    // report would make the count 0.
    const std::string key = UniqueStoreName("Damaged" + GetParam().name);
    store->SetByteArray(key, GetParam().stored);

    const QRect fallback(5, 6, 7, 8);
    App::SettingsWrapper<QRect> area(store, key, fallback);
    EXPECT_EQ(area.get(), fallback);
    // The second read finds the same damage and must give the default again without adding a log
    // entry.
    EXPECT_EQ(area.get(), fallback);
    EXPECT_EQ(log.Count("(key " + key + ")"), 1);
    // Called directly, the serializer throws on the same bytes; get() avoids the exception by
    // using TryDecode.
    EXPECT_THROW(App::ByteArrayConverterQDataStreamSerializer<QRect>()(GetParam().stored), App::SettingValueDamaged);
}

// A QRect needs 16 bytes, and the cases hold 0, 15 and 8. The last is a whole QPoint, so its first
// two integers decode before the data runs out.
INSTANTIATE_TEST_SUITE_P(Values, DamagedRectangle,
                         ::testing::Values(DamagedBytes{"Empty", {}}, DamagedBytes{"FifteenBytes", Bytes(15, 0x01)},
                                           DamagedBytes{"OnePoint", {0, 0, 0, 1, 0, 0, 0, 2}}),
                         [](const ::testing::TestParamInfo<DamagedBytes>& info) { return info.param.name; });

TEST(SettingsWrapper, AnEmptyStoredValueIsNotTakenForAOneByOneRectangle)
{
    auto store = std::make_shared<App::MemorySettingsManager>();
    store->SetByteArray("area", {});
    const QRect read = App::SettingsWrapper<QRect>(store, "area", QRect()).get();
    // Four zero integers would decode to exactly this rectangle, since a width is right - left + 1
    // = 0 - 0 + 1 = 1. Missing bytes must therefore not be read as zeros.
    EXPECT_NE(read, QRect(0, 0, 1, 1));
    EXPECT_FALSE(read.isValid());
}

TEST(SettingsWrapper, SurplusBytesAfterAWholeValueAreIgnored)
{
    auto store = std::make_shared<App::MemorySettingsManager>();
    Bytes stored = ByteForms()[0].expected;
    // The store now holds 17 bytes; the first 16 make a complete rectangle and the last is left
    // unread.
    stored.push_back(0x7f);
    store->SetByteArray("area", stored);
    EXPECT_EQ(App::SettingsWrapper<QRect>(store, "area", QRect()).get(), QRect(10, 20, 300, 200));
}

TEST(SettingsWrapper, AValueOfAnotherTypeUnderTheKeyReadsAsTheDefault)
{
    auto store = std::make_shared<App::MemorySettingsManager>();
    store->SetInt("area", 42);
    store->SetString("edge", "left");
    // The wrapper asks for bytes where the store holds the integer 42, and below for an integer
    // where it holds a text; neither is converted.
    EXPECT_EQ(App::SettingsWrapper<QRect>(store, "area", QRect(1, 2, 3, 4)).get(), QRect(1, 2, 3, 4));
    EXPECT_EQ(App::SettingsWrapper<int>(store, "edge", 1).get(), 1);
}

TEST(SettingsWrapper, ByteArraysRoundTripUnchanged)
{
    auto store = std::make_shared<App::MemorySettingsManager>();
    // The explicit length is needed because the first byte is zero, which would otherwise end the
    // array at once: 2 + 13 characters + 1 = 16.
    const QByteArray data("\x00\x01tool settings\xff", 16);
    App::SettingsWrapper<QByteArray> tools(store, "Rv/ScreenPainting/tool_settings", QByteArray());
    EXPECT_TRUE(tools.set(data));
    EXPECT_FALSE(tools.set(data));
    EXPECT_EQ(App::SettingsWrapper<QByteArray>(store, "Rv/ScreenPainting/tool_settings", QByteArray("d")).get(), data);
    // The inner call turns the QByteArray into a byte vector and the outer one turns it back.
    EXPECT_EQ(App::ByteArrayConverter<QByteArray>()(App::ByteArrayConverter<QByteArray>()(data)), data);
}

TEST(SettingsWrapper, TheByteWrapperTakesItsStoreAfterConstruction)
{
    auto store = std::make_shared<App::MemorySettingsManager>();
    App::SettingsWrapper<std::vector<unsigned char>> bytes("raw", {1});
    // Without a store even the default cannot be read, because Store() throws before
    // m_defaultValue is used.
    EXPECT_THROW(bytes.get(), std::logic_error);
    bytes.SetSettingsManager(store);
    EXPECT_EQ(bytes.get(), Bytes{1});
    bytes.forceSet({2, 3});
    EXPECT_EQ(store->GetByteArray("raw", {}), (Bytes{2, 3}));
}

TEST(SettingsWrapper, ValuesSurviveARestartOfTheIniStore)
{
    // Both stores must open under the same name, and a name of its own keeps values of other tests
    // out.
    const std::string name = UniqueStoreName("Wrapper");
    {
        // The wrappers are temporaries, so this pointer is the last share and the store is
        // destroyed at the end of the block. The second store must then load what the first one
        // saved.
        auto store = std::make_shared<App::SettingsManager>(QString::fromStdString(name), "Korvel");
        App::SettingsWrapper<QPoint>(store, "Rv/Sidebar/sidebar_position", QPoint()).forceSet(QPoint(100, -50));
        App::SettingsWrapper<QSize>(store, "size", QSize()).forceSet(QSize(1280, 720));
    }
    auto store = std::make_shared<App::SettingsManager>(QString::fromStdString(name), "Korvel");
    EXPECT_EQ(App::SettingsWrapper<QPoint>(store, "Rv/Sidebar/sidebar_position", QPoint()).get(), QPoint(100, -50));
    EXPECT_EQ(App::SettingsWrapper<QSize>(store, "size", QSize()).get(), QSize(1280, 720));
}
}
