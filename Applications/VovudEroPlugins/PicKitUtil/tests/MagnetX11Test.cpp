#include "XInput.h"

#include <Korvel/VovudEro/PicKitUtil/Magnet.h>

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <new>

namespace VovudEro = Korvel::VovudEro;
using PicKitUtilTesting::XInput;

namespace
{
// The pointer as the X server has it, asked on the connection that moves it for the magnet, so
// that the answer comes after every move the magnet made.
QPoint ServerPointer()
{
    return QCursor::pos();
}

// Runs the event loop for at least this long.
void RunEvents(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class PicKitUtilMagnet : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_input.Available())
            GTEST_SKIP() << "no XTEST on this display";
        m_input.MovePointer(200, 150);
        ASSERT_EQ(ServerPointer(), QPoint(200, 150));
    }

    XInput m_input;
};

TEST_F(PicKitUtilMagnet, MovesTheRealPointerAndHoldsItUntilTheTimerEnds)
{
    VovudEro::Magnet magnet;
    magnet.Reset();
    EXPECT_FALSE(magnet.IsMagnetizeInProcess());

    magnet.Magnetize(QPoint(12, 0));
    EXPECT_EQ(ServerPointer(), QPoint(212, 150));

    // The user's own move within the hold is pulled back. No event runs between the jump and the
    // query, so the hold cannot have ended yet however busy the machine is.
    m_input.MovePointer(260, 190);
    EXPECT_TRUE(magnet.IsMagnetizeInProcess());
    EXPECT_EQ(ServerPointer(), QPoint(212, 150));

    // After the timer the magnet lets go.
    RunEvents(700);
    m_input.MovePointer(260, 190);
    EXPECT_FALSE(magnet.IsMagnetizeInProcess());
    EXPECT_EQ(ServerPointer(), QPoint(260, 190));

    // Reset ends a hold at once.
    magnet.Magnetize(QPoint(-10, 5));
    EXPECT_EQ(ServerPointer(), QPoint(250, 195));
    magnet.Reset();
    m_input.MovePointer(100, 100);
    EXPECT_FALSE(magnet.IsMagnetizeInProcess());
    EXPECT_EQ(ServerPointer(), QPoint(100, 100));
}

TEST_F(PicKitUtilMagnet, APendingTimerNeverTouchesAMagnetThatIsGone)
{
    // The magnet lives in a buffer that is overwritten with a pattern once it is destroyed: a
    // timer that still reached it would write its flag into the pattern (and ASan would report
    // the use after destruction).
    alignas(VovudEro::Magnet) unsigned char storage[sizeof(VovudEro::Magnet)];
    auto* magnet = new (storage) VovudEro::Magnet;
    magnet->Magnetize(QPoint(3, 0));
    magnet->~Magnet();
    std::memset(storage, 0x5A, sizeof storage);

    RunEvents(700);
    for (unsigned char byte : storage)
        ASSERT_EQ(byte, 0x5A);
}
}
