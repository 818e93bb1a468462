#pragma once

// Running pic-core-host as a user would from a shell (the test program defines PIC_CORE_HOST, the
// host's path): its exit status and what it printed.

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace HostTest
{
struct HostRun
{
    int status;
    std::string out;
    std::string err;
};

inline HostRun RunHost(const QStringList& arguments)
{
    QProcess host;
    host.start(PIC_CORE_HOST, arguments);
    EXPECT_TRUE(host.waitForFinished(120000)) << arguments.join(' ').toStdString();
    return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1, host.readAllStandardOutput().toStdString(),
            host.readAllStandardError().toStdString()};
}

inline bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
}
