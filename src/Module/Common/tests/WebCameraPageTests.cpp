#include "SettingsPageRun.h"

#include "Korvel/CaptuRE/TestCamera.h"
#include "Korvel/Rv/CaptureSettings/CaptureWebCameraSettings.h"
#include "Native/Privacy.h"
#include "RvUiWidgets/PIPPositionWidget.h"
#include "RvUiWidgets/VideoPreviewWidget.h"
#include "RvUiWidgets/WebCameraPreviewStream.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>

namespace
{
using namespace CommonModuleTesting;

const QString CAMERA_UID = Korvel::CaptuRE::kTestCameraId;
const QString CAMERA_NAME = Korvel::CaptuRE::kTestCameraName;

template <class Widget>
Widget* Child(QWidget* page, const char* name)
{
    auto* widget = page->findChild<Widget*>(name);
    EXPECT_TRUE(widget) << name;
    return widget;
}

QStringList Texts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

int RowOf(const QComboBox* box, const QString& uid)
{
    return box->findData(uid, Qt::UserRole);
}

bool ShowsMagentaBlock(Rv::UI::VideoPreviewWidget* preview)
{
    const QImage picture = preview->grab().toImage();
    const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    return preview->HasFrame() && centre.red() > 200 && centre.green() < 60 && centre.blue() > 200;
}

class WebCameraPage : public SettingsPageRun
{
protected:
    void SetUp() override
    {
        qputenv(CaptuRE::kTestCameraVariable, "1");
        SettingsPageRun::SetUp();
        camera = CaptureSettings()->GetWebCameraSettings();
    }

    void TearDown() override
    {
        SettingsPageRun::TearDown();
        Native::PrivacyStore::Instance().Reset();
        qunsetenv(CaptuRE::kTestCameraToggleVariable);
        qunsetenv(CaptuRE::kTestCameraVariable);
    }

    void OnWebCamera(const std::function<void(Rv::UI::SettingsDialog*, QWidget*)>& whileShown)
    {
        OnPage(Rv::UI::WebCamera, whileShown);
    }

    // Moves the camera choice down to the test camera with the keyboard, as a user would; the
    // page may turn the choice back to "No camera".
    static void ChooseTestCamera(QWidget* page)
    {
        auto* box = Child<QComboBox>(page, "webCameraBox");
        ASSERT_GE(RowOf(box, CAMERA_UID), 2);
        box->setFocus();
        for (int press = 0; press < box->count() && box->currentData(Qt::UserRole).toString() != CAMERA_UID;
             ++press)
        {
            const int before = box->currentIndex();
            QTest::keyClick(box, Qt::Key_Down);
            if (box->currentIndex() <= before)
                break;
        }
    }

