// The benchmark's own instruments: file closes seen in folders made after the watch began, only
// the last close of a .mkv after a moment counts, the first recorded code is read from a real
// Matroska file, and medians.

#include "CloseWatcher.h"
#include "LogTimes.h"
#include "Measurement.h"
#include "RecordedFrames.h"
#include "Report.h"

#include "Lumetra/Testing/BarCode.h"
#include "Lumetra/Testing/MovingContent.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace
{
using Latency::CloseWatcher;
using Lumetra::Testing::MonotonicNanoseconds;

// The file is closed when `file` goes out of scope, so its close event has been caused by the time
// this returns. A failed ASSERT leaves only this helper, not the test that called it.
void WriteFile(const QString& path, const QByteArray& content = "data")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

TEST(CloseWatcher, TheLastMkvClosedAfterTheMomentCounts)
{
    QTemporaryDir folder;
    const CloseWatcher watcher(folder.path().toStdString());
    ASSERT_TRUE(watcher.IsWatching());
    WriteFile(folder.filePath("before.mkv"));
    // The close events of the first file are read before the moment is taken.
    ASSERT_TRUE(watcher.LastCloseAfter(0, "before.mkv", 50, 5000).has_value());
    // Taken on the same clock as the close times it is compared with below.
    const std::int64_t moment = MonotonicNanoseconds();

    ASSERT_TRUE(QDir(folder.path()).mkpath("project"));
    const std::string project = folder.filePath("project").toStdString();
    // The files below may be written only once the new folder is watched, or their closes could be
    // missed. Waits up to 500 * 10 ms = 5 s.
    for (int look = 0; look < 500 && !watcher.IsWatching(project); ++look)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(watcher.IsWatching(project)) << "a folder made after the watch began";
    WriteFile(folder.filePath("project/first.mkv"));
    // Closed between the two .mkv files, so the search has to pass over another suffix and still
    // go on to the later .mkv.
    WriteFile(folder.filePath("project/notes.txt"));
    WriteFile(folder.filePath("project/last.mkv"));

    const auto last = watcher.LastCloseAfter(moment, ".mkv", 100, 5000);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(QString::fromStdString(last->path), folder.filePath("project/last.mkv"));
    EXPECT_GE(last->time, moment);
    // The same closes are still known to the watcher, but they all lie before this new moment, so
    // none may be returned.
    EXPECT_FALSE(watcher.LastCloseAfter(MonotonicNanoseconds(), ".mkv", 50, 300).has_value())
        << "nothing was closed after now";
}

TEST(RecordedFrames, TheFirstCodeOfAMatroskaFile)
{
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    // A machine without ffmpeg skips the test, since there is no other source for the Matroska
    // file here.
    if (ffmpeg.isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir folder;
    // Two pictures in gray: a blank one, then the code of frame 4321, as H.264 in limited range.
    QByteArray pictures(2 * 640 * 360, char(128));
    for (int row = 0; row < Lumetra::Testing::BarCode::ROWS; ++row)
        for (int column = 0; column < Lumetra::Testing::BarCode::BITS; ++column)
        {
            const auto cell = Lumetra::Testing::BarCode::CellOf(row, column, 640, 360);
            // Fills one cell of the second picture, which starts at byte 640 * 360 = 230400; the
            // first picture keeps its even gray of 128.
            for (int y = cell.top; y < cell.bottom; ++y)
                for (int x = cell.left; x < cell.right; ++x)
                    pictures[640 * 360 + y * 640 + x] = Lumetra::Testing::BarCode::IsWhite(4321, row, column) ? 255 : 0;
        }
    WriteFile(folder.filePath("pictures.gray"), pictures);
    const QString file = folder.filePath("recording.mkv");
    // Raw video has no header, so format, size and rate have to be given before -i. The scale
    // filter squeezes 0..255 into the limited range 16..235. execute() waits for ffmpeg to end, so
    // the file is complete before it is read.
    ASSERT_EQ(QProcess::execute(ffmpeg, {"-v", "error", "-f", "rawvideo", "-pix_fmt", "gray", "-s", "640x360", "-r",
                                         "30", "-i", folder.filePath("pictures.gray"), "-c:v", "libx264", "-pix_fmt",
                                         "yuv420p", "-vf", "scale=out_range=tv", file}),
              0);

    const std::optional<Latency::FirstCode> first = Latency::ReadFirstCode(file.toStdString());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->frame, 4321);
    EXPECT_EQ(first->skipped, 1) << "the blank picture before it";
    EXPECT_EQ(first->width, 640);
    // A file that can't be opened gives no value, as opposed to a code with some frame number.
    EXPECT_FALSE(Latency::ReadFirstCode(folder.filePath("missing.mkv").toStdString()).has_value());
}

TEST(StopPhase, StopsOfAnyNumberOfRunsSpreadOverOneFramePeriod)
{
    for (const int runs : {3, 10, 25})
    {
        std::vector<double> phases;
        // Counts from 1, as the benchmark does when it passes run + 1.
        for (int n = 1; n <= runs; ++n)
            phases.push_back(Latency::StopPhaseMs(n, 30));
        // Sorted so that neighbours in the vector are neighbours in time and the gaps can be
        // measured in one pass.
        std::sort(phases.begin(), phases.end());
        EXPECT_GE(phases.front(), 0.0);
        EXPECT_LT(phases.back(), 1000.0 / 30);
        // No gap, the one around the period's end included, is larger than 40 % of the period.
        double widest = phases.front() + 1000.0 / 30 - phases.back();
        for (std::size_t i = 1; i < phases.size(); ++i)
            widest = std::max(widest, phases[i] - phases[i - 1]);
        // At 30 fps the period is 33.3 ms and the limit 13.3 ms. Three evenly spread stops would
        // lie 11.1 ms apart, so the smallest count leaves the least slack.
        EXPECT_LT(widest, 0.4 * 1000.0 / 30) << runs << " runs";
    }
}

// The unsorted inputs show that Median sorts: taken as they stand, {9, 1, 5} would give 1, and {4,
// 1, 3, 2} would give (1 + 3) / 2 = 2.
TEST(Report, Medians)
{
    EXPECT_EQ(Latency::Median({}), -1);
    EXPECT_EQ(Latency::Median({5}), 5);
    EXPECT_EQ(Latency::Median({9, 1, 5}), 5);
    EXPECT_EQ(Latency::Median({4, 1, 3, 2}), 2.5);
}

TEST(LogTimes, AProgramsLogLineOnThisProcesssMonotonicClock)
{
    // The wall clock and the monotonic clock are read right after each other, so both stand for
    // the same instant and the logged time can be checked against monotonicNow.
    const QDateTime now = QDateTime::currentDateTime();
    const std::int64_t monotonicNow = MonotonicNanoseconds();
    // The first line has no time prefix, so it must neither stop the search nor count as a match.
    // In the others, toString gives milliseconds and the three digits after it fill up to
    // microseconds.
    const QString log = "QStandardPaths: XDG_RUNTIME_DIR not set\n"
                        + now.toString("'I'yyyyMMdd hh:mm:ss.zzz") + "000 4242 Capturing.cpp:469] recording started\n"
                        + now.addSecs(1).toString("'I'yyyyMMdd hh:mm:ss.zzz") + "500 4242 Capturing.cpp:1] later\n";
    const std::int64_t started = Latency::LoggedAt(log, "recording started");
    // In nanoseconds, so 5e6 allows 5 ms; the logged time is cut to whole milliseconds, which
    // alone can put it almost 1 ms early.
    EXPECT_NEAR(static_cast<double>(started - monotonicNow), 0.0, 5e6) << "within the clocks' reading apart";
    EXPECT_NEAR(static_cast<double>(Latency::LoggedAt(log, "later") - started), 1000.0005e6, 2e6);
    // A text that is nowhere in the log gives -1, the same mark that the report takes as not
    // measured.
    EXPECT_EQ(Latency::LoggedAt(log, "recording stopped"), -1);
    EXPECT_EQ(Latency::LoggedAt(log, "XDG_RUNTIME_DIR"), -1) << "a line without glog's prefix has no time";
}
}
