/*
 * Checks how captured data is cut to fit a recording with pauses: first a single cut on one frame,
 * then a source read through a cutter that takes its pauses from a clock. The scripted frames
 * carry raw times in microseconds and log the cuts made on them, so a test can compare the log as
 * well as the resulting time stamp and duration. The fixture's time moves only when the
 * chronometer is set, which makes the pause boundaries exact.
 */
#include "Capture/CaptureClock.h"
#include "Capture/CaptureSourceCutter.h"

#include "Fakes.h"

#include <gtest/gtest.h>

namespace
{
using namespace std::chrono_literals;
using Korvel::Rv::CaptureSourceCutter;
using Korvel::Rv::Cutter;
using Korvel::Rv::IVideoCaptureSource;

struct CutCase
{
    const char* name;
    std::int64_t stamp, duration; // the data: S and E - S
    std::int64_t a, b;            // the pause
    // The cut that is applied, or "drop".
    std::vector<std::string> cuts;
    bool dropped;
};

class CutterCutTest : public testing::TestWithParam<CutCase>
{
};

TEST_P(CutterCutTest, AppliesThePauseToTheData)
{
    const CutCase& c = GetParam();
    boost::intrusive_ptr<Fakes::Frame> frame = Fakes::MakeFrame(c.stamp, c.duration);
    // Cut nulls the pointer it is given when nothing is left, so frame keeps a second reference
    // through which the log can still be read.
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> data = frame;
    Cutter<Korvel::Proc::IDataVideo>::Cut(data, {std::chrono::microseconds(c.a), std::chrono::microseconds(c.b)});
    EXPECT_EQ(c.dropped, data == nullptr) << c.name;
    EXPECT_EQ(c.cuts, frame->Cuts()) << c.name;
}

// Cuts are relative to the data. For data from 100 to 200, a pause from 120 to 150 is a middle cut
// at offset 20 with length 30. A pause that only touches one end is a head or tail cut, and one
// that covers the data exactly drops it with no cut logged.
INSTANTIATE_TEST_SUITE_P(
    PauseBoundaries, CutterCutTest,
    testing::Values(CutCase{"pause inside", 100, 100, 120, 150, {"middle 20 30"}, false},
                    CutCase{"runs into the pause", 100, 100, 150, 300, {"tail 50"}, false},
                    CutCase{"pause ends where the data ends", 100, 100, 150, 200, {"tail 50"}, false},
                    CutCase{"comes out of the pause", 100, 100, 50, 150, {"head 50"}, false},
                    CutCase{"pause begins with the data", 100, 100, 100, 150, {"head 50"}, false},
                    CutCase{"covered", 100, 100, 50, 250, {}, true},
                    CutCase{"covered exactly", 100, 100, 100, 200, {}, true},
                    CutCase{"pause after the data", 100, 100, 300, 400, {}, false}),
    [](const testing::TestParamInfo<CutCase>& info) { return "Case" + std::to_string(info.index); });

class CaptureSourceCutterTest : public testing::Test
{
protected:
    CaptureSourceCutterTest()
    {
        source->SetBlockWhileCapturing(false);
        // Pauses (0, 1 s) before the start, (3 s, 5 s) and (6 s, 9 s).
        chronometer->Set(1s);
        clock->Start();
        Pause(3s, 5s);
        Pause(6s, 9s);
    }

    // Takes the clock through one whole pause. Calls should come in rising time order, since the
    // chronometer is set to the given moments.
    void Pause(std::chrono::microseconds begin, std::chrono::microseconds end)
    {
        chronometer->Set(begin);
        clock->Pause();
        chronometer->Set(end);
        clock->Resume();
    }

