/*
 * Takes silent stills through the real wrapper with a fake grabber, fake overlays and a fixed
 * clock, then checks the files on disk and the events the observer received. An image goes from
 * the grabber, through the overlay eraser when the grabber cannot leave the program's windows out,
 * to an encoded file in a temporary folder. Since picture and time are predictable, the tests can
 * name the exact file and compare its bytes. Settings are changed between stills, so the wrapper
 * has to read them anew for each one.
 */
#include "ModuleActionsRig.h"

#include "Screenshots/ScreenshotTakerWrapper.h"

#include "Capture/ICaptureOverlay.h"
#include "Korvel/Testing/Settings/LogCapture.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using Korvel::Rv::IScreenshotTakerObserver;
using Korvel::Rv::ScreenshotSavingPlace;
using Korvel::Rv::Module::Capturing::ScreenshotTakerWrapper;

namespace
{
class FakeGrabber : public Korvel::Rv::IScreenshotTaker
{
public:
    // The picture depends only on the size of `rect`, so a test can call this again and get the
    // very image that was saved. The modulo keeps each colour channel within 0 to 255.
    QImage TakeScreenshot(const QRect& rect) const override
    {
        if (giveNull)
            return QImage();
        QImage image(rect.size(), QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, (x * y) % 256));
        return image;
    }
    bool CanTakeScreenshotWithoutAppWindows() const override { return leavesOutAppWindows; }

    bool giveNull = false;
    bool leavesOutAppWindows = true;
};

class FakeOverlays : public Korvel::Rv::ICaptureOverlayManager
{
public:
    void RegisterOverlay(Korvel::Rv::ICaptureOverlay*) override {}
    void UnregisterOverlay(Korvel::Rv::ICaptureOverlay*) override {}
    void StartCapturing(const QRect&, double) override {}
    void StopCapturing() override {}
    void ClearFrame(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>&) override {}
    // Paints the whole image white in place, a mark that the test can find again in the saved
    // file.
    void ClearFrame(QImage& image) override
    {
        ++cleared;
        image.fill(Qt::white);
    }
    int cleared = 0;
};

class Observer : public IScreenshotTakerObserver
{
public:
    void OnScreenshotTakeSuccess(ScreenshotSavingPlace place) override
    {
        // Recorded before the callback runs, so events caused by the callback come later in the
        // list.
        events << QStringLiteral("success %1").arg(place);
        if (onSuccess)
            onSuccess();
    }
    void OnScreenshotTakeCanceled() override { events << "canceled"; }
    void OnScreenshotTakeError() override { events << "error"; }

    QStringList events;
    std::function<void()> onSuccess;
};

// Fixed clock value; it gives the stamp "2021-03-04 15.07.09" in the file names, and stills taken
// at the same moment compete for the same name.
const QDateTime MOMENT(QDate(2021, 3, 4), QTime(15, 7, 9));
const QRect AREA(0, 0, 64, 48);

