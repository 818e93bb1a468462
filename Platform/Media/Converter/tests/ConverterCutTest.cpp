// Kept spans: the export holds only them, joined on one time line.

#include "ConverterTestSupport.h"

namespace
{
using namespace ConverterTesting;



TEST_F(ConverterTest, KeptSpansAreJoinedIntoOneTimeLine)
{
    const std::string target = Target("cut.mkv");
    Recorder recorder;
    // Unsorted and overlapping on purpose: the engine sorts and merges them.
    Convert(VideoRequest(m_source, target, "mkv_h_264", {{5 * S, 10 * S}, {0, 1 * S}, {S / 2, 2 * S}}), recorder);
    if (recorder.error && recorder.error->GetDescription().rfind("No filter cut", 0) == 0)
        GTEST_SKIP() << "the media core has no cut filter yet: " << recorder.error->GetDescription();
    ASSERT_FALSE(recorder.error) << recorder.error->GetDescription();
    ASSERT_EQ(recorder.stopReason, Korvel::Rv::IConverterObserver::Finished);
    EXPECT_NEAR(std::stod(Probe(target, "format=duration")), 7.0, kFrame + 1e-3);
    EXPECT_EQ(PaintedIndex(target, 59), 59);
    EXPECT_EQ(PaintedIndex(target, 60), 150);
}
}
