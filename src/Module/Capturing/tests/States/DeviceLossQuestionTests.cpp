// What the user is asked when inputs of a running recording left, answered through the modal
// responder: the camera once and only when it is among them, sound inputs by name, the rest
// without a question.

#include "States/DeviceLossQuestion.h"

#include "Support/AlertRecorder.h"
#include "Support/ShownText.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;
using Rv::Module::Capturing::DeviceLossQuestion;

Rv::Provider Input(Rv::DeviceTypeId type, const std::string& name)
{
    Rv::Provider input;
    input.type = type;
    input.uid = "uid of " + name;
    input.name = name;
    return input;
}

struct QuestionCase
{
    const char* name;
    std::vector<Rv::Provider> left;
    bool cameraArmed;
    QString answer;
    // Empty: no question.
    QString text;
    QString goOnButton;
    DeviceLossQuestion::Answer expected;
    bool cameraArmedAfter;
};

void PrintTo(const QuestionCase& test, std::ostream* out)
{
    *out << test.name;
}

// A translation key: the catalogue, when the program has loaded it, gives the wording.
const QString CAMERA_TEXT = "Long message about camera disconnected";
const QString GO_ON_WITHOUT_CAMERA = "Continue Without Camera";
const QString GO_ON_WITHOUT_SOUND = "Continue Without It";

const QuestionCase QUESTION_CASES[] = {
    {"CameraGoesOn", {Input(Rv::WebCamera, "Desk Camera")}, true, GO_ON_WITHOUT_CAMERA, CAMERA_TEXT,
     GO_ON_WITHOUT_CAMERA, DeviceLossQuestion::GoOn, false},
    {"CameraStops", {Input(Rv::WebCamera, "Desk Camera")}, true, "Stop Capture", CAMERA_TEXT, GO_ON_WITHOUT_CAMERA,
     DeviceLossQuestion::Stop, false},
    // Closed without an answer: the recording stops.
    {"CameraClosed", {Input(Rv::WebCamera, "Desk Camera")}, true, "", CAMERA_TEXT, GO_ON_WITHOUT_CAMERA,
     DeviceLossQuestion::Stop, false},
    {"CameraAskedBefore", {Input(Rv::WebCamera, "Desk Camera")}, false, GO_ON_WITHOUT_CAMERA, "", "",
     DeviceLossQuestion::NoQuestion, false},
    {"MicrophoneWhileTheCameraIsArmed", {Input(Rv::InputDevice, "Headset")}, true, GO_ON_WITHOUT_SOUND,
     "The audio device \"Headset\" was disconnected. The recording can go on without its sound, or stop here.",
     GO_ON_WITHOUT_SOUND, DeviceLossQuestion::GoOn, true},
    {"SystemSoundStops", {Input(Rv::SystemAudio, "Speakers")}, false, "Stop Capture",
     "The audio device \"Speakers\" was disconnected. The recording can go on without its sound, or stop here.",
     GO_ON_WITHOUT_SOUND, DeviceLossQuestion::Stop, false},
    {"ScreenOnly", {Input(Rv::Screen, "Screen 1")}, true, "", "", "", DeviceLossQuestion::NoQuestion, true},
};

class DeviceLossQuestionTest : public testing::TestWithParam<QuestionCase>
{
};

TEST_P(DeviceLossQuestionTest, AsksAboutWhatLeft)
{
    const QuestionCase& test = GetParam();
    Testing::AlertRecorder alerts(test.answer);
    bool cameraArmed = test.cameraArmed;
    int pauses = 0;

    const auto answer = DeviceLossQuestion::Ask(test.left, cameraArmed, nullptr, [&pauses] { ++pauses; });

    EXPECT_EQ(answer, test.expected);
    EXPECT_EQ(cameraArmed, test.cameraArmedAfter);
    if (test.text.isEmpty())
    {
        EXPECT_TRUE(alerts.alerts.empty());
        EXPECT_EQ(pauses, 0);
        return;
    }
    ASSERT_EQ(alerts.alerts.size(), 1u);
    const QString shown = test.text == CAMERA_TEXT
                              ? QCoreApplication::translate("CaptureControllerWrapper", "Long message about camera disconnected")
                              : test.text;
    EXPECT_EQ(alerts.alerts.front().text, shown);
    EXPECT_EQ(alerts.alerts.front().customButtons, (QStringList{test.goOnButton, "Stop Capture"}));
    EXPECT_EQ(pauses, 1) << "the recording pauses before the question";
}

INSTANTIATE_TEST_SUITE_P(Losses, DeviceLossQuestionTest, testing::ValuesIn(QUESTION_CASES),
                         [](const testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });
}

namespace
{
// A device's name is whatever its owner advertised: the question shows it as text, never as markup
// with live links. Without a name the uid stands for it, the same way.
TEST(DeviceLossQuestionNames, OutsideNamesAreShownLiterally)
{
    for (const QString& name : Testing::NamesLikeMarkup())
    {
        for (const bool named : {true, false})
        {
            SCOPED_TRACE(name.toStdString() + (named ? " as name" : " as uid"));
            Rv::Provider microphone = Input(Rv::InputDevice, named ? name.toStdString() : std::string());
            if (!named)
                microphone.uid = name.toStdString();
            Testing::AlertRecorder alerts(QStringLiteral("Stop Capture"));
            bool cameraArmed = false;
            DeviceLossQuestion::Ask({microphone}, cameraArmed, nullptr, [] {});
            ASSERT_EQ(alerts.alerts.size(), 1u);
            const Testing::ShownText shown = Testing::Shown(alerts.alerts.front());
            EXPECT_TRUE(shown.text.contains("\"" + name + "\"")) << shown.text.toStdString();
            EXPECT_FALSE(shown.hasLink);
        }
    }
}
}
