/*
 * Checks how the photo plug-in presents its effects: which factory lists name them, what the empty
 * effect passes on and reports, and how bad input is refused. Each test gets its effects through
 * Factory(), which loads the plug-ins on first use, and then calls the same interfaces an
 * application would. The empty effect stands in for one-input effects and the palette blend for
 * two-input ones.
 */
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Core/Statistics.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectBlendPalette.h>
#include <Korvel/Proc/SettingsEffectEmpty.h>
#include <Korvel/Proc/SettingsEffectGrabCut.h>
#include <Korvel/Proc/SettingsEffectRemoveBackground.h>
#include <Korvel/Proc/SettingsEffectShapeMask.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Korvel;
using Proc::ImplNames;

namespace
{
void LoadPluginsOnce()
{
    // The static's initialiser runs once per process, so the manager is initialised a single time
    // however many tests ask for a factory.
    static const bool loaded = [] {
        Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
        Core::CoreManager::Instance().WaitUntilInitialized();
        return true;
    }();
    (void)loaded;
}

boost::intrusive_ptr<Proc::IEffectFactory> Factory()
{
    LoadPluginsOnce();
    return Core::CoreManager::Instance().GetEffectFactory();
}

bool HasKorvel(std::vector<std::string> const& impls)
{
    return std::find(impls.begin(), impls.end(), ImplNames::KORVEL) != impls.end();
}

boost::intrusive_ptr<Proc::IDataVideo> Frame(PixFmt format, std::uint32_t width, std::uint32_t height)
{
    Conf::FrameInfo info;
    info.width = width;
    info.height = height;
    info.aspectX = info.aspectY = 1;
    return Core::CoreManager::Instance().GetDataVideoFFFactory()->CreateDataVideo(format, info);
}

// Runs the call and returns the first line of its error text, so whatever follows a line break
// does not affect the comparison. A text without a break is returned whole, since find then yields
// npos. Exceptions not derived from std::logic_error pass through and fail the test.
std::string Message(std::function<void()> const& run)
{
    try
    {
        run();
    }
    catch (std::logic_error const& error)
    {
        return std::string(error.what()).substr(0, std::string(error.what()).find('\n'));
    }
    return "no error";
}
}

TEST(PicEffectsTest, ThePlugInRegistersItsEffectsUnderKorvel)
{
    auto factory = Factory();
    struct Row
    {
        std::string classId;
        bool one, two, var;
    };
    // Each effect belongs to exactly one of the three input kinds. The false entries are checked
    // as well, so an effect registered under an additional kind fails too.
    const Row rows[] = {
        {Proc::SettingsEffectEmpty::CLASS_ID, true, false, false},
        {Proc::SettingsEffectBlendPalette::CLASS_ID, false, true, false},
        {Proc::SettingsEffectShapeMask::CLASS_ID, true, false, false},
        {Proc::SettingsEffectGrabCut::CLASS_ID, false, true, false},
        {Proc::SettingsEffectGrabCutSegmentation::CLASS_ID, false, true, false},
        {Proc::SettingsEffectRemoveBackground::CLASS_ID, false, false, true},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(HasKorvel(factory->GetOneInputImpls(row.classId)), row.one) << row.classId;
        EXPECT_EQ(HasKorvel(factory->GetTwoInputImpls(row.classId)), row.two) << row.classId;
        EXPECT_EQ(HasKorvel(factory->GetVarInputImpls(row.classId)), row.var) << row.classId;
    }
}

TEST(PicEffectsTest, EmptyEffectReturnsItsFrameAndCountsNothing)
{
    auto effect = Factory()->CreateOneInputEffectVideo(Proc::SettingsEffectEmpty::CLASS_ID, ImplNames::KORVEL);
    ASSERT_TRUE(effect);
    effect->SetSettings(Proc::SettingsEffectEmpty());
    auto frame = Frame(PixFmt(28), 4, 3);
    frame->SetTimeStamp(1234);
    // Process may replace the pointer it is given, so a second one is passed and frame keeps the
    // original address for the comparison.
    boost::intrusive_ptr<Proc::IDataVideo> held = frame;
    effect->Process(held);
    EXPECT_EQ(held.get(), frame.get());
    const boost::intrusive_ptr<Proc::IData> result = effect->ProcessData({frame});
    EXPECT_EQ(result.get(), frame.get());

    // Two runs have happened by now, yet the count must equal that of a statistic built from
    // zeros.
    const Core::Property statistic = effect->GetStatistic();
    const Core::Property expected = Core::MakeStatistics("GetStatistic", 0, 0);
    EXPECT_EQ(statistic["count"].GetInt64(), expected["count"].GetInt64());
    EXPECT_EQ(statistic[Core::PerformanceTimer::IMPL_NAME].GetString(),
              Proc::SettingsEffectEmpty::CLASS_ID + "_" + ImplNames::KORVEL);
    // The cast hands over the settings through their base type, so the wrong concrete type gets
    // past the compiler and is noticed at run time as std::bad_cast.
    EXPECT_THROW(effect->SetSettings(static_cast<Proc::Settings const&>(Proc::SettingsEffectBlendPalette())),
                 std::bad_cast);
}

TEST(PicEffectsTest, WrongDataCountsAndNullFramesAreRefused)
{
    auto effect = Factory()->CreateOneInputEffectVideo(Proc::SettingsEffectEmpty::CLASS_ID, ImplNames::KORVEL);
    ASSERT_TRUE(effect);
    auto frame = Frame(PixFmt(8), 2, 2);
    // The vector type is spelled out because a bare {} could also initialise the pointer parameter
    // of another ProcessData overload.
    EXPECT_EQ(Message([&] { effect->ProcessData(std::vector<boost::intrusive_ptr<Proc::IData>>{}); }),
              "incorrect data count");
    EXPECT_EQ(Message([&] { effect->ProcessData({frame, frame}); }), "incorrect data count");
    boost::intrusive_ptr<Proc::IData> null;
    EXPECT_THROW(effect->ProcessData(null), std::logic_error);

    auto palette = Factory()->CreateTwoInputEffectVideo(Proc::SettingsEffectBlendPalette::CLASS_ID, ImplNames::KORVEL);
    ASSERT_TRUE(palette);
    // Two-input effects say "invalid" where one-input effects say "incorrect"; both texts are
    // compared exactly.
    EXPECT_EQ(Message([&] { palette->ProcessData({frame}); }), "invalid data count");
    EXPECT_EQ(Message([&] { palette->ProcessData({frame, frame, frame}); }), "invalid data count");
    boost::intrusive_ptr<Proc::IData> first = frame;
    // Each of the two positions is null once while the other holds a valid frame, so both checks
    // are exercised.
    EXPECT_THROW(palette->ProcessData(first, boost::intrusive_ptr<Proc::IData const>()), std::logic_error);
    EXPECT_THROW(palette->ProcessData(null, frame), std::logic_error);
}
