// The effect applier: implementation choice and fallback, the output effect after every input
// kind, and the effect priorities.

#include "BlocksTestSupport.h"

#include <Korvel/PhotoCore/EffectApplier.h>
#include <Korvel/PhotoCore/EffectsPriorityList.h>
#include <Korvel/PhotoCore/PhotoCoreApplyEffect.h>
#include <Korvel/PhotoCore/SettingsPainterEffectsPackage.h>

#include <Korvel/Proc/EffectException.h>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

using namespace BlocksTest;
using namespace Korvel::PhotoCore;

namespace
{
// Counts the glog warnings of the whole process while it is alive, so a test creates it just
// before the call it measures.
class WarningCount : public google::LogSink
{
public:
    WarningCount() { google::AddLogSink(this); }
    // glog keeps a raw pointer to the sink, so it has to be removed before the object goes away;
    // otherwise the next log line would call a dead object.
    ~WarningCount() override { google::RemoveLogSink(this); }
    void send(google::LogSeverity severity, const char*, const char*, int, const struct ::tm*, const char*,
              size_t) override
    {
        // Only the warning level counts; an error or info line leaves the number unchanged.
        if (severity == google::GLOG_WARNING)
            ++count;
    }
    // Atomic, because send runs on whichever thread writes the log line.
    std::atomic<int> count{0};
};

// Writes garbage into the frame, then fails.
struct ScribbleAndFail
{
    static void Run(FramePtr& frame)
    {
        // The step of 100 makes a leak easy to see: a frame that starts at 10 would reach the next
        // implementation as 110.
        AddToBytes<100>::Run(frame);
        throw std::runtime_error("scribbled and failed");
    }
};
// This failure and the next one differ in type as well as in text, so a test that catches
// EffectException cannot be satisfied by the second one.
struct FailFirst
{
    static void Run(FramePtr&) { throw Proc::EffectException("first implementation failed"); }
};
struct FailSecond
{
    static void Run(FramePtr&) { throw std::runtime_error("second implementation failed"); }
};

// Records the first byte of what the output effect sees.
struct RecordOutput
{
    // Shared by all instances and never emptied by the effect, so a test clears it before it runs.
    static inline std::vector<int> seen;
    static void Run(FramePtr& frame) { seen.push_back(ByteAt(frame, 0, 0)); }
};

class SetBytesTwo final : public TestEffectBase<Proc::ITwoInputEffectVideo>
{
public:
    void Process(FramePtr& frame, const boost::intrusive_ptr<const Proc::IDataVideo>& second) override
    {
        AddToBytes<1>::Run(frame);
        // The static pointer keeps the second frame alive after the call, which lets the test
        // compare it by address.
        secondSeen = second;
    }
    static boost::intrusive_ptr<Proc::ITwoInputEffectVideo> Create(const boost::intrusive_ptr<const Proc::IEffectFactory>&,
                                                                  const boost::intrusive_ptr<const Proc::IFactoryDataVideo>&)
    {
        return new SetBytesTwo;
    }
    static inline boost::intrusive_ptr<const Proc::IDataVideo> secondSeen;
};

class SumVar final : public TestEffectBase<Proc::IVarInputEffectVideo>
{
public:
    FramePtr Process(const std::vector<FramePtr>& frames) override
    {
        // Unlike the other test effects this one leaves its inputs alone and returns a new frame,
        // so the applier has to store the result itself. It reads elements 0 and 1 and therefore
        // needs at least two non-null frames.
        return MakeFilled(PIX_FMT_GRAY8, 2, 2, static_cast<std::uint8_t>(ByteAt(frames[0], 0, 0) + ByteAt(frames[1], 0, 0)));
    }
    static boost::intrusive_ptr<Proc::IVarInputEffectVideo> Create(const boost::intrusive_ptr<const Proc::IEffectFactory>&,
                                                                  const boost::intrusive_ptr<const Proc::IFactoryDataVideo>&)
    {
        return new SumVar;
    }
};

Proc::IEffectRegistry& Registry()
{
    return Core::CoreManager::Instance().GetEffectRegistry();
}

// N selects the class id and so must match the registration. InputType must match the kind of that
// registration: one, two or variable inputs.
template <int N, int InputType = IEffectSettings::INPUT_ONE>
IEffectSettings::ConstPtr Settings(const std::string& implName = Proc::ImplNames::DEFAULT)
{
    return new TestEffectSettings<N, InputType>(implName);
}

// Runs the applier without a helper, so the effect gets the frames at their own size. The list is
// taken by reference because the result comes back in it.
void Apply(IPhotoCoreDrawer::IDataVideoList& frames, const IEffectSettings::ConstPtr& settings,
           const boost::intrusive_ptr<Proc::IOneInputEffectVideo>& output = nullptr)
{
    SettingsCore core;
    Core::PerformanceTimer timer;
    CoreUtil::ApplyEffect(frames, settings, core, nullptr, nullptr, timer, output);
}
}

