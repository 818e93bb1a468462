// What the user is asked when a device of a running recording left, answered through the modal
// responder: the camera question while the camera is recorded and not asked about yet, else no
// question. Which device left is the recording state's business (DeviceLossTests).

#include "States/DeviceLossQuestion.h"

#include "Support/AlertRecorder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;
using Rv::Module::Capturing::DeviceLossQuestion;

// A translation key: the catalogue, when the program has loaded it, gives the wording.
QString CameraText()
{
    return QCoreApplication::translate("CaptureControllerWrapper", "Long message about camera disconnected");
}

struct QuestionCase
{
    const char* name;
    // The camera is recorded and was not asked about yet.
    bool cameraArmed;
    // The button clicked; empty: the alert is closed without an answer.
    QString answer;
    bool asked;
    DeviceLossQuestion::Answer expected;
};

void PrintTo(const QuestionCase& test, std::ostream* out)
{
    *out << test.name;
}

const QuestionCase QUESTION_CASES[] = {
    {"GoesOnWithoutTheCamera", true, "Continue Without Camera", true, DeviceLossQuestion::GoOn},
    {"Stops", true, "Stop Capture", true, DeviceLossQuestion::Stop},
    {"ClosedStops", true, "", true, DeviceLossQuestion::Stop},
    // No camera recorded, or a second loss in the same recording.
    {"NoCameraToAskAbout", false, "Continue Without Camera", false, DeviceLossQuestion::NoQuestion},
};

class DeviceLossQuestionTest : public testing::TestWithParam<QuestionCase>
{
};

TEST_P(DeviceLossQuestionTest, AsksAboutTheCameraOnce)
{
    const QuestionCase& test = GetParam();
    Testing::AlertRecorder alerts(test.answer);
    bool cameraArmed = test.cameraArmed;
    int pauses = 0;

    const auto answer = DeviceLossQuestion::Ask(cameraArmed, nullptr, [&pauses] { ++pauses; });

    EXPECT_EQ(answer, test.expected);
    EXPECT_FALSE(cameraArmed) << "the camera is asked about once per recording";
    if (!test.asked)
    {
        EXPECT_TRUE(alerts.alerts.empty());
        EXPECT_EQ(pauses, 0) << "the recording goes on";
        return;
    }
    ASSERT_EQ(alerts.alerts.size(), 1u);
    const Util::ModalRequest& question = alerts.alerts.front();
    EXPECT_EQ(question.text, CameraText());
    EXPECT_EQ(question.customButtons, (QStringList{"Continue Without Camera", "Stop Capture"}));
    EXPECT_EQ(question.level, 1);
    EXPECT_TRUE(question.title.isEmpty());
    EXPECT_EQ(pauses, 1) << "the recording pauses before the question";

    // A second loss in the same recording asks nothing.
    EXPECT_EQ(DeviceLossQuestion::Ask(cameraArmed, nullptr, [&pauses] { ++pauses; }), DeviceLossQuestion::NoQuestion);
    EXPECT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(pauses, 1);
}

INSTANTIATE_TEST_SUITE_P(Losses, DeviceLossQuestionTest, testing::ValuesIn(QUESTION_CASES),
                         [](const testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });
}
