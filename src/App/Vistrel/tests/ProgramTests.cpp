// Runs the real program (and the start-up probe) under X with HOME and the XDG folders in a
// fresh temporary folder per test, and reads what it logs.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

#include <Lumetra/Testing/PrivateHome.h>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace
{
constexpr int START_TIMEOUT_MS = 60000;

class ProgramRun : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.IsValid());
        m_environment = m_home.Environment();
        m_environment.remove("KORVEL_RESOURCES_DIR");
    }

    void TearDown() override
    {
        if (m_detached > 0 && kill(m_detached, 0) == 0)
            kill(m_detached, SIGKILL);
        for (QProcess* process : m_processes)
            if (process->state() != QProcess::NotRunning)
            {
                process->kill();
                process->waitForFinished(5000);
            }
        qDeleteAll(m_processes);
    }

    QString Path(const QString& relative) const { return m_home.Path(relative); }

    // Starts a program whose standard error goes to `logName` in the temporary home.
    QProcess* Start(const QString& program, const QString& logName, const QStringList& arguments = {})
    {
        auto* process = new QProcess;
        m_processes.push_back(process);
        process->setProcessEnvironment(m_environment);
        process->setStandardErrorFile(Path(logName));
        process->setStandardOutputFile(QProcess::nullDevice());
        process->start(program, arguments);
        EXPECT_TRUE(process->waitForStarted(10000));
        return process;
    }

    // The lines of one process (glog writes the thread id, which is the process id for the main
    // thread) of a log that several processes share.
    QString LinesOf(const QString& logName, qint64 processId) const
    {
        QStringList lines;
        const QString marker = " " + QString::number(processId) + " ";
        for (const QString& line : Log(logName).split('\n'))
            if (line.contains(marker))
                lines << line;
        return lines.join('\n');
    }

    QString Log(const QString& logName) const
    {
        QFile file(Path(logName));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Waits until the log holds `text` `times` times.
    bool WaitForLog(const QString& logName, const QString& text, int times = 1, int timeoutMs = START_TIMEOUT_MS)
    {
        for (int waited = 0; waited < timeoutMs; waited += 50)
        {
            if (Log(logName).count(text) >= times)
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    // Positions of the texts in the log, which must appear in this order.
    static void ExpectInOrder(const QString& log, const QStringList& texts)
    {
        int from = 0;
        for (const QString& text : texts)
        {
            const int at = log.indexOf(text, from);
            EXPECT_GE(at, 0) << "missing or out of order: " << text.toStdString() << "\n" << log.toStdString();
            if (at >= 0)
                from = at + text.size();
        }
    }

    // A process the program started by itself (the restart), ended at tear-down if still running.
    pid_t m_detached = 0;
    Lumetra::Testing::PrivateHome m_home;
    QProcessEnvironment m_environment;
    std::vector<QProcess*> m_processes;
};

TEST_F(ProgramRun, StartsInOrderAndEndsNormallyOnSigterm)
{
    QProcess* program = Start(LUMETRA_PROGRAM, "lumetra.log");
    ASSERT_TRUE(WaitForLog("lumetra.log", "Enter to main application loop")) << Log("lumetra.log").toStdString();

    kill(static_cast<pid_t>(program->processId()), SIGTERM);
    ASSERT_TRUE(program->waitForFinished(30000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);

    const QString log = Log("lumetra.log");
    ExpectInOrder(log, {"] Application started: module=Lumetra, product=lumetra/Lumetra, version=1.0.0.0\n",
                        "] Current theme=DarkRv, current locale=", "] Current log level: ",
                        "] Initializing the core...\n", "] Core initialized\n", "] Enter to main application loop\n",
                        "termination requested by signal 15", "the system asks the program to end",
                        "] Leave main application loop\n", "] Exit code 0\n", "] Core uninitialize\n"});
    // The system ended the program: the feedback form is not offered.
    EXPECT_TRUE(log.contains("the feedback form is not offered"));
    EXPECT_EQ(log.count("Core uninitialize"), 1);
    EXPECT_FALSE(log.contains("Vistrel error"));

    QFile productStore(Path(".config/Korvel/LumetraProduct.ini"));
    ASSERT_TRUE(productStore.open(QIODevice::ReadOnly));
    const QString stored = QString::fromUtf8(productStore.readAll());
    EXPECT_TRUE(stored.contains("VistrelThemeName=DarkRv")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("FirstLaunchDone=true")) << stored.toStdString();
}

TEST_F(ProgramRun, TemporaryLinksOfAnEarlierRunThatDiedAreRemovedAtStart)
{
    // What a run killed while it held a temporary link leaves behind: the hidden link beside the
    // user's file and the record that names it, which no running program holds any more.
    ASSERT_TRUE(QDir(m_home.Path()).mkpath("Videos"));
    QFile recording(Path("Videos/recording.mkv"));
    ASSERT_TRUE(recording.open(QIODevice::WriteOnly));
    recording.write("recorded");
    recording.close();
    const QString link = Path("Videos/.recording.mkv.link-Ab12Cd34");
    ASSERT_EQ(::link(QFile::encodeName(recording.fileName()).constData(), QFile::encodeName(link).constData()), 0);
    ASSERT_TRUE(QDir(m_home.Path()).mkpath(".local/share/Lumetra/temporary-links"));
    QFile record(Path(".local/share/Lumetra/temporary-links/4000000.17.links"));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.write(QFile::encodeName(link) + '\0');
    record.close();

    QProcess* program = Start(LUMETRA_PROGRAM, "lumetra.log");
    ASSERT_TRUE(WaitForLog("lumetra.log", "Enter to main application loop")) << Log("lumetra.log").toStdString();
    EXPECT_FALSE(QFile::exists(link));
    EXPECT_FALSE(record.exists());
    EXPECT_TRUE(recording.exists());
    EXPECT_TRUE(Log("lumetra.log").contains("Removed the temporary link " + link));

    kill(static_cast<pid_t>(program->processId()), SIGTERM);
    ASSERT_TRUE(program->waitForFinished(30000));
}

TEST_F(ProgramRun, SigintEndsItNormallyToo)
{
    QProcess* program = Start(LUMETRA_PROGRAM, "lumetra.log");
    ASSERT_TRUE(WaitForLog("lumetra.log", "Enter to main application loop")) << Log("lumetra.log").toStdString();
    kill(static_cast<pid_t>(program->processId()), SIGINT);
    ASSERT_TRUE(program->waitForFinished(30000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
    ExpectInOrder(Log("lumetra.log"), {"] Leave main application loop\n", "] Exit code 0\n", "] Core uninitialize\n"});
}

// The time of a glog line ("I1216 09:46:16.123456 ...") in seconds of the day; -1 when absent.
double LineTime(const QString& log, const QString& text)
{
    for (const QString& line : log.split('\n'))
        if (line.contains(text) && line.size() > 21)
        {
            const QStringList clock = line.mid(6, 15).split(':');
            if (clock.size() == 3)
                return clock[0].toInt() * 3600 + clock[1].toInt() * 60 + clock[2].toDouble();
        }
    return -1;
}

// SIGTERM while the settings dialog runs: the quit is held back by the modal dialog, which is
// raised, and the loop is ended in order shortly after all the same.
TEST_F(ProgramRun, SigtermWithAnOpenModalWindowStillEndsInOrder)
{
    m_environment.insert("VISTREL_PROBE_MODE", "settings-dialog");
    QProcess* probe = Start(VISTREL_STARTUP_PROBE, "probe.log");
    ASSERT_TRUE(WaitForLog("probe.log", "probe: a modal window is open")) << Log("probe.log").toStdString();

    kill(static_cast<pid_t>(probe->processId()), SIGTERM);
    ASSERT_TRUE(probe->waitForFinished(30000));
    EXPECT_EQ(probe->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe->exitCode(), 0);

    const QString log = Log("probe.log");
    ExpectInOrder(log, {"termination requested by signal 15", "the system asks the program to end",
                        "a modal window is open, quitting is postponed", "ending the event loop now",
                        "] Leave main application loop\n", "] Exit code 0\n", "] Core uninitialize\n"});
    EXPECT_FALSE(log.contains("Vistrel error"));
    const double requested = LineTime(log, "termination requested by signal 15");
    const double left = LineTime(log, "Leave main application loop");
    ASSERT_GE(requested, 0);
    EXPECT_GE(left - requested, 4.9);
    EXPECT_LE(left - requested, 6.0);
}

TEST_F(ProgramRun, RunningInstallerEndsAtOnceWithoutALogLine)
{
    QFile lock(Path("runtime/korvel-installer.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();

    QProcess* program = Start(LUMETRA_PROGRAM, "lumetra.log");
    ASSERT_TRUE(program->waitForFinished(30000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_EQ(Log("lumetra.log"), QString());
}

// A second start finds the running program, asks it to show itself and ends with 0.
TEST_F(ProgramRun, SecondStartActivatesTheRunningOne)
{
    QProcess* first = Start(LUMETRA_PROGRAM, "first.log");
    ASSERT_TRUE(WaitForLog("first.log", "Enter to main application loop")) << Log("first.log").toStdString();

    QProcess* second = Start(LUMETRA_PROGRAM, "second.log");
    ASSERT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(Log("second.log"), QString());
    EXPECT_TRUE(WaitForLog("first.log", "another start of the program asks to show this one", 1, 10000));

    kill(static_cast<pid_t>(first->processId()), SIGTERM);
    ASSERT_TRUE(first->waitForFinished(30000));
    EXPECT_EQ(first->exitCode(), 0);
}

// Hardware OpenGL failing: the switch is taken, the program restarts in software mode and the
// first process ends with 0 without entering its loop; the new process runs normally.
TEST_F(ProgramRun, OpenglFailureTakesTheRestartRoad)
{
    m_environment.insert("KORVEL_TEST_OPENGL_HARDWARE_FAILS", "1");
    QProcess* program = Start(LUMETRA_PROGRAM, "lumetra.log");
    const qint64 firstId = program->processId();
    ASSERT_TRUE(program->waitForFinished(60000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);

    const QRegularExpression restartLine("restart \\(mode 1\\), new process (\\d+)");
    const auto match = restartLine.match(Log("lumetra.log"));
    ASSERT_TRUE(match.hasMatch()) << Log("lumetra.log").toStdString();
    const pid_t restarted = match.captured(1).toInt();
    m_detached = restarted;

    // The restarted process writes to the same log; the first process entered no loop.
    ASSERT_TRUE(WaitForLog("lumetra.log", "Enter to main application loop")) << Log("lumetra.log").toStdString();
    const QString first = LinesOf("lumetra.log", firstId);
    EXPECT_TRUE(first.contains("Application started"));
    EXPECT_FALSE(first.contains("Enter to main application loop"));
    EXPECT_FALSE(first.contains("Exit code"));
    EXPECT_TRUE(first.contains("Core uninitialize"));
    EXPECT_TRUE(LinesOf("lumetra.log", restarted).contains("Enter to main application loop"));

    QFile opengl(Path(".config/Korvel/opengl.ini"));
    ASSERT_TRUE(opengl.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(opengl.readAll()).contains("Implementation=1"));

    ASSERT_EQ(kill(restarted, SIGTERM), 0);
    EXPECT_TRUE(WaitForLog("lumetra.log", "Exit code 0", 1, 30000));
    EXPECT_TRUE(LinesOf("lumetra.log", restarted).contains("Exit code 0"));
    for (int waited = 0; waited < 30000 && kill(restarted, 0) == 0; waited += 50)
        QThread::msleep(50);
    EXPECT_NE(kill(restarted, 0), 0);
}

TEST_F(ProgramRun, AContainerWithoutCustomizationEndsInTheUncaughtExceptionLine)
{
    m_environment.insert("VISTREL_PROBE_MODE", "empty-container");
    QProcess* probe = Start(VISTREL_STARTUP_PROBE, "probe.log");
    ASSERT_TRUE(probe->waitForFinished(60000));
    EXPECT_EQ(probe->exitStatus(), QProcess::CrashExit);

    const QString log = Log("probe.log");
    EXPECT_TRUE(log.contains("] Vistrel error: uncaught exception, reason - ")) << log.toStdString();
    EXPECT_TRUE(log.contains("NotNull can not initialized by null")) << log.toStdString();
    EXPECT_FALSE(log.contains("Application started"));
    EXPECT_FALSE(log.contains("Core uninitialize"));
}

TEST_F(ProgramRun, TheLoopsResultIsTheExitCode)
{
    m_environment.insert("VISTREL_PROBE_MODE", "exit-3");
    QProcess* probe = Start(VISTREL_STARTUP_PROBE, "probe.log");
    ASSERT_TRUE(probe->waitForFinished(60000));
    EXPECT_EQ(probe->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe->exitCode(), 3);
    ExpectInOrder(Log("probe.log"), {"] Leave main application loop\n", "] Exit code 3\n", "] Core uninitialize\n"});
}
}
