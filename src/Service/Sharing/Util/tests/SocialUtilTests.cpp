// The sharing helpers: file names every file system takes, the log texts of request results,
// the image size estimate with its signals, and the wiring of a sign-in logic to its dialog.

#include <Korvel/Rv/Sharing/AbstractAuthDialog.h>
#include <Korvel/Rv/Sharing/AbstractAuthLogic.h>
#include <Korvel/App/CustomizationManager.h>
#include <Korvel/Rv/Sharing/ImageQualityTuner.h>
#include <Korvel/Rv/Sharing/RetranslateProtocolWrapper.h>
#include <Korvel/Rv/Sharing/SharingUtil.h>
#include <Korvel/Rv/Sharing/SocialAuthConnector.h>
#include <Korvel/Social/BaseProtocol.h>
#include <Korvel/Testing/Settings/FakeLookAndFeel.h>

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace Korvel::Rv::Service::Sharing;
using Korvel::Social::RequestResult;


// Slash, colon, control bytes and DEL are replaced one for one, while backslash, star, question
// mark and UTF-8 text pass unchanged. The name "/" gives "_" by replacement, the empty name and
// the two dot names by the check that follows it.
TEST(FixFileNameForOS, ForbiddenAndControlBytesBecomeUnderscoresAndDotNamesAreReplaced)
{
    using namespace std::string_literals;
    // The row with a NUL byte needs the s suffix, since a plain literal converted to std::string
    // would end at the NUL.
    const struct
    {
        std::string name;
        std::string fixed;
    } cases[] = {
        {"Meeting 12:30/notes.mp4", "Meeting 12_30_notes.mp4"},
        {"back\\slash*star?.mp4", "back\\slash*star?.mp4"},
        {"tab\there\nnew\rline"s, "tab_here_new_line"},
        {"nul\0byte.png"s, "nul_byte.png"},
        {"del\x7f.png", "del_.png"},
        {"Grüße 😀.mp4", "Grüße 😀.mp4"},
        {"", "_"},
        {".", "_"},
        {"..", "_"},
        {"...", "..."},
        {"/", "_"},
        {"../etc", ".._etc"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(FixFileNameForOS(entry.name), entry.fixed) << entry.name;
}

TEST(LinkAddressForHtml, KeepsOnlyWebAddressesAndEscapesThemForAnAttribute)
{
    const std::pair<QString, QString> cases[] = {
        {"https://www.youtube.com/channel/UCx", "https://www.youtube.com/channel/UCx"},
        {"http://example.com/a?b=1&c=2", "http://example.com/a?b=1&amp;c=2"},
        {"HTTPS://Example.com/", "https://example.com/"},
        {"https://example.com/\"onmouseover=\"x", "https://example.com/%22onmouseover=%22x"},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"data:text/html,<b>x</b>", ""},
        {"//example.com/a", ""},
        {"https://", ""},
        {"", ""},
    };
    for (const auto& [address, expected] : cases)
        EXPECT_EQ(LinkAddressForHtml(address), expected) << address.toStdString();
}

TEST(RequestResultToString, NamesEachResultAndUnknownForOthers)
{
    EXPECT_EQ(RequestResultToString(RequestResult::Done), "Social::RequestResult::Done");
    EXPECT_EQ(RequestResultToString(RequestResult::Error), "Social::RequestResult::Error");
    EXPECT_EQ(RequestResultToString(RequestResult::Cancelled), "Social::RequestResult::Cancelled");
    // Seven matches none of the handled results, so the text after the switch is returned.
    EXPECT_EQ(RequestResultToString(static_cast<RequestResult>(7)), "Unknown");
}

// Gives each test its own folder with a 320 by 200 image and a tuner that has no file yet.
class ImageQualityTunerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Noise, so that the quality changes the size of a jpg.
        QImage image(320, 200, QImage::Format_RGB32);
        // The colours depend only on the coordinates, so the image, and with it the sizes
        // compared, is the same on every run.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) % 256));
        path = folder.filePath("shot.png").toStdString();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its image.
        ASSERT_TRUE(image.save(QString::fromStdString(path)));
    }

    // Deletes the folder and the image in it when the fixture is destroyed.
    QTemporaryDir folder;
    std::string path;
    ImageQualityTuner tuner;
    // Both spies connect to the tuner while they are built, so they have to be declared after it.
    QSignalSpy sizes{&tuner, &ImageQualityTuner::FileSizeChanged};
    QSignalSpy resolutions{&tuner, &ImageQualityTuner::ImageResolutionChanged};
};