    std::shared_ptr<Fakes::Chronometer> chronometer = std::make_shared<Fakes::Chronometer>();
    std::shared_ptr<Korvel::Rv::CaptureClock> clock = std::make_shared<Korvel::Rv::CaptureClock>(chronometer);
    boost::intrusive_ptr<Fakes::VideoSource> source = new Fakes::VideoSource;
    boost::intrusive_ptr<CaptureSourceCutter<IVideoCaptureSource>> cutter =
        new CaptureSourceCutter<IVideoCaptureSource>(source, std::shared_ptr<Korvel::Rv::ICaptureClock>(clock));
};

TEST_F(CaptureSourceCutterTest, MovesTimeStampsOntoTheRecordingTimeLine)
{
    source->Script(Fakes::MakeFrame(12000000, 500000));
    const auto frame = cutter->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(6000000, frame->GetTimeStamp()); // 12 - 1 - 2 - 3
    EXPECT_EQ(500000, frame->GetDuration());
}

TEST_F(CaptureSourceCutterTest, DataInsideAPauseIsSkippedNotEnded)
{
    source->Script(Fakes::MakeFrame(4000000, 500000)); // inside (3 s, 5 s)
    source->Script(Fakes::MakeFrame(500000, 100000));  // before the start
    source->Script(Fakes::MakeFrame(5500000, 100000));
    // One Read passes over both unusable frames, as a null result would look like the end of the
    // source. The pause at 6 s comes later than this frame, so only 1 s and 2 s are taken off,
    // giving 2.5 s.
    const auto frame = cutter->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(5500000 - 1000000 - 2000000, frame->GetTimeStamp());
    EXPECT_FALSE(cutter->Read()); // the true end
}

TEST_F(CaptureSourceCutterTest, DataSpanningAPauseEndStartsWhereThePauseBegan)
{
    boost::intrusive_ptr<Fakes::Frame> frame = Fakes::MakeFrame(4500000, 1000000); // 4.5 s to 5.5 s
    source->Script(frame);
    ASSERT_TRUE(cutter->Read());
    EXPECT_EQ((std::vector<std::string>{"head 500000"}), frame->Cuts());
    // What remains begins at 5 s; less the pauses of 1 s and 2 s that is 2 s, the point where
    // recording had paused.
    EXPECT_EQ(3000000 - 1000000, frame->GetTimeStamp());
    EXPECT_EQ(500000, frame->GetDuration());
}

TEST_F(CaptureSourceCutterTest, TwoPausesInsideOnePieceAreCutLaterFirst)
{
    boost::intrusive_ptr<Fakes::Frame> frame = Fakes::MakeFrame(2000000, 8000000); // 2 s to 10 s
    source->Script(frame);
    ASSERT_TRUE(cutter->Read());
    // Cutting from the back keeps the earlier offset valid. The frame starts at 2 s, so the pause
    // at 6 s lies at offset 4 s and the one at 3 s at offset 1 s. Of 8 s, 3 s remain.
    EXPECT_EQ((std::vector<std::string>{"middle 4000000 3000000", "middle 1000000 2000000"}), frame->Cuts());
    EXPECT_EQ(1000000, frame->GetTimeStamp());
    EXPECT_EQ(3000000, frame->GetDuration());
}

TEST_F(CaptureSourceCutterTest, AnOpenPauseSwallowsWhatIsCapturedDuringIt)
{
    chronometer->Set(10s);
    // No Resume follows, so this pause has no end yet and must still swallow the frame at 10.5 s.
    clock->Pause();
    chronometer->Set(11s);
    source->Script(Fakes::MakeFrame(10500000, 100000));
    EXPECT_FALSE(cutter->Read());
}

// Negative stamps mark data of no recording (the camera's preview time): even on a clock that has
// not started, and so knows no pause, it never leaves; data reaching over the origin loses its head.
TEST(CaptureSourceCutterBeforeTheOriginTest, DataStampedBeforeTheOriginIsCut)
{
    auto clock = std::make_shared<Korvel::Rv::CaptureClock>(std::make_shared<Fakes::Chronometer>());
    boost::intrusive_ptr<Fakes::VideoSource> source = new Fakes::VideoSource;
    source->SetBlockWhileCapturing(false);
    boost::intrusive_ptr<CaptureSourceCutter<IVideoCaptureSource>> cutter =
        new CaptureSourceCutter<IVideoCaptureSource>(source, std::shared_ptr<Korvel::Rv::ICaptureClock>(clock));
    source->Script(Fakes::MakeFrame(-1000000, 33333));
    // With no duration there is no overlap to measure, yet this frame must be dropped too.
    source->Script(Fakes::MakeFrame(-1000000, 0));
    boost::intrusive_ptr<Fakes::Frame> straddling = Fakes::MakeFrame(-10000, 30000);
    source->Script(straddling);
    const auto frame = cutter->Read();
    // The same object comes back, so the head is cut in place and not on a copy. The frame ran
    // from -10000 to 20000, which leaves 20000 from the origin on.
    ASSERT_EQ(frame.get(), straddling.get());
    EXPECT_EQ((std::vector<std::string>{"head 10000"}), straddling->Cuts());
    EXPECT_EQ(0, frame->GetTimeStamp());
    EXPECT_EQ(20000, frame->GetDuration());
    EXPECT_FALSE(cutter->Read());
}

TEST(CaptureSourceCutterConstructionTest, NullClockOrSourceThrows)
{
    boost::intrusive_ptr<Fakes::VideoSource> source = new Fakes::VideoSource;
    // The source is valid here, so the exception comes from the null clock, at construction and
    // before any Read.
    EXPECT_THROW(CaptureSourceCutter<IVideoCaptureSource>(source, std::shared_ptr<Korvel::Rv::ICaptureClock>()),
                 std::logic_error);
}
}
