#include "PlayerTestSupport.h"

#include <Korvel/Player/IPlayerSystem.h>
#include <Korvel/Player/VideoPlaybackOpenglWindow.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Korvel;
using namespace PlayerTesting;

namespace
{
void Spin(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The frame index painted in the window, read back from the screen; -1 when the window shows
// no picture of the clip.
int ShownIndex(const QWindow& window)
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
    if (shot.size() != QSize(160, 120))
        return -1;
    int index = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (qGray(shot.pixel(bit * 20 + 10, 60)) > 128)
            index |= 1 << bit;
    return index;
}
}

TEST(VideoPlaybackWindowTest, PlayingShowsRisingFramesWithOpenGLAndInSoftware)
{
    const std::string clip = IndexedClip();
    ASSERT_FALSE(clip.empty());
    for (const bool software : {false, true})
    {
        SCOPED_TRACE(software ? "software" : "OpenGL");
        if (software)
            setenv("LUMETRA_PLAYER_SOFTWARE", "1", 1);
        else
            unsetenv("LUMETRA_PLAYER_SOFTWARE");
        Player::VideoPlaybackOpenglWindow window;
        EXPECT_EQ(window.IsAccelerated(), !software);
        window.resize(160, 120);
        window.show();
        for (int tries = 0; tries < 100 && !window.isExposed(); ++tries)
            Spin(20);
        ASSERT_TRUE(window.isExposed());

        auto system = Player::CreatePlayerSystem();
        system->GetOutputSetup()->SetVideoRenderer(&window);
        system->GetOutputSetup()->SetStreams(DecodeVideo(clip), nullptr);
        system->GetPlayerControl()->Seek(At(1000000));
        system->GetPlayerControl()->WaitSeekCompleted();
        Spin(200);
        EXPECT_EQ(ShownIndex(window), 10);

        system->GetPlayerControl()->Play();
        std::vector<int> seen;
        for (int sample = 0; sample < 10; ++sample)
        {
            Spin(100);
            seen.push_back(ShownIndex(window));
        }
        system.reset();
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << ::testing::PrintToString(seen);
        EXPECT_GE(seen.back() - seen.front(), 6) << ::testing::PrintToString(seen);
        EXPECT_GE(seen.front(), 10);
    }
    unsetenv("LUMETRA_PLAYER_SOFTWARE");
}