// The counts follow the calls: the size spy goes 0, 1, 1, 2, 4 and the resolution spy ends at 3.
TEST_F(ImageQualityTunerTest, MeasuresTheFileInTheFormatAndQualityAndReportsOnlyChanges)
{
    // Without a file, Update only stores "jpg" and 90; the SetFile below measures with them.
    tuner.Update("jpg", 90);
    EXPECT_EQ(sizes.count(), 0) << "no file yet";
    tuner.SetFile(path);
    ASSERT_EQ(sizes.count(), 1);
    const auto high = tuner.FileSize();
    EXPECT_GT(high, 0u);
    EXPECT_EQ(tuner.ImageResolution(), QSize(320, 200));
    EXPECT_EQ(resolutions.count(), 1);

    tuner.UpdateQuality(90);
    EXPECT_EQ(sizes.count(), 1) << "the same quality measures nothing";

    // Fewer bytes at a lower quality show that the value really reaches the image writer.
    tuner.UpdateQuality(10);
    EXPECT_EQ(sizes.count(), 2);
    EXPECT_LT(tuner.FileSize(), high);
    EXPECT_EQ(resolutions.count(), 1) << "the resolution did not change";

    // The same file again: reset to 0, then measured anew.
    tuner.SetFile(path);
    ASSERT_EQ(sizes.count(), 4);
    // Index 2 is the third signal, sent by the reset; index 3 belongs to the new measurement.
    EXPECT_EQ(sizes[2][0].value<ioSize>(), 0u);
    EXPECT_EQ(sizes[3][0].value<ioSize>(), tuner.FileSize());
    // Two more than before: the reset reports -1 by -1, then the measurement reports 320 by 200
    // again.
    EXPECT_EQ(resolutions.count(), 3);
}

// The image loads as null, so Update stops after storing format and quality. The tuner was still
// in its reset state, hence Reset has no change to report either and the spy stays at 0.
TEST_F(ImageQualityTunerTest, AFileThatCannotBeLoadedKeepsTheResetValues)
{
    tuner.Update("png", -1);
    tuner.SetFile(folder.filePath("missing.png").toStdString());
    EXPECT_EQ(tuner.FileSize(), 0u);
    EXPECT_EQ(tuner.ImageResolution(), QSize(-1, -1));
    EXPECT_EQ(sizes.count(), 0);
    EXPECT_EQ(tuner.Format(), "png");
    EXPECT_EQ(tuner.Quality(), -1);
}

// Records log-in and log-out calls in order. IsLoggedIn answers true while GetUserState answers
// LoggedOut, so the text the dialog records tells which of the two was asked.
class FakeLogic : public AbstractAuthLogic
{
public:
    void UpdateUserInfo() override {}
    QString GetUserName() const override { return {}; }
    QUrl GetUserProfile() const override { return {}; }
    QPixmap GetUserPicture() const override { return {}; }
    void LogIn() override { calls.push_back("LogIn"); }
    void LogOut() override { calls.push_back("LogOut"); }
    bool IsLoggedIn() const override { return loggedIn; }
    UserState GetUserState() const override { return LoggedOut; }
    void Cancel() override {}
    bool loggedIn = true;
    std::vector<std::string> calls;
};

