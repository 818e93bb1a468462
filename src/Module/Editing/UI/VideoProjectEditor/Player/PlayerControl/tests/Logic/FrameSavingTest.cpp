// Saving frames off the GUI thread: the grabber's retries on a timer, the saver's order and its
// answers only for complete files.

#include "Korvel/Rv/Module/Editing/UI/FrameGrabber.h"
#include "Korvel/Rv/Module/Editing/UI/FrameSaver.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
using Korvel::Rv::Module::Editing::UI::FrameGrabber;
using Korvel::Rv::Module::Editing::UI::FrameSaver;

QImage Solid(QColor colour, int width = 64)
{
    QImage image(width, 48, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A folder nobody may create files in, the super-user included.
QString UnwritableFolder(const QTemporaryDir& scratch)
{
    if (geteuid() == 0)
        return QStringLiteral("/sys");
    const QString folder = scratch.filePath("locked");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return folder;
}
}

// Three saves of one name, handed over at once: answered in order, "<name>", "<name> 2",
// "<name> 3", each file complete when its answer comes, the folder created on the way.
TEST(FrameSaver, SavesInOrderAndAnswersOnlyForCompleteFiles)
{
    QTemporaryDir scratch;
    const QString folder = scratch.filePath("new/screens");
    FrameSaver saver;
    std::vector<std::pair<QString, QRgb>> answered;
    QObject::connect(&saver, &FrameSaver::Saved, [&](const QString& path) {
        const QImage written(path);
        answered.emplace_back(QFileInfo(path).fileName(), written.isNull() ? 0 : written.pixel(5, 5));
    });
    QSignalSpy failed(&saver, &FrameSaver::Failed);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (const QColor& colour : colours)
        saver.Save({Solid(colour, 1920), folder, "Screenshot 2026-12-17 08.00.00", "png", -1});

    ASSERT_TRUE(QTest::qWaitFor([&] { return answered.size() == 3; }, 10000));
    const std::vector<std::pair<QString, QRgb>> expected{{"Screenshot 2026-12-17 08.00.00.png", QColor(Qt::red).rgb()},
                                                         {"Screenshot 2026-12-17 08.00.00 2.png", QColor(Qt::green).rgb()},
                                                         {"Screenshot 2026-12-17 08.00.00 3.png", QColor(Qt::blue).rgb()}};
    EXPECT_EQ(answered, expected);
    EXPECT_EQ(failed.count(), 0);
}

// A folder that cannot be written: a failure with its reason, no Saved, no file.
TEST(FrameSaver, AnUnwritableFolderFailsWithItsReason)
{
    QTemporaryDir scratch;
    const QString folder = UnwritableFolder(scratch);
    FrameSaver saver;
    QSignalSpy saved(&saver, &FrameSaver::Saved);
    QSignalSpy failed(&saver, &FrameSaver::Failed);
    saver.Save({Solid(Qt::red), folder, "Screenshot x", "png", -1});
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_EQ(failed.at(0).at(0).toString(), folder);
    EXPECT_TRUE(failed.at(0).at(1).toString().contains(QString::fromLocal8Bit(strerror(EACCES))))
        << failed.at(0).at(1).toString().toStdString();
    QTest::qWait(50);
    EXPECT_EQ(saved.count(), 0);
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("Screenshot x.png")));
}

// Saves handed over right before the saver goes are still written.
TEST(FrameSaver, DestructionFinishesTheSavesHandedOver)
{
    QTemporaryDir scratch;
    {
        FrameSaver saver;
        for (int i = 0; i < 4; ++i)
            saver.Save({Solid(Qt::red, 1920), scratch.path(), "Shot", "bmp", -1});
    }
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files).size(), 4);
}

// While the player has no frame, the grabber asks again on a timer: the GUI thread's own timers
// keep firing meanwhile. Requests made during the wait are answered after the first, in order.
TEST(FrameGrabber, RetriesOnATimerAndAnswersRequestsInOrder)
{
    int fetches = 0;
    int nullFetches = 5;
    FrameGrabber grabber(
        [&] {
            ++fetches;
            return fetches <= nullFetches ? QImage() : Solid(Qt::blue);
        },
        nullptr, 20, 50);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    std::vector<char> answers;
    QObject::connect(&grabber, &FrameGrabber::Grabbed, [&](const QImage& frame) {
        answers.push_back(frame.isNull() ? '0' : 'f');
        if (answers.size() == 1)
            grabber.Request(); // a receiver asking again queues up behind the rest
    });
    QObject::connect(&grabber, &FrameGrabber::TimedOut, [&] { answers.push_back('t'); });

    grabber.Request();
    grabber.Request();
    EXPECT_TRUE(answers.empty()) << "no frame yet: nothing answered, nothing blocked";
    EXPECT_EQ(grabber.PendingRequests(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 3; }, 3000));
    EXPECT_EQ(answers, (std::vector<char>{'f', 'f', 'f'}));
    EXPECT_EQ(fetches, 8);
    EXPECT_GE(ticks, 10) << "5 retries at 50 ms while a 10 ms timer keeps firing";
    EXPECT_EQ(grabber.PendingRequests(), 0);
}

// A player that never has a frame: one TimedOut per request after the first try and 20 retries.
TEST(FrameGrabber, TimesOutAfterTheLastRetry)
{
    int fetches = 0;
    FrameGrabber grabber(
        [&] {
            ++fetches;
            return QImage();
        },
        nullptr, 20, 1);
    QSignalSpy grabbed(&grabber, &FrameGrabber::Grabbed);
    QSignalSpy timedOut(&grabber, &FrameGrabber::TimedOut);
    grabber.Request();
    grabber.Request();
    ASSERT_TRUE(QTest::qWaitFor([&] { return timedOut.count() == 2; }, 3000));
    EXPECT_EQ(fetches, 2 * 21);
    EXPECT_EQ(grabbed.count(), 0);
}