    std::shared_ptr<Rv::CaptureWebCameraSettings> camera;
};

TEST_F(WebCameraPage, TheTestCameraIsOfferedWithItsMiddlePresetAndRatesHighestFirst)
{
    camera->SetWebCameraEnabled(false);
    camera->SetCameraPosition(Rv::PIPTopRight);
    camera->SetResultPiPSize(20);
    OnWebCamera([&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        auto* cameras = Child<QComboBox>(page, "webCameraBox");
        auto* presets = Child<QComboBox>(page, "presetsBox");
        auto* rates = Child<QComboBox>(page, "frequencyBox");
        EXPECT_EQ(cameras->itemText(0), "No camera");
        EXPECT_EQ(cameras->itemText(RowOf(cameras, CAMERA_UID)), CAMERA_NAME);
        EXPECT_FALSE(presets->isEnabled());
        EXPECT_EQ(Child<QLabel>(page, "pipSizeLabel")->text(), "20 %");

        ChooseTestCamera(page);
        EXPECT_EQ(Texts(presets), (QStringList{"640 x 480", "1280 x 720"}));
        EXPECT_EQ(presets->currentText(), "1280 x 720");
        EXPECT_EQ(Texts(rates), QStringList{"30"});

        // Back to the first preset: its rates run highest first and the rate chosen before stays.
        presets->setFocus();
        QTest::keyClick(presets, Qt::Key_Up);
        EXPECT_EQ(presets->currentText(), "640 x 480");
        EXPECT_EQ(Texts(rates), (QStringList{"30", "15"}));
        EXPECT_EQ(rates->currentText(), "30");
        rates->setFocus();
        QTest::keyClick(rates, Qt::Key_Down);
        EXPECT_EQ(rates->currentText(), "15");

        auto* slider = Child<QSlider>(page, "pipSlider");
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_End);
        EXPECT_EQ(slider->value(), 30);
        EXPECT_EQ(Child<QLabel>(page, "pipSizeLabel")->text(), "30 %");
        auto* lowerLeft = Child<QRadioButton>(page, "webCameraPositionButton_2");
        QTest::mouseClick(lowerLeft, Qt::LeftButton, Qt::NoModifier, QPoint(6, lowerLeft->height() / 2));
        auto* drawing = Child<Rv::UI::PIPPositionWidget>(page, "positionPIPWidget");
        EXPECT_EQ(std::make_pair(drawing->SelectedRow(), drawing->SelectedColumn()), std::make_pair(1, 0));

        EXPECT_FALSE(camera->IsWebCameraEnabled());
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            return QSettings(ApplicationStoreFile(), QSettings::IniFormat)
                       .value("Settings/CaptureWebCamera/WebCameraUid")
                       .toString()
                   == CAMERA_UID;
        },
        WAIT_MS));
    EXPECT_TRUE(camera->IsWebCameraEnabled());
    EXPECT_EQ(camera->GetOutputFrameSize(), QSize(640, 480));
    EXPECT_EQ(camera->GetFrameRate(), 15.0);
    EXPECT_EQ(camera->GetWebCameraPosition(), Rv::PIPBottomLeft);
    EXPECT_EQ(camera->GetResultPiPSize(), 30);

    // The next showing restores exactly that choice.
    OnWebCamera([&](Rv::UI::SettingsDialog*, QWidget* page) {
        EXPECT_EQ(Child<QComboBox>(page, "webCameraBox")->currentData(Qt::UserRole).toString(), CAMERA_UID);
        EXPECT_EQ(Child<QComboBox>(page, "presetsBox")->currentText(), "640 x 480");
        EXPECT_EQ(Child<QComboBox>(page, "frequencyBox")->currentText(), "15");
        EXPECT_TRUE(Child<QRadioButton>(page, "webCameraPositionButton_2")->isChecked());
    });
}

TEST_F(WebCameraPage, CancelLeavesTheStoreFileAsItWas)
{
    camera->SetWebCameraEnabled(false);
    camera->SetResultPiPSize(12);
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            return QSettings(ApplicationStoreFile(), QSettings::IniFormat)
                       .value("Settings/CaptureWebCamera/ResultPiPSize")
                       .toInt()
                   == 12;
        },
        WAIT_MS));
    const QByteArray before = ApplicationStoreFileBytes();
    OnWebCamera([&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        ChooseTestCamera(page);
        auto* slider = Child<QSlider>(page, "pipSlider");
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Home);
        auto* upperLeft = Child<QRadioButton>(page, "webCameraPositionButton_3");
        QTest::mouseClick(upperLeft, Qt::LeftButton, Qt::NoModifier, QPoint(6, upperLeft->height() / 2));
        ClickDialogButton(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(ApplicationStoreFileBytes(), before);
    EXPECT_FALSE(camera->IsWebCameraEnabled());
}

TEST_F(WebCameraPage, ThePreviewShowsTheCameraOnlyWhileThePageShows)
{
    camera->SetWebCameraEnabled(true);
    camera->SetWebCameraUid(CAMERA_UID.toStdString());
    camera->SetOutputFrameSize(QSize(1280, 720));
    OnWebCamera([&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        auto* preview = Child<Rv::UI::VideoPreviewWidget>(page, "webCameraPreview");
        auto* stream = Child<Rv::WebCameraPreviewStream>(page, "webCameraForwader");
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsMagentaBlock(preview); }, 2000));
        if (const QByteArray folder = qgetenv("LUMETRA_SCREENSHOT_DIR"); !folder.isEmpty())
            dialog->grab().save(QString::fromLocal8Bit(folder) + "/webcamera-page.png");

        auto* tabs = dialog->findChild<QTabWidget*>("tabWidget");
        tabs->setCurrentIndex(Rv::UI::Effects);
        EXPECT_FALSE(stream->IsStreaming());
        EXPECT_FALSE(preview->HasFrame());
        const long long delivered = stream->DeliveredFrameCount();

        tabs->setCurrentIndex(Rv::UI::WebCamera);
        EXPECT_TRUE(stream->IsStreaming());
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsMagentaBlock(preview); }, 2000));
        EXPECT_GT(stream->DeliveredFrameCount(), delivered);
        ClickDialogButton(dialog, QDialogButtonBox::Cancel);
    });
}

