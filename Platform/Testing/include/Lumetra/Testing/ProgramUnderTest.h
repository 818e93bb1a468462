#pragma once

#include <Lumetra/Testing/PrivateHome.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Lumetra::Testing
{
// The Lumetra program run as a separate process the way a new user starts it: a fresh HOME and
// XDG folders of its own (PrivateHome), glog on the standard error stream written to a log file
// in that home, and the settings store seeded before the start. The process is terminated (and
// killed when it does not end) with the object.
//
//     ProgramUnderTest program(LUMETRA_PROGRAM);
//     program.SeedSettings("[Settings]\nCaptureAudio\\SystemAudioEnabled=true\n");
//     program.Start({"--activate-preset", "Capture-FullscreenCapture"});
//     ASSERT_TRUE(program.WaitForLog("recording started")) << program.Log().toStdString();
class ProgramUnderTest
{
public:
    static constexpr int START_TIMEOUT_MS = 60000;

    explicit ProgramUnderTest(QString programPath);
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    // False when the private home could not be made.
    bool IsValid() const;
    QString Path(const QString& relative) const;
    // The environment the program is started with; change it before Start().
    QProcessEnvironment& Environment();

    // Writes the program's settings store (INI text) before the start.
    bool SeedSettings(const QByteArray& iniText);
    QString SettingsPath() const;

    // Starts the program; a start after an earlier run keeps that run's log as lumetra-<n>.log.
    bool Start(const QStringList& arguments = {});
    bool IsRunning() const;
    // True when the last run ended by a crash (a signal other than Terminate()'s).
    bool Crashed() const;
    QProcess& Process();
    // SIGTERM, then waits; true when the program ended in time.
    bool Terminate(int timeoutMs = 30000);

    // What the program logged in this run so far.
    QString Log() const;
    int LogCount(const QString& text) const;
    // Waits until the log holds `text` (at least `count` times), calling `meanwhile` between looks;
    // false at once when the program has ended without logging it.
    bool WaitForLog(const QString& text, int timeoutMs = START_TIMEOUT_MS, const std::function<void()>& meanwhile = {},
                    int intervalMs = 100, int count = 1) const;

    // The files matching `pattern` anywhere in the private home.
    QStringList RecordedFiles(const QString& pattern = QStringLiteral("*.mkv")) const;
    // Runs a tool with an argument list; its standard output and error together.
    static QString Run(const QString& tool, const QStringList& arguments, int timeoutMs = 60000);

private:
    QString LogPath() const;

    QString m_programPath;
    PrivateHome m_home;
    QProcessEnvironment m_environment;
    std::unique_ptr<QProcess> m_process;
    int m_runs = 0;
    bool m_terminated = false;
};
}
