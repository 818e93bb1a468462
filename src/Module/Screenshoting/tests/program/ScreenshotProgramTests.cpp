// The program as a process, tried as a new user would on a private desktop (Xvfb and openbox)
// over moving content: the hotkey freezes the screen, Escape leaves without a file and the
// hotkey works again, a dragged area goes to the clipboard with Ctrl+C, and the full-screen
// preset from the command line ends in the editor with the one PNG it wrote.

#include <Lumetra/Testing/ClipboardPeer.h>
#include <Lumetra/Testing/MovingContent.h>
#include <Lumetra/Testing/OnScreen.h>
#include <Lumetra/Testing/ProgramUnderTest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <iostream>

namespace
{
using namespace Lumetra::Testing;

constexpr int WAIT_MS = 30000;
const QRegularExpression SCREENSHOT_NAME(
    QStringLiteral("^Screenshot \\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d\\.png$"));

class ScreenshotProgram : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.IsValid());
        ASSERT_TRUE(input.Available()) << "the X server has the XTEST extension";
        ASSERT_TRUE(content.IsRunning());
        ASSERT_TRUE(QTest::qWaitFor([&] { return content.Painted() > 2; }, WAIT_MS));
        // A file browser that only notes what it was asked to show.
        QFile stub(stubs.filePath("xdg-open"));
        ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
        stub.write(QString("#!/bin/sh\necho \"$@\" >> '%1'\n").arg(stubs.filePath("shown.txt")).toUtf8());
        stub.close();
        stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        program.Environment().insert("PATH", stubs.path() + ":" + program.Environment().value("PATH"));
        input.Click(QPoint(5, 5));
    }

    void TearDown() override
    {
        if (HasFailure())
            std::cerr << "--- the program's log ---\n" << program.Log().toStdString() << std::endl;
    }

    QStringList Screenshots() const
    {
        QStringList names;
        for (const QString& path : program.RecordedFiles(QStringLiteral("Screenshot *")))
            names << QFileInfo(path).fileName();
        return names;
    }

    // Two looks at the screen a moment apart while the content moves on: equal inside `area`.
    static bool Frozen(const QRect& area)
    {
        const QImage first = RootShot().copy(area);
        QTest::qWait(400);
        const QImage second = RootShot().copy(area);
        return !first.isNull() && first == second;
    }

    void PressScreenshotHotkey() { input.PressKeys({XK_Control_L, XK_Shift_L, XK_F8}); }

    ProgramUnderTest program{QStringLiteral(LUMETRA_PROGRAM)};
    UserInput input;
    MovingContent content{30};
    QTemporaryDir stubs;
};

TEST_F(ScreenshotProgram, TheHotkeyFreezesTheScreenEscapeLeavesNoFileAndADraggedAreaGoesToTheClipboard)
{
    // A user who has seen the onboarding tutorial: nothing of the program covers the content.
    ASSERT_TRUE(program.SeedSettings("[Rv]\nTutorial\\onboarding_was_shown=true\n"));
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownWindow("Sidebar").isNull() || !program.IsRunning(); }, WAIT_MS)
                && program.IsRunning())
        << "the sidebar shows";
    QTest::qWait(1500);
    const QRect probe(1300, 800, 160, 100);
    ASSERT_FALSE(Frozen(probe)) << "the content moves";

    PressScreenshotHotkey();
    ASSERT_TRUE(program.WaitForLog("the screens are frozen for a screenshot", WAIT_MS));
    QTest::qWait(800);
    EXPECT_TRUE(Frozen(probe)) << "the screen shows the frozen picture while the content moves on";
    EXPECT_GT(content.Painted(), 10);

    input.PressKeys({XK_Escape});
    ASSERT_TRUE(program.WaitForLog("the screenshot module is closed", WAIT_MS));
    QTest::qWait(800);
    EXPECT_FALSE(Frozen(probe)) << "the live screen again";
    EXPECT_TRUE(Screenshots().isEmpty());

    PressScreenshotHotkey();
    ASSERT_TRUE(program.WaitForLog("the screens are frozen for a screenshot", WAIT_MS, {}, 100, 2))
        << "the hotkey works again";
    QTest::qWait(800);
    // The pointer is released on the area's last pixel: (300, 200) to (1099, 699) is 800 × 500.
    input.Drag(QPoint(300, 200), QPoint(1099, 699));
    QTest::qWait(800);
    // LUMETRA_TEST_SHOTS=<folder> keeps what the user sees now: the frozen screen, the selection.
    const QString shots = qEnvironmentVariable("LUMETRA_TEST_SHOTS");
    if (!shots.isEmpty())
        RootShot().save(shots + "/screenshot-selection.png");
    EXPECT_TRUE(Frozen(probe)) << "still frozen while the area is chosen";
    input.PressKeys({XK_Control_L, XK_c});
    ASSERT_TRUE(program.WaitForLog("the screenshot module is closed", WAIT_MS, {}, 100, 2));

    QTemporaryDir out;
    const QString pasted = out.filePath("pasted.png");
    ClipboardPeer peer({"read", "image/png", pasted});
    ASSERT_TRUE(peer.WaitForLine("done"));
    const QImage image(pasted);
    EXPECT_EQ(image.size(), QSize(800, 500));
    EXPECT_TRUE(Screenshots().isEmpty()) << "the clipboard road writes no file";
    EXPECT_TRUE(program.IsRunning());
}

TEST_F(ScreenshotProgram, TheFullscreenPresetOfAFreshStoreEndsInTheEditorWithTheOnePngItWrote)
{
    ASSERT_TRUE(program.Start({"--activate-preset", "Screenshot-Fullscreen"}));
    ASSERT_TRUE(program.WaitForLog("the editor is shown", 60000));
    QStringList files;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !(files = program.RecordedFiles(QStringLiteral("Screenshot *"))).isEmpty(); }, 5000));
    ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
    EXPECT_TRUE(SCREENSHOT_NAME.match(QFileInfo(files[0]).fileName()).hasMatch()) << files[0].toStdString();
    EXPECT_EQ(QImage(files[0]).size(), QGuiApplication::primaryScreen()->geometry().size());
    EXPECT_TRUE(program.WaitForLog("path=" + QFileInfo(files[0]).absoluteFilePath(), WAIT_MS))
        << "the editor opened the file the screenshot wrote";
    EXPECT_FALSE(program.Log().contains("no capture preset")) << "the preset was found at start";
}
}
