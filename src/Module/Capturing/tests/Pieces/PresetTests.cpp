/*
 * Checks how a capture preset combines its stored data with optional callbacks, and how the screen
 * recording permission gates a preset. The table test builds one preset per case, plugs in only
 * the callbacks which that case names, then reads availability and area and activates twice. The
 * permission tests write a status into a process-wide store, ask whether recording is permitted,
 * and count the close callbacks and the requests made to the system.
 */
#include "Preset/IPresetHandler.h"
#include "Preset/Preset.h"
#include "Preset/ScreenRecordingPermission.h"

#include "Native/Privacy.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using Korvel::Rv::Module::Capturing::IPresetHandler;
using Korvel::Rv::Module::Capturing::Preset;

namespace
{
// Gives a fixed answer and records the id of each preset it is handed, so a test can tell a
// refusal from a handler that was not reached.
class Handler : public IPresetHandler
{
public:
    explicit Handler(bool answer) : answer(answer) {}
    bool Handle(const Preset& preset) override
    {
        handled.push_back(preset.GetId());
        return answer;
    }
    bool answer;
    std::vector<std::string> handled;
};

enum class HandlerKind
{
    Accepting,
    Refusing,
    // The test drops its own reference before the preset is used; activation is then expected to
    // fail.
    Gone,
};

struct PresetCase
{
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    HandlerKind handler;
    std::optional<bool> available;           // availability checker's answer; none: no checker
    QRect stored;
    std::optional<QRect> getterRect;         // static-rectangle getter's answer; none: no getter
    bool expectedAvailable;
    // The getter's rectangle if there is a getter and its rectangle is valid, otherwise `stored`.
    QRect expectedRect;
    // Expected both as the result of TryActivate and as the value passed to the activation
    // callback.
    bool expectedActivation;
};

const QRect STORED(100, 50, 640, 480);
// QRect's two-point constructor includes both corners, so equal points give a valid 1 x 1
// rectangle, the smallest one that can replace the stored area.
const QRect PIXEL(QPoint(10, 10), QPoint(10, 10));

class PresetTable : public testing::TestWithParam<PresetCase>
{
};

TEST_P(PresetTable, AvailabilityAreaAndActivation)
{
    const PresetCase& c = GetParam();
    auto handler = std::make_shared<Handler>(c.handler == HandlerKind::Accepting);
    Preset preset("MainCapture", {{"title", [] { return std::string("Record"); }}}, handler);
    if (c.handler == HandlerKind::Gone)
        handler.reset();

    // The flags are expected back unchanged in every case; only the rectangle can be replaced by
    // the getter.
    preset.SetArea({Preset::UserSelection | Preset::ScreenPromptFirst, c.stored});
    // Without a checker the setter is not called at all, which tests the default answer rather
    // than an empty function.
    if (c.available)
        preset.SetIsAvailableChecker([answer = *c.available] { return answer; });
    int getterCalls = 0;
    if (c.getterRect)
        preset.SetStaticRectGetter([&getterCalls, rect = *c.getterRect] {
            ++getterCalls;
            return rect;
        });
    std::vector<bool> told;
    preset.SetOnActivateCallback([&told](bool result) { told.push_back(result); });

    EXPECT_EQ(preset.GetType(), "Capture");
    EXPECT_EQ(preset.GetId(), "Capture-MainCapture");
    EXPECT_EQ(preset.GetString("title"), "Record");
    EXPECT_EQ(preset.GetString("absent"), "");
    EXPECT_EQ(preset.IsAvailable(), c.expectedAvailable);

    const Preset::Area area = preset.GetArea();
    EXPECT_EQ(area.flags, Preset::UserSelection | Preset::ScreenPromptFirst);
    EXPECT_EQ(area.rect, c.expectedRect);
    // A second read whose result is dropped; it is here only to bring the getter's count from 1 to
    // 2, which a cached rectangle would not do.
    preset.GetArea();
    EXPECT_EQ(getterCalls, c.getterRect ? 2 : 0) << "the getter runs at every read";

    EXPECT_EQ(preset.TryActivate(), c.expectedActivation);
    preset.Activate();
    // TryActivate and Activate each report once, so two equal entries are expected. The round
    // brackets matter: they mean two copies of the value, where braces would list two elements.
    EXPECT_EQ(told, std::vector<bool>(2, c.expectedActivation));
    // The pointer is null in the Gone case, where there is no record to look at.
    if (handler)
    {
        EXPECT_EQ(handler->handled.size(), 2u) << "availability is the caller's question, not the activation's";
    }
}

// Two kinds of rectangle leave the stored one in place: QRect() is null, and the corners (20, 20)
// and (10, 10) give a width of 10 - 20 + 1 = -9, which is invalid. A negative position is no
// obstacle: x = -1920 with a positive size is valid, as on a screen left of the primary one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresetTable,
    testing::Values(
        PresetCase{"Plain", HandlerKind::Accepting, std::nullopt, STORED, std::nullopt, true, STORED, true},
        // The handler decides: a preset that says it is unavailable still reaches it.
        PresetCase{"UnavailableStillHandled", HandlerKind::Accepting, false, STORED, std::nullopt, false, STORED, true},
        PresetCase{"UnavailableAndRefused", HandlerKind::Refusing, false, STORED, std::nullopt, false, STORED, false},
        PresetCase{"Refused", HandlerKind::Refusing, std::nullopt, STORED, std::nullopt, true, STORED, false},
        PresetCase{"AvailableByChecker", HandlerKind::Accepting, true, STORED, std::nullopt, true, STORED, true},
        PresetCase{"HandlerGone", HandlerKind::Gone, std::nullopt, STORED, std::nullopt, true, STORED, false},
        PresetCase{"NullRectKeepsStored", HandlerKind::Accepting, std::nullopt, STORED, QRect(), true, STORED, true},
        PresetCase{"InvalidRectKeepsStored", HandlerKind::Accepting, std::nullopt, STORED,
                   QRect(QPoint(20, 20), QPoint(10, 10)), true, STORED, true},
        PresetCase{"SinglePixelReplaces", HandlerKind::Accepting, std::nullopt, STORED, PIXEL, true, PIXEL, true},
        PresetCase{"NegativeCoordinatesReplace", HandlerKind::Accepting, std::nullopt, STORED,
                   QRect(-1920, 0, 1920, 1080), true, QRect(-1920, 0, 1920, 1080), true}),
    [](const testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

// Starts from a preset with no strings and no handler to pin the defaults, then sets each field
// and finally removes the callbacks again.
TEST(Preset, FieldsAndDefaults)
{
    Preset preset("RegionCapture", {}, nullptr);
    EXPECT_EQ(preset.GetId(), "Capture-RegionCapture");
    EXPECT_TRUE(preset.GetArea().rect.isNull());
    EXPECT_EQ(preset.GetCaptureSettings().area.rect, QRect());
    EXPECT_FALSE(preset.IsSilent());
    EXPECT_FALSE(preset.IsHidden());
    EXPECT_FALSE(preset.TryActivate()) << "no handler, no callback: nothing breaks";

    preset.SetAct(Preset::Record);
    preset.SetSilent(true);
    preset.SetHidden(true);
    Korvel::Rv::CaptureSettings settings;
    settings.area.rect = QRect(1, 2, 3, 4);
    // The settings are captured by value, so the getter does not depend on the local variable.
    preset.SetCaptureSettingsGetter([settings] { return settings; });
    EXPECT_EQ(preset.GetAct(), Preset::Record);
    EXPECT_TRUE(preset.IsSilent());
    EXPECT_TRUE(preset.IsHidden());
    EXPECT_EQ(preset.GetCaptureSettings().area.rect, QRect(1, 2, 3, 4));

    // `{}` makes an empty std::function. Reads must then fall back to the defaults, not call the
    // empty function, which would throw std::bad_function_call.
    preset.SetCaptureSettingsGetter({});
    preset.SetIsAvailableChecker([] { return false; });
    // Replaces the checker that says no; with none left, the preset counts as available again.
    preset.SetIsAvailableChecker({});
    EXPECT_EQ(preset.GetCaptureSettings().area.rect, QRect()) << "an empty getter clears the old one";
    EXPECT_TRUE(preset.IsAvailable());
}
}

namespace
{
using Korvel::Rv::Module::Capturing::IsScreenRecordingPermitted;

struct PermissionCase
{
    const char* name;
    int status;
    bool permitted;
};

// The stand-in permissions back at "everything granted" before and after.
class ScreenRecordingPermission : public testing::Test
{
protected:
    // The store is one instance for the whole process, and the tests expect absolute request
    // counts of 0 or 1, so anything left by an earlier test would upset them.
    void SetUp() override { Native::PrivacyStore::Instance().Reset(); }
    void TearDown() override { Native::PrivacyStore::Instance().Reset(); }
};

class ScreenRecordingPermissionStatus : public ScreenRecordingPermission,
                                        public testing::WithParamInterface<PermissionCase>
{
};

// Granted: the preset goes on and nothing is asked. Refused or not decided yet: the system is asked
// and the module closes.
TEST_P(ScreenRecordingPermissionStatus, OnlyAGrantedPermissionLetsThePresetThrough)
{
    Native::PrivacyStore& store = Native::PrivacyStore::Instance();
    store.Set(Native::kPrivacyScreenRecording, GetParam().status);
    int closes = 0;
    EXPECT_EQ(IsScreenRecordingPermitted([&closes] { ++closes; }), GetParam().permitted);
    // The close callback and the system request go together: both happen once when the permission
    // is missing and not at all when it is granted.
    EXPECT_EQ(closes, GetParam().permitted ? 0 : 1);
    EXPECT_EQ(store.RequestCount(Native::kPrivacyScreenRecording), GetParam().permitted ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Statuses, ScreenRecordingPermissionStatus,
                         testing::Values(PermissionCase{"Granted", Native::kAccessGranted, true},
                                         PermissionCase{"Refused", Native::kAccessRefused, false},
                                         PermissionCase{"Undecided", Native::kAccessNotDetermined, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The user grants the permission after the request: the next preset goes through.
TEST_F(ScreenRecordingPermission, AGrantAfterTheRequestCountsForTheNextPreset)
{
    Native::PrivacyStore& store = Native::PrivacyStore::Instance();
    store.Set(Native::kPrivacyScreenRecording, Native::kAccessNotDetermined);
    store.SetRequestReaction(Native::kPrivacyScreenRecording, Native::PrivacyStore::Reaction::Grant, 50);
    int closes = 0;
    EXPECT_FALSE(IsScreenRecordingPermitted([&closes] { ++closes; }));
    // qWaitFor keeps processing events while it polls, so a reaction that arrives later can take
    // effect. ASSERT ends the test if the grant never comes, as the checks below would mean
    // nothing.
    ASSERT_TRUE(QTest::qWaitFor([&store] { return store.Status(Native::kPrivacyScreenRecording) == Native::kAccessGranted; }));
    EXPECT_TRUE(IsScreenRecordingPermitted([&closes] { ++closes; }));
    // Both counts still come from the first call; the permitted second call adds neither a close
    // nor a request.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(store.RequestCount(Native::kPrivacyScreenRecording), 1);
}
}
