#include "Vistrel/TerminationSignals.h"

#include "Korvel/Rv/Module/Common/TerminationHandler.h"
#include "Korvel/Testing/LogCapture.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace
{
TEST(TerminationSignals, SigtermSigintAndSighupEndTheRunningLoopNormally)
{
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
    {
        SCOPED_TRACE(signalNumber);
        Korvel::Rv::TerminationSignals termination;
        termination.OnEventLoopStarting();
        QTimer::singleShot(0, [signalNumber] { raise(signalNumber); });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(10000);
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_EQ(termination.GetRequestCount(), 1);
    }
}

// A request that arrives while start-up still runs (events processed before the loop) is kept
// and ends the loop as soon as it starts.
TEST(TerminationSignals, ARequestBeforeTheLoopEndsItOnceItRuns)
{
    Korvel::Rv::TerminationSignals termination;
    raise(SIGTERM);
    QCoreApplication::processEvents();
    EXPECT_EQ(termination.GetRequestCount(), 1);

    termination.OnEventLoopStarting();
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

int RunUntilEnded(int signalNumber)
{
    QTimer::singleShot(0, [signalNumber] { raise(signalNumber); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(10000);
    return QCoreApplication::exec();
}

// With observers of the termination hook, they decide; the loop goes on until one quits it.
TEST(TerminationSignals, ObserversOfTheHookDecide)
{
    QStringList heard;
    Korvel::Rv::Module::Common::TerminationHandler observer([&] {
        heard << "asked";
        QCoreApplication::quit();
    });
    Korvel::Rv::TerminationSignals termination;
    termination.OnEventLoopStarting();
    EXPECT_EQ(RunUntilEnded(SIGTERM), 0);
    EXPECT_EQ(heard, QStringList{"asked"});
}

// An observer that cannot quit (a modal window is open) does not keep the program alive: after
// the grace time the loop ends all the same, and says so.
TEST(TerminationSignals, TheLoopEndsAfterTheGraceTimeWhenNobodyQuits)
{
    int asked = 0;
    Korvel::Rv::Module::Common::TerminationHandler observer([&] { ++asked; });
    Korvel::Rv::TerminationSignals termination(300);
    termination.OnEventLoopStarting();
    Korvel::Testing::LogCapture log;
    EXPECT_EQ(RunUntilEnded(SIGHUP), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(log.Count("ending the event loop now") > 0);
}

TEST(TerminationSignals, PreviousActionsComeBackAfterwards)
{
    struct sigaction before = {};
    sigaction(SIGTERM, nullptr, &before);
    {
        Korvel::Rv::TerminationSignals termination;
        struct sigaction during = {};
        sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler);
    }
    struct sigaction after = {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}
}
