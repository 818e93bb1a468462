/*
 * Exercises the colour button, the picture-in-picture position grid and the webcam preview without
 * a person or a real camera. Colour choices are answered by a scoped responder that stands in for
 * the modal dialog. The preview tests switch on a test camera through an environment variable,
 * look it up through the capture factory and hand it to a stream that draws into a preview widget.
 */
#include "RvUiWidgets/ColorButton.h"
#include "RvUiWidgets/PIPPositionWidget.h"
#include "RvUiWidgets/VideoPreviewWidget.h"
#include "RvUiWidgets/WebCameraPreviewStream.h"

#include "Korvel/CaptuRE/CaptureFactory.h"
#include "Korvel/CaptuRE/TestCamera.h"
#include "Korvel/Util/ModalResponder.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using Korvel::Rv::ColorButton;
using Korvel::Util::ModalAnswer;
using Korvel::Util::ModalRequest;
using Korvel::Util::ScopedModalResponder;

namespace
{
// Answers the colour chooser with `answer` and records that it was asked.
ScopedModalResponder AnswerColor(const QString& answer, QStringList& asked)
{
    // The answer is copied into the callback, but the list is held by reference, so the caller's
    // list must outlive the returned responder.
    return ScopedModalResponder([answer, &asked](const ModalRequest& request) -> std::optional<ModalAnswer> {
        asked << request.kind;
        return ModalAnswer::Text(answer);
    });
}
}

TEST(ColorButtonTest, TheChooserIsAskedAndTheAlphaLimitsApply)
{
    struct Case
    {
        bool alphaEnabled;
        QString answer;
        QColor expected;
    };
    // Start colour: red at alpha 0x80. With the alpha channel the limit of 0.8 applies; without,
    // the colour keeps its alpha; a cancelled chooser changes nothing.
    const Case cases[] = {
        {true, "#ff0000ff", QColor(0, 0, 255, 204)},
        {true, "#4000ff00", QColor(0, 255, 0, 0x40)},
        {false, "#ff00ff00", QColor(0, 255, 0, 0x80)},
        {true, "", QColor(255, 0, 0, 0x80)},
    };
    // Traced by row with the limit 0.8 * 255 = 204: alpha 0xff is cut to 204, alpha 0x40 (64) is
    // below the limit and stays, and with alpha disabled the answer's 0xff is dropped for the
    // start value 0x80.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer.toStdString());
        ColorButton button;
        button.SetAlphaEnabled(c.alphaEnabled);
        button.SetMaximumAlpha(0.8);
        button.SetColor(QColor(255, 0, 0, 0x80));
        // The spy is attached after the start colour is set, so that call is not counted.
        QSignalSpy changed(&button, &ColorButton::ColorChanged);
        QStringList asked;
        {
            auto responder = AnswerColor(c.answer, asked);
            QTest::mouseClick(&button, Qt::LeftButton);
        }
        EXPECT_EQ(asked, QStringList{"ColorDialog"});
        EXPECT_EQ(button.Color(), c.expected);
        // The cancelled row expects the start colour again and therefore no signal; the other rows
        // expect exactly one.
        EXPECT_EQ(changed.count(), c.expected == QColor(255, 0, 0, 0x80) ? 0 : 1);
    }
}

TEST(PIPPositionWidgetTest, MarksOnlyCellsOfItsGrid)
{
    Korvel::Rv::UI::PIPPositionWidget drawing(2, 2);
    drawing.SelectPosition(1, 0);
    EXPECT_EQ(std::make_pair(drawing.SelectedRow(), drawing.SelectedColumn()), std::make_pair(1, 0));
    // Rows of a 2 x 2 grid run from 0 to 1, so row 2 is just outside. The earlier choice of (1, 0)
    // is cleared to (-1, -1), not kept.
    drawing.SelectPosition(2, 0);
    EXPECT_EQ(std::make_pair(drawing.SelectedRow(), drawing.SelectedColumn()), std::make_pair(-1, -1));
}

// Supplies the test camera to each stream test. The members are destroyed in reverse order, so the
// camera reference is released before the factory's.
class WebCameraPreviewStreamTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The variable is set before the factory is created and the devices are listed, so the
        // test camera can appear among them.
        qputenv(Korvel::CaptuRE::kTestCameraVariable, "1");
        factory = Korvel::CaptuRE::CaptureFactory::Create();
        for (const auto& device : factory->GetDeviceMonitor()->GetDevices(Korvel::CaptuRE::kDeviceKindVideo))
            if (device->GetId() == Korvel::CaptuRE::kTestCameraId)
                camera = device;
        // A fatal failure here skips the test body, so the tests may use the camera without
        // checking it; TearDown still runs and clears the variable.
        ASSERT_TRUE(camera);
    }
    void TearDown() override { qunsetenv(Korvel::CaptuRE::kTestCameraVariable); }

    boost::intrusive_ptr<Korvel::CaptuRE::ICaptureFactory> factory;
    boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice> camera;
};

TEST_F(WebCameraPreviewStreamTest, OpensTheCameraOnlyWhileThePreviewIsVisible)
{
    Korvel::Rv::UI::VideoPreviewWidget preview;
    auto* stream = new Korvel::Rv::WebCameraPreviewStream(&preview);
    EXPECT_FALSE(stream->IsWebcameraSettingsAvailable());
    stream->SetDevice(camera, "640 x 480", 15.0);
    stream->StartStream();
    EXPECT_FALSE(stream->IsStreaming());

    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    // The start request made while the preview was hidden had no effect, so the stream is started
    // again now that the window is exposed.
    stream->StartStream();
    EXPECT_TRUE(stream->IsStreaming());
    // Frames arrive some time after the start. The wait keeps events running for up to 5000 ms and
    // asks for a painted frame, not just a received one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview.HasFrame() && preview.PaintedFrameCount() > 0; }, 5000));

    // Another device (none) releases the camera and shows the default picture again.
    stream->SetDevice(nullptr, QString(), 0.0);
    EXPECT_FALSE(stream->IsStreaming());
    EXPECT_FALSE(preview.HasFrame());
}

TEST_F(WebCameraPreviewStreamTest, AModeTheCameraLacksIsAnOpenError)
{
    Korvel::Rv::UI::VideoPreviewWidget preview;
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    Korvel::Rv::WebCameraPreviewStream stream(&preview);
    // The spy exists before the device is set, so an error from either call below would be
    // counted, and the total must be one.
    QSignalSpy failed(&stream, &Korvel::Rv::WebCameraPreviewStream::WebCameraOpenError);
    stream.SetDevice(camera, "3 x 3", 30.0);
    stream.StartStream();
    EXPECT_EQ(failed.count(), 1);
    EXPECT_FALSE(stream.IsStreaming());
}