// Writes each setter call down as a short text, so that comparing one vector checks values and
// order together.
class FakeDialog : public AbstractAuthDialog
{
public:
    void SetUserName(const QString& name) override { calls.push_back("name " + name.toStdString()); }
    void SetUserPicture(const QPixmap&) override { calls.push_back("picture"); }
    void SetLoginStatus(bool signedIn) override { calls.push_back(signedIn ? "in" : "out"); }
    std::vector<std::string> calls;
};

TEST(SocialAuthConnector, CarriesTheUserToTheDialogAndTheRequestsToTheLogic)
{
    FakeLogic logic;
    // Held by pointer so that the test can destroy the dialog while logic and connector live on.
    auto dialog = std::make_unique<FakeDialog>();
    SocialAuthConnector connector(logic, *dialog);

    emit logic.UserNameUpdated("Ann");
    emit logic.UserPictureUpdated(QPixmap());
    // The connector does not listen to this signal, so it must leave no entry in the dialog's
    // calls.
    emit logic.UserProfileUpdated(QUrl("https://example.com/ann"));
    // The state reported is not used: the dialog hears what the logic answers now.
    emit logic.UserStateUpdated(AbstractAuthLogic::LoggedOut);
    emit dialog->LogInRequested();
    emit dialog->LogOutRequested();
    EXPECT_EQ(dialog->calls, (std::vector<std::string>{"name Ann", "picture", "in"}));
    EXPECT_EQ(logic.calls, (std::vector<std::string>{"LogIn", "LogOut"}));

    // The connection outlives the dialog, as its sender and context still exist. Only the QPointer
    // check in the lambda stops the call from reaching the destroyed dialog.
    dialog.reset();
    EXPECT_NO_FATAL_FAILURE(emit logic.UserNameUpdated("Bob"));
}
}

namespace
{
// Collects the product names with repeats, so the test sees how often the name was set as well as
// its value.
class NamedProtocol : public Korvel::Social::BaseProtocol
{
public:
    void SetProductName(const QString& name) override { names.push_back(name); }
    std::vector<QString> names;
};

// Keeps the registered observers in a visible list, through which the test can send events and see
// whether the wrapper has unregistered.
class ObservedLookAndFeel : public Korvel::Testing::FakeLookAndFeel
{
public:
    void RegisterEventHandler(Korvel::App::ILookAndFeelObserver* observer) override { observers.push_back(observer); }
    void UnregisterEventHandler(Korvel::App::ILookAndFeelObserver* observer) override
    {
        observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
    }
    std::vector<Korvel::App::ILookAndFeelObserver*> observers;
};

TEST(RetranslateProtocolWrapper, TellsTheProductNameAtOnceAndAfterEveryLanguageChangeWhileItLives)
{
    auto protocol = std::make_shared<NamedProtocol>();
    auto lookAndFeel = std::make_shared<ObservedLookAndFeel>();
    auto customization = std::make_shared<Korvel::App::CustomizationManager>("NoSuchCustomization.ini");
    {
        RetranslateProtocolWrapper wrapper(customization, lookAndFeel, protocol);
        ASSERT_EQ(lookAndFeel->observers.size(), 1u);
        lookAndFeel->observers[0]->OnLocaleChanged("de_DE");
        lookAndFeel->observers[0]->OnThemeChanged("Light");
        // One name comes from the constructor and one from the locale change; the theme change
        // adds none.
        EXPECT_EQ(protocol->names, (std::vector<QString>{"Korvel Lumetra", "Korvel Lumetra"}));
    }
    // The wrapper was destroyed at the end of the block above, which must have emptied the list.
    EXPECT_TRUE(lookAndFeel->observers.empty());
    // An object whose constructor throws never runs its destructor, so a null protocol has to be
    // refused before the wrapper registers itself.
    EXPECT_THROW(RetranslateProtocolWrapper(customization, lookAndFeel, nullptr), std::logic_error);
}
}