// Encodes in memory what the wrapper should have written, using Qt's own writer, so files can be
// compared byte by byte. A quality of -1 leaves the choice to the format's default.
QByteArray Encoded(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that could not be opened apart from an empty one and shows up
    // readably in a failed comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class Stills : public testing::Test
{
protected:
    Stills()
    {
        settings.paths->SetScreenshotsFolderPath(folder());
        settings.paths->SetScreenshotsFileExt("png");
        // The body runs after all members are built, so the observer registered here already
        // exists although it is declared after the wrapper.
        wrapper.RegisterEventHandler(&observer);
    }

    // Two levels below the temporary directory, neither of them created here. The closing slash
    // lets tests append a file name directly.
    QString folder() const { return temp.path() + "/shots/new/"; }
    // Hidden files are listed too, so names that start with a dot and leftover partial files are
    // not missed. A folder that does not exist gives an empty list.
    QStringList Files() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir temp;
    Korvel::Testing::SettingsStores stores;
    Korvel::Testing::SettingsBundle settings{stores};
    std::shared_ptr<FakeGrabber> grabber = std::make_shared<FakeGrabber>();
    std::shared_ptr<FakeOverlays> overlays = std::make_shared<FakeOverlays>();
    ScreenshotTakerWrapper wrapper{grabber, settings.paths, settings.convertation, overlays, [] { return MOMENT; }};
    Observer observer;
};

TEST_F(Stills, ThreeWithinOneSecondGetCountedNamesInANewFolder)
{
    // Makes sure that the folder is created by the wrapper and not by the fixture.
    ASSERT_FALSE(QDir(folder()).exists());
    for (int i = 0; i < 3; ++i)
        wrapper.TakeScreenshotSilently(AREA);
    // The list is sorted by name, not by time: a blank sorts before a dot, so " 2.png" and "
    // 3.png" come ahead of the plain name, which was taken first.
    EXPECT_EQ(Files(), QStringList({"Screenshot 2021-03-04 15.07.09 2.png", "Screenshot 2021-03-04 15.07.09 3.png",
                                    "Screenshot 2021-03-04 15.07.09.png"}));
    EXPECT_EQ(observer.events, QStringList({"success 0", "success 0", "success 0"}));
    EXPECT_EQ(Contents(folder() + "Screenshot 2021-03-04 15.07.09.png"), Encoded(grabber->TakeScreenshot(AREA), "png", -1));
    EXPECT_EQ(overlays->cleared, 0) << "the grabber leaves the program's windows out";
}

TEST_F(Stills, QualityOnlyForJpg)
{
    settings.convertation->SetScreenshotQuality(17);
    for (const char* extension : {"jpg", "png", "bmp"})
    {
        settings.paths->SetScreenshotsFileExt(extension);
        wrapper.TakeScreenshotSilently(AREA);
        // The quality of 17 stays set for all three formats, but only the jpg file may show it;
        // the other two must match the default encoding.
        const int quality = QByteArray(extension) == "jpg" ? 17 : -1;
        EXPECT_EQ(Contents(folder() + "Screenshot 2021-03-04 15.07.09." + extension),
                  Encoded(grabber->TakeScreenshot(AREA), extension, quality))
            << extension;
    }
    EXPECT_EQ(observer.events.size(), 3);
}

TEST_F(Stills, ExistingFilesAreNeverOverwritten)
{
    // Takes the plain name and the one numbered 2 in advance, so the first free name is number 3.
    QDir().mkpath(folder());
    for (const char* name : {"Screenshot 2021-03-04 15.07.09.png", "Screenshot 2021-03-04 15.07.09 2.png"})
    {
        QFile file(folder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    wrapper.TakeScreenshotSilently(AREA);
    EXPECT_EQ(Contents(folder() + "Screenshot 2021-03-04 15.07.09.png"), "keep");
    EXPECT_EQ(Contents(folder() + "Screenshot 2021-03-04 15.07.09 2.png"), "keep");
    EXPECT_TRUE(QFile::exists(folder() + "Screenshot 2021-03-04 15.07.09 3.png"));
}

TEST_F(Stills, TranslatedNamesStayInTheFolder)
{
    Korvel::Testing::PrefixTranslator translation("CapturingModule", "../");
    QCoreApplication::installTranslator(&translation);
    wrapper.TakeScreenshotSilently(AREA);
    QCoreApplication::removeTranslator(&translation);

    // "Screenshot" becomes "../Screenshot" and the stamp format "../yyyy-MM-dd hh.mm.ss".
    EXPECT_EQ(Files(), QStringList({"..Screenshot ..2021-03-04 15.07.09.png"}));
    // Looks one level up, where a "../" that still worked as a path would have put the file.
    EXPECT_TRUE(QDir(temp.path() + "/shots").entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(observer.events, QStringList({"success 0"}));
}

TEST_F(Stills, EmptyTranslationGivesALeadingBlank)
{
    class Empty : public QTranslator
    {
    public:
        bool isEmpty() const override { return false; }
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            // A null QString tells Qt that there is no translation, so every other text, the stamp
            // format included, keeps its source wording.
            return QByteArray(context) == "CapturingModule" && QByteArray(source) == "Screenshot" ? QStringLiteral("")
                                                                                                 : QString();
        }
    } empty;
    QCoreApplication::installTranslator(&empty);
    wrapper.TakeScreenshotSilently(AREA);
    QCoreApplication::removeTranslator(&empty);
    EXPECT_EQ(Files(), QStringList({" 2021-03-04 15.07.09.png"}));
}

TEST_F(Stills, FailuresReportErrorsAndWriteNothing)
{
    // Three separate causes follow: no image from the grabber, a format that cannot be written,
    // and a folder that cannot be created. Each must report exactly one error.
    grabber->giveNull = true;
    wrapper.TakeScreenshotSilently(AREA);
    EXPECT_EQ(observer.events, QStringList({"error"}));
    EXPECT_TRUE(Files().isEmpty());
    grabber->giveNull = false;

    settings.paths->SetScreenshotsFileExt("nosuchformat");
    wrapper.TakeScreenshotSilently(AREA);
    EXPECT_EQ(observer.events.last(), "error");
    EXPECT_TRUE(Files().isEmpty()) << "no partial file";

    settings.paths->SetScreenshotsFileExt("png");
    // An ordinary file named "blocked" stands where a directory would be needed, so no folder can
    // be made below it.
    QFile blocker(temp.path() + "/blocked");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    settings.paths->SetScreenshotsFolderPath(temp.path() + "/blocked/inside/");
    wrapper.TakeScreenshotSilently(AREA);
    EXPECT_EQ(observer.events, QStringList({"error", "error", "error"})) << "a folder that cannot be made";
}

TEST_F(Stills, OverlaysAreErasedWhenTheGrabberCannotLeaveThemOut)
{
    grabber->leavesOutAppWindows = false;
    wrapper.TakeScreenshotSilently(AREA);
    EXPECT_EQ(overlays->cleared, 1);
    QImage saved(folder() + "Screenshot 2021-03-04 15.07.09.png");
    // The fake picture at (5, 5) is (5 * 37, 5 * 53 % 256, 5 * 5) = (185, 9, 25), so white there
    // proves that the erased image was the one saved.
    EXPECT_EQ(saved.pixel(5, 5), qRgb(255, 255, 255));
}

// A still counts as in progress until its observers have been told. A request made from inside the
// success callback is therefore turned down with an error and a logged warning, and leaves no
// second file.
TEST_F(Stills, NestedRequestFails)
{
    Korvel::Testing::LogCapture log;
    observer.onSuccess = [this] {
        observer.onSuccess = nullptr;
        wrapper.TakeScreenshotSilently(AREA);
    };
    wrapper.TakeScreenshotSilently(AREA);
    EXPECT_EQ(observer.events, QStringList({"success 0", "error"}));
    EXPECT_EQ(Files().size(), 1);
    bool logged = false;
    for (const auto& line : log.Lines())
        logged |= line.severity == google::GLOG_WARNING &&
                  line.text.find("Trying to take a screenshot while taking another screenshot") != std::string::npos;
    EXPECT_TRUE(logged);

    wrapper.TakeScreenshotSilently(AREA);
    EXPECT_EQ(observer.events.last(), "success 0") << "the flag is cleared after the still";
}

TEST_F(Stills, EmptyCollaboratorsAreRefused)
{
    // The clock argument is left out here, as it has a default; each line passes null for a
    // different one of the other collaborators.
    EXPECT_THROW(ScreenshotTakerWrapper(grabber, nullptr, settings.convertation, overlays), std::logic_error);
    EXPECT_THROW(ScreenshotTakerWrapper(grabber, settings.paths, nullptr, overlays), std::logic_error);
    EXPECT_THROW(ScreenshotTakerWrapper(grabber, settings.paths, settings.convertation, nullptr), std::logic_error);
}
}