TEST_F(WebCameraPage, ACameraThatLeavesAndReturnsIsDroppedAndListedAgain)
{
    qputenv(CaptuRE::kTestCameraToggleVariable, "1.5");
    camera->SetWebCameraEnabled(false);
    OnWebCamera([&](Rv::UI::SettingsDialog*, QWidget* page) {
        auto* cameras = Child<QComboBox>(page, "webCameraBox");
        const auto listed = [&] { return RowOf(cameras, CAMERA_UID) >= 2; };
        // The camera comes and goes every 1.5 s; start with it just arrived.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !listed(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor(listed, 5000));
        ChooseTestCamera(page);

        ASSERT_TRUE(QTest::qWaitFor([&] { return !listed(); }, 5000));
        EXPECT_EQ(cameras->currentIndex(), 0);
        EXPECT_EQ(cameras->currentText(), "No camera found");
        EXPECT_FALSE(Child<QComboBox>(page, "presetsBox")->isEnabled());
        EXPECT_FALSE(Child<Rv::WebCameraPreviewStream>(page, "webCameraForwader")->IsStreaming());

        ASSERT_TRUE(QTest::qWaitFor(listed, 5000));
        EXPECT_EQ(cameras->itemText(RowOf(cameras, CAMERA_UID)), CAMERA_NAME);
        EXPECT_EQ(cameras->itemText(0), "No camera");
        EXPECT_EQ(cameras->currentIndex(), 0);
    });
}

TEST_F(WebCameraPage, WithoutTheCameraPermissionThePageWaitsForTheGrant)
{
    camera->SetWebCameraEnabled(true);
    camera->SetWebCameraUid(CAMERA_UID.toStdString());
    auto& privacy = Native::PrivacyStore::Instance();

    // Refused for good: no camera, and nothing to wait for.
    privacy.Set(Native::kPrivacyCamera, Native::kAccessRefused);
    OnWebCamera([&](Rv::UI::SettingsDialog*, QWidget* page) {
        auto* cameras = Child<QComboBox>(page, "webCameraBox");
        EXPECT_EQ(cameras->currentIndex(), 0);
        EXPECT_FALSE(Child<QComboBox>(page, "presetsBox")->isEnabled());
        ChooseTestCamera(page);
        EXPECT_EQ(cameras->currentIndex(), 0);
    });

    // Not decided yet: the page asks, waits in the none state and takes the camera once granted.
    privacy.Set(Native::kPrivacyCamera, Native::kAccessNotDetermined);
    privacy.SetRequestReaction(Native::kPrivacyCamera, Native::PrivacyStore::Reaction::Grant, 300);
    OnWebCamera([&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        auto* cameras = Child<QComboBox>(page, "webCameraBox");
        ChooseTestCamera(page);
        EXPECT_EQ(cameras->currentIndex(), 0);
        EXPECT_GE(privacy.RequestCount(Native::kPrivacyCamera), 1);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return cameras->currentData(Qt::UserRole).toString() == CAMERA_UID; }, WAIT_MS));
        EXPECT_EQ(Child<QComboBox>(page, "presetsBox")->currentText(), "1280 x 720");
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(camera->IsWebCameraEnabled());
}
}