TEST(PicCoreBlocksApplier, AFailedImplementationLeavesNothingToTheNextOneAndLogsOneWarning)
{
    Registry().RegisterOneInputVideoEffect(TestProcSettings<1>::CLASS_ID, "FIRST",
                                           &OneInputTestEffect<ScribbleAndFail>::Create, 0);
    Registry().RegisterOneInputVideoEffect(TestProcSettings<1>::CLASS_ID, "SECOND",
                                           &OneInputTestEffect<AddToBytes<1>>::Create, 0);
    const FramePtr original = MakeFilled(PIX_FMT_GRAY8, 4, 3, 10);
    IPhotoCoreDrawer::IDataVideoList frames{original, nullptr};

    WarningCount warnings;
    Apply(frames, Settings<1>());

    // One warning belongs to the failed first implementation; the success of the second adds none.
    EXPECT_EQ(warnings.count, 1);
    // 10 + 1 = 11. Had the garbage of the first implementation survived, the value would be 10 +
    // 100 + 1 = 111.
    EXPECT_EQ(ByteAt(frames[0], 0, 0), 11) << "the second implementation must start from the unchanged frame";
    EXPECT_EQ(ByteAt(frames[0], 3, 2), 11);
}

TEST(PicCoreBlocksApplier, AllImplementationsFailingRethrowsTheFirstFailure)
{
    Registry().RegisterOneInputVideoEffect(TestProcSettings<2>::CLASS_ID, "FIRST", &OneInputTestEffect<FailFirst>::Create, 0);
    Registry().RegisterOneInputVideoEffect(TestProcSettings<2>::CLASS_ID, "SECOND", &OneInputTestEffect<FailSecond>::Create,
                                           0);
    IPhotoCoreDrawer::IDataVideoList frames{MakeFilled(PIX_FMT_GRAY8, 2, 2, 0), nullptr};

    WarningCount warnings;
    try
    {
        Apply(frames, Settings<2>());
        FAIL() << "no exception";
    }
    catch (const Proc::EffectException& e)
    {
        // The first failure is reported even though the second implementation failed later, and it
        // keeps its own type and text.
        EXPECT_EQ(Korvel::GetDescription(e), "first implementation failed");
    }
    // Each failed implementation is logged, including the one whose exception is rethrown.
    EXPECT_EQ(warnings.count, 2);
}

TEST(PicCoreBlocksApplier, AnExplicitImplementationRunsAloneAndItsFailureIsNotLogged)
{
    Registry().RegisterOneInputVideoEffect(TestProcSettings<3>::CLASS_ID, "BROKEN", &OneInputTestEffect<FailSecond>::Create,
                                           0);
    Registry().RegisterOneInputVideoEffect(TestProcSettings<3>::CLASS_ID, "WORKING",
                                           &OneInputTestEffect<AddToBytes<1>>::Create, 0);
    IPhotoCoreDrawer::IDataVideoList frames{MakeFilled(PIX_FMT_GRAY8, 2, 2, 0), nullptr};

    WarningCount warnings;
    // Naming an implementation turns the fallback off: WORKING is registered for the same class,
    // yet the failure of BROKEN goes straight to the caller.
    EXPECT_THROW(Apply(frames, Settings<3>("BROKEN")), std::runtime_error);
    EXPECT_EQ(warnings.count, 0);

    Apply(frames, Settings<3>("WORKING"));
    EXPECT_EQ(ByteAt(frames[0], 0, 0), 1);
}

TEST(PicCoreBlocksApplier, NoImplementationIsAnEffectExceptionNamingTheClass)
{
    IPhotoCoreDrawer::IDataVideoList frames{MakeFilled(PIX_FMT_GRAY8, 2, 2, 0), nullptr};
    try
    {
        // Class id 4 is registered by no test here, so the search for an implementation comes back
        // empty. Registering it elsewhere in this program would break the test.
        Apply(frames, Settings<4>());
        FAIL() << "no exception";
    }
    catch (const Proc::EffectException& e)
    {
        EXPECT_EQ(Korvel::GetDescription(e), "Cannot find any effect implementation for" + TestProcSettings<4>::CLASS_ID);
    }
}

