// The endurance benchmark's pause run, five cycles, end to end: bench_endurance itself, started
// as a developer starts it, records the clicking content through five pauses by hotkey, stops the
// recording with one press, reads the file and prints its figures. Its kept log shows every pause
// and resume taken and the one recording opened in the editor.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

namespace
{
constexpr int CYCLES = 5;
// Five cycles of at most 6 s, the start, the stop and the reading of the file, on a loaded machine.
constexpr int RUN_TIMEOUT_MS = 240000;

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool Printed(const QString& output, const QString& pattern)
{
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(output).hasMatch();
}

TEST(EndurancePauseRun, FiveCyclesEndWithOneStopOneRecordingAndTheSyncFigures)
{
    QTemporaryDir kept;
    ASSERT_TRUE(kept.isValid());
    QProcess bench;
    bench.start(BENCH_ENDURANCE, {"pauses", "--cycles", QString::number(CYCLES), "--keep", kept.path()});
    ASSERT_TRUE(bench.waitForStarted(10000));
    const bool finished = bench.waitForFinished(RUN_TIMEOUT_MS);
    if (!finished)
    {
        bench.kill();
        bench.waitForFinished(10000);
    }
    const QString output = QString::fromUtf8(bench.readAllStandardOutput());
    const QString errors = QString::fromUtf8(bench.readAllStandardError());
    std::cout << output.toStdString() << std::endl;
    ASSERT_TRUE(finished) << "the benchmark did not end within " << RUN_TIMEOUT_MS / 1000 << " s";
    ASSERT_EQ(bench.exitStatus(), QProcess::NormalExit);
    // A failed run has said why, with the end of the program's log, on its error stream.
    ASSERT_EQ(bench.exitCode(), 0) << errors.toStdString();

    // One stretch of pictures per resume, clicks heard in them, and every figure printed.
    EXPECT_TRUE(Printed(output, QString("^stretches %1, clicks played \\d+, heard and matched [1-9]").arg(CYCLES + 1)));
    EXPECT_TRUE(Printed(output, "^sound against picture .*largest [-\\d.]+ ms, median [-\\d.]+ ms"));
    EXPECT_TRUE(Printed(output, "^drift: mean of the first \\d+ clicks"));
    EXPECT_TRUE(Printed(output, "^length: pictures end at [\\d.]+ s.*unpaused time the program recorded [\\d.]+ s"));

    const QString log = ReadText(QDir(kept.path()).filePath("pauses.log"));
    EXPECT_EQ(log.count("recording paused"), CYCLES);
    EXPECT_EQ(log.count("recording resumed"), CYCLES);
    EXPECT_EQ(log.count("recording stops with"), 1);
    EXPECT_EQ(log.count("the editor is shown"), 1);
    EXPECT_EQ(log.count("recording started"), 1) << "the stop hotkey started a second recording";
    EXPECT_TRUE(QFile::exists(QDir(kept.path()).filePath("pauses.mkv")));
}
}
