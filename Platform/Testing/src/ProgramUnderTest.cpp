/*
 * Runs a program as a child process in a private home and follows it through its log, which is the
 * child's standard error. Changes to the environment have to come before Start(), which copies it
 * into a new process. Each start is a separate run with its own log file, and the waiting and
 * counting methods read the current one afresh each time.
 */
#include "Lumetra/Testing/ProgramUnderTest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace Lumetra::Testing
{
namespace
{
const char* const SETTINGS_STORE = ".config/Korvel/Lumetra.ini";
}

// Relies on m_home being declared before m_environment, since members are initialised in
// declaration order.
ProgramUnderTest::ProgramUnderTest(QString programPath)
    : m_programPath(std::move(programPath)), m_environment(m_home.Environment())
{
}

ProgramUnderTest::~ProgramUnderTest()
{
    // The child has to end here, before the members are destroyed and the home folder goes with
    // them.
    if (IsRunning() && !Terminate(10000))
    {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

bool ProgramUnderTest::IsValid() const
{
    return m_home.IsValid();
}

QString ProgramUnderTest::Path(const QString& relative) const
{
    return m_home.Path(relative);
}

QProcessEnvironment& ProgramUnderTest::Environment()
{
    return m_environment;
}

QString ProgramUnderTest::SettingsPath() const
{
    return Path(SETTINGS_STORE);
}

bool ProgramUnderTest::SeedSettings(const QByteArray& iniText)
{
    QDir().mkpath(QFileInfo(SettingsPath()).path());
    QFile store(SettingsPath());
    return store.open(QIODevice::WriteOnly) && store.write(iniText) == iniText.size();
}

QString ProgramUnderTest::LogPath() const
{
    return Path("lumetra.log");
}

bool ProgramUnderTest::Start(const QStringList& arguments)
{
    if (IsRunning())
        return false;
    // The new run would overwrite the log, so the previous one is kept under its run number: the
    // third start renames the second run's log to lumetra-2.log.
    if (m_runs > 0)
        QFile::rename(LogPath(), Path(QStringLiteral("lumetra-%1.log").arg(m_runs)));
    ++m_runs;
    m_terminated = false;
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(m_environment);
    m_process->setStandardErrorFile(LogPath());
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->start(m_programPath, arguments);
    return m_process->waitForStarted(10000);
}

bool ProgramUnderTest::IsRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

bool ProgramUnderTest::Crashed() const
{
    // QProcess also reports an end by signal as CrashExit, so a stop requested through Terminate()
    // is told apart by m_terminated.
    return m_process && m_process->state() == QProcess::NotRunning && m_process->exitStatus() == QProcess::CrashExit &&
           !m_terminated;
}

QProcess& ProgramUnderTest::Process()
{
    // Valid only after Start() has been called; before that there is no process to refer to.
    return *m_process;
}

bool ProgramUnderTest::Terminate(int timeoutMs)
{
    if (!IsRunning())
        return true;
    m_terminated = true;
    m_process->terminate();
    return m_process->waitForFinished(timeoutMs);
}

QString ProgramUnderTest::Log() const
{
    QFile file(LogPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

int ProgramUnderTest::LogCount(const QString& text) const
{
    return Log().count(text);
}

bool ProgramUnderTest::WaitForLog(const QString& text, int timeoutMs, const std::function<void()>& meanwhile,
                                  int intervalMs, int count) const
{
    // Counts only the sleeps, not the time spent in `meanwhile`, and needs a positive interval to
    // advance. With 1000 ms and an interval of 300 the log is read at 0, 300, 600 and 900, then
    // once more after the loop.
    for (int waited = 0; waited < timeoutMs; waited += intervalMs)
    {
        if (LogCount(text) >= count)
            return true;
        if (m_process && !IsRunning())
            break; // what it logged is all there is
        if (meanwhile)
            meanwhile();
        QThread::msleep(static_cast<unsigned long>(intervalMs));
    }
    // A last look catches text logged between the previous count and the child's exit.
    return LogCount(text) >= count;
}

QStringList ProgramUnderTest::RecordedFiles(const QString& pattern) const
{
    QStringList files;
    QDirIterator it(m_home.Path(), {pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // QDirIterator promises no order; sorting makes results comparable between runs.
    files.sort();
    return files;
}

QString ProgramUnderTest::Run(const QString& tool, const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, arguments);
    process.waitForFinished(timeoutMs);
    return QString::fromUtf8(process.readAll());
}
}