TEST(PicCoreBlocksApplier, TheOutputEffectFollowsEveryInputKind)
{
    Registry().RegisterOneInputVideoEffect(TestProcSettings<5>::CLASS_ID, "ONE", &OneInputTestEffect<AddToBytes<1>>::Create,
                                           0);
    Registry().RegisterTwoInputVideoEffect(TestProcSettings<6>::CLASS_ID, "TWO", &SetBytesTwo::Create, 0);
    Registry().RegisterVarInputVideoEffect(TestProcSettings<7>::CLASS_ID, "VAR", &SumVar::Create, 0);
    // The output effect is handed over as an object and needs no registration or settings of its
    // own.
    const boost::intrusive_ptr<Proc::IOneInputEffectVideo> output = new OneInputTestEffect<RecordOutput>;
    RecordOutput::seen.clear();

    const FramePtr second = MakeFilled(PIX_FMT_GRAY8, 2, 2, 30);
    IPhotoCoreDrawer::IDataVideoList one{MakeFilled(PIX_FMT_GRAY8, 2, 2, 10), nullptr};
    Apply(one, Settings<5>(), output);
    IPhotoCoreDrawer::IDataVideoList two{MakeFilled(PIX_FMT_GRAY8, 2, 2, 20), second};
    Apply(two, Settings<6, IEffectSettings::INPUT_TWO>(), output);
    IPhotoCoreDrawer::IDataVideoList var{MakeFilled(PIX_FMT_GRAY8, 2, 2, 40), second};
    Apply(var, Settings<7, IEffectSettings::INPUT_VAR>(), output);

    // The values are 10 + 1 = 11, 20 + 1 = 21 and 40 + 30 = 70. Seeing 10, 20 or 40 would mean the
    // output effect ran before the main effect.
    EXPECT_EQ(RecordOutput::seen, (std::vector<int>{11, 21, 70})) << "the output effect sees each result";
    // The comparison is by address, so the two-input effect must receive the very frame from the
    // list and not a copy.
    EXPECT_EQ(SetBytesTwo::secondSeen, second);
    EXPECT_EQ(ByteAt(var[0], 0, 0), 70) << "a variable-input result lands in element 0";
}

namespace
{
boost::intrusive_ptr<const ISettingsPainter> Package(const std::map<std::string, std::int32_t>& priorities)
{
    // The package is filled through a non-const pointer first, since the returned pointer gives
    // only const access.
    boost::intrusive_ptr<SettingsPainterEffectsPackage> package = new SettingsPainterEffectsPackage();
    package->priorities = priorities;
    return package;
}

// Lists the class ids in the order the set iterates them, which is the order its comparison
// defines.
std::vector<std::string> Order(const CoreUtil::EffectsPriorityList& list)
{
    std::vector<std::string> order;
    for (const auto& settings : list)
        order.push_back(settings->GetClassId());
    return order;
}
}

TEST(PicCoreBlocksPriorities, LowerPriorityFirstAbsentCountsAsZeroEqualByClassId)
{
    const std::string five = TestProcSettings<10>::CLASS_ID;
    const std::string minusOne = TestProcSettings<11>::CLASS_ID;
    const std::string absentA = TestProcSettings<12>::CLASS_ID;
    const std::string absentB = TestProcSettings<13>::CLASS_ID;

    CoreUtil::EffectsPriorityList list(Package({{five, 5}, {minusOne, -1}}));
    list.insert(Settings<12>());
    list.insert(Settings<10>());
    list.insert(Settings<13>());
    list.insert(Settings<11>());
    // Class id 10 is already present, so this insert is dropped although the implementation name
    // differs.
    list.insert(Settings<10>("ANOTHER"));
    // The priorities are -1, 0, 0 and 5. The two absent classes tie at 0 and are then ordered by
    // class id, 12 before 13.
    EXPECT_EQ(Order(list), (std::vector<std::string>{minusOne, absentA, absentB, five}));

    const std::map<std::string, int> names{{"b", 5}, {"a", -1}};
    std::vector<std::string> sorted{"b", "z", "a", "c"};
    std::sort(sorted.begin(), sorted.end(), PrioritySort<std::string, int>(names));
    // Neither c nor z has a priority, so both count as 0 and sort between -1 and 5. The input had
    // z first, so the tie is settled by name and not by position.
    EXPECT_EQ(sorted, (std::vector<std::string>{"a", "c", "z", "b"}));
}

TEST(PicCoreBlocksPriorities, ALaterListNeverReordersALiveOne)
{
    const std::string first = TestProcSettings<14>::CLASS_ID;
    const std::string second = TestProcSettings<15>::CLASS_ID;
    CoreUtil::EffectsPriorityList live(Package({{first, 1}, {second, 2}}));
    live.insert(Settings<14>());
    live.insert(Settings<15>());

    // Another painter builds its own list with the opposite order on another thread.
    std::thread other([&] {
        // Many rounds are used so that building these lists overlaps with the lookups in the live
        // one.
        for (int i = 0; i < 200; ++i)
        {
            CoreUtil::EffectsPriorityList reversed(Package({{first, 2}, {second, 1}}));
            reversed.insert(Settings<14>());
            reversed.insert(Settings<15>());
            ASSERT_EQ(Order(reversed), (std::vector<std::string>{second, first}));
        }
    });
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ(live.count(Settings<15>()), 1u) << "a lookup in the live set must use its own order";
        // This repeats an element that is already there. If the live set took over the reversed
        // order, the search could miss it and insert a duplicate, which the final order check
        // would reveal.
        live.insert(Settings<14>());
    }
    // The thread uses the local strings by reference, so it must end before they do. Joining here
    // also means the shared priorities no longer change when they are read below.
    other.join();
    EXPECT_EQ(live.count(Settings<15>()), 1u);
    EXPECT_EQ(Order(live), (std::vector<std::string>{first, second}));
    // GetPriorities is static and reflects the list built last. The live list gave this class 1,
    // and the reversed lists built after it gave 2.
    EXPECT_EQ(CoreUtil::EffectsPriorityList::PropertyLess::GetPriorities().at(first), 2)
        << "the newest list's priorities stay in force";
}
