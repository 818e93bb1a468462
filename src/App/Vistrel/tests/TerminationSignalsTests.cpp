#include "Vistrel/TerminationSignals.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace
{
TEST(TerminationSignals, SigtermAndSigintEndTheRunningLoopNormally)
{
    for (const int signalNumber : {SIGTERM, SIGINT})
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
