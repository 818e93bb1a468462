// The program as a process, tried as a new user would on a private desktop (Xvfb and openbox)
// over moving content: the sidebar's screenshot button freezes the screen, Escape leaves without
// a file and the hotkey works again, a dragged area goes to the clipboard with Ctrl+C, and the full-screen
// preset from the command line ends in the editor with the one PNG it wrote.

#include <Lumetra/Testing/ClipboardPeer.h>
#include <Lumetra/Testing/MovingContent.h>
#include <Lumetra/Testing/OnScreen.h>
#include <Lumetra/Testing/ProgramUnderTest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <utility>

namespace
{
using namespace Lumetra::Testing;

constexpr int WAIT_MS = 30000;
const QRegularExpression SCREENSHOT_NAME(
    QStringLiteral("^Screenshot \\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d\\.png$"));

// The area the drawing tests select, and where the panels place their buttons around it: the
// drawing panel stands in a column right of the area's 4-pixel frame and ends at its bottom, the
// action panel in a row below the frame ending at its right edge, the text bar 8 pixels right of
// the drawing panel.
const QRect AREA(300, 200, 800, 500);
const QPoint ARROWS_BUTTON(1130, 414);
const QPoint ARROW1_PRESET(1130, 454);
const QPoint TEXT_BUTTON(1130, 370);
const QPoint SAVE_BUTTON(978, 727);
// The sidebar's screenshot button, from the sidebar's top-left corner.
const QPoint SIDEBAR_SCREENSHOT_BUTTON(48, 81);
const QRgb ARROW_RED = qRgb(255, 0, 0);
const QRgb TEXT_YELLOW = qRgb(255, 255, 4);

// The rows of the moving content's white box in a still of AREA: the box is a fifth of the
// screen's height, in the middle of it, and moves only sideways.
std::pair<int, int> ContentBoxRows()
{
    const int height = QGuiApplication::primaryScreen()->geometry().height();
    const int side = height / 5;
    const int top = height / 2 - side / 2 - AREA.top();
    return {top, top + side - 1};
}

// The moving content is one background colour with a white box: outside the places where something
// was drawn (in the still's coordinates) a still shows that colour and the whole box, nothing of
// the selector, the panels or the pointer. Returns the pixels that are neither.
int ForeignPixels(const QImage& still, QRgb background, const QList<QRect>& drawn)
{
    const QImage image = still.convertToFormat(QImage::Format_RGB32);
    const auto near = [](QRgb u, QRgb v) {
        return std::abs(qRed(u) - qRed(v)) <= 4 && std::abs(qGreen(u) - qGreen(v)) <= 4
               && std::abs(qBlue(u) - qBlue(v)) <= 4;
    };
    const auto isDrawn = [&](const QPoint& p) {
        return std::any_of(drawn.begin(), drawn.end(), [&](const QRect& r) { return r.contains(p); });
    };
    QRect box;
    int foreign = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            const QPoint p(x, y);
            if (isDrawn(p))
                continue;
            if (near(image.pixel(p), qRgb(255, 255, 255)))
                box |= QRect(p, QSize(1, 1));
            else if (!near(image.pixel(p), background))
                ++foreign;
        }
    // The box's columns show outside what was drawn; its rows are known, for rows of it that only
    // show inside a drawing (the arrow's rectangle over its top) are white of the box, not of a
    // handle.
    if (!box.isNull())
    {
        const auto [top, bottom] = ContentBoxRows();
        box.setTop(std::max(0, std::min(box.top(), top)));
        box.setBottom(std::min(image.height() - 1, std::max(box.bottom(), bottom)));
    }
    // The box is whole: no hole of another colour in it.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (!isDrawn(QPoint(x, y)) && !near(image.pixel(x, y), qRgb(255, 255, 255)))
                ++foreign;
    // Where something was drawn, only the drawing over the frame: no white of a text box's or a
    // shape's handles outside the box.
    for (const QRect& r : drawn)
        for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), image.height() - 1); ++y)
            for (int x = std::max(r.left(), 0); x <= std::min(r.right(), image.width() - 1); ++x)
                if (std::min({qRed(image.pixel(x, y)), qGreen(image.pixel(x, y)), qBlue(image.pixel(x, y))}) > 200
                    && !box.contains(x, y))
                    ++foreign;
    return foreign;
}

// Where a colour shows in a still, within `tolerance` on each channel.
QRect ColourIn(const QImage& still, QRgb colour)
{
    return AreaOfColour(still.convertToFormat(QImage::Format_RGB32), still.rect(), colour, 40);
}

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

    void StartWithTheSidebar()
    {
        // A user who has seen the onboarding tutorial: nothing of the program covers the content.
        ASSERT_TRUE(program.SeedSettings("[Rv]\nTutorial\\onboarding_was_shown=true\n"));
        ASSERT_TRUE(program.Start());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownWindow("Sidebar").isNull() || !program.IsRunning(); }, WAIT_MS)
                    && program.IsRunning())
            << "the sidebar shows";
        QTest::qWait(1500);
    }

    // Drags out AREA on the frozen screen (the selector counts the release pixel in) and returns
    // what the screen shows inside it then: the frame from before the hotkey.
    QImage SelectArea()
    {
        input.Drag(AREA.topLeft(), AREA.bottomRight());
        QTest::qWait(800);
        SaveShot("selected");
        return RootShot().copy(AREA);
    }

    // The arrow tool with its first preset, then an arrow dragged inside the area.
    void DrawArrow(const QPoint& from, const QPoint& to)
    {
        input.Click(ARROWS_BUTTON);
        QTest::qWait(600);
        SaveShot("arrow-presets");
        input.Click(ARROW1_PRESET);
        QTest::qWait(400);
        input.Drag(from, to);
        QTest::qWait(400);
        SaveShot("arrow");
    }

    // Letters as typed, capitals with Shift.
    void TypeText(const QString& text)
    {
        for (const QChar c : text)
        {
            const auto key = std::uint32_t(XK_a + (c.toLower().unicode() - 'a'));
            if (c.isUpper())
                input.PressKeys({XK_Shift_L, key});
            else
                input.PressKeys({key});
            QTest::qWait(60);
        }
    }

    // The text tool with the text bar's yellow.
    void ChooseYellowText()
    {
        input.Click(TEXT_BUTTON);
        QTest::qWait(600);
        SaveShot("text-bar");
        const QRect bar(TEXT_BUTTON.x(), 0, QGuiApplication::primaryScreen()->geometry().width() - TEXT_BUTTON.x(),
                        QGuiApplication::primaryScreen()->geometry().height());
        const QRect yellowSwatch = AreaOfColour(RootShot(), bar, TEXT_YELLOW, 8, 8);
        ASSERT_FALSE(yellowSwatch.isNull()) << "the text bar shows a yellow swatch";
        input.Click(yellowSwatch.center());
        QTest::qWait(400);
    }

    // What another program pastes from the clipboard, as PNG.
    static void Paste(QImage& image)
    {
        QTemporaryDir out;
        const QString pasted = out.filePath("pasted.png");
        ClipboardPeer peer({"read", "image/png", pasted});
        ASSERT_TRUE(peer.WaitForLine("done"));
        image = QImage(pasted);
    }

    // The panel's save button, then the one file it wrote.
    void SaveThroughThePanel(QString& file)
    {
        input.Click(SAVE_BUTTON);
        ASSERT_TRUE(program.WaitForLog("the screenshot module is closed", WAIT_MS));
        QStringList files;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !(files = program.RecordedFiles(QStringLiteral("Screenshot *"))).isEmpty(); }, WAIT_MS));
        ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
        EXPECT_TRUE(SCREENSHOT_NAME.match(QFileInfo(files[0]).fileName()).hasMatch()) << files[0].toStdString();
        file = files[0];
    }

    // LUMETRA_TEST_SHOTS=<folder> keeps what the user sees at the named moments.
    static void SaveShot(const QString& name)
    {
        const QString shots = qEnvironmentVariable("LUMETRA_TEST_SHOTS");
        if (!shots.isEmpty())
            RootShot().save(shots + "/screenshot-" + name + ".png");
    }

    ProgramUnderTest program{QStringLiteral(LUMETRA_PROGRAM)};
    UserInput input;
    MovingContent content{30};
    QTemporaryDir stubs;
};

TEST_F(ScreenshotProgram, TheSidebarsButtonFreezesTheScreenEscapeLeavesNoFileAndADraggedAreaGoesToTheClipboard)
{
    StartWithTheSidebar();
    // The content is one more program on the desktop, under the sidebar the user clicks.
    content.Lower();
    QTest::qWait(300);
    const QRect sidebar = ShownWindow("Sidebar");
    ASSERT_FALSE(sidebar.isNull());
    // The screenshot button, where the user sees it on the sidebar: above the moving content.
    const QPoint screenshotButton = sidebar.topLeft() + SIDEBAR_SCREENSHOT_BUTTON;
    SaveShot("sidebar");
    const QRgb underButton = RootShot().pixel(screenshotButton);
    EXPECT_EQ(MovingContentStep(underButton, 8), -1) << "the sidebar shows above the moving content";
    const QRect probe(1300, 800, 160, 100);
    ASSERT_FALSE(Frozen(probe)) << "the content moves";

    const long paintedBefore = content.Painted();
    input.Click(screenshotButton);
    ASSERT_TRUE(program.WaitForLog("the screens are frozen for a screenshot", WAIT_MS));
    QTest::qWait(800);
    EXPECT_TRUE(Frozen(probe)) << "the screen shows the frozen picture while the content moves on";
    EXPECT_GT(content.Painted(), paintedBefore + 10);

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

    QImage image;
    Paste(image);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(image.size(), QSize(800, 500));
    EXPECT_TRUE(Screenshots().isEmpty()) << "the clipboard road writes no file";
    EXPECT_TRUE(program.IsRunning());
    EXPECT_FALSE(program.Log().contains("Positioning failed!")) << "the panels were placed only around an area";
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


TEST_F(ScreenshotProgram, AnArrowDrawnOnTheAreaGoesToTheClipboardWithIt)
{
    StartWithTheSidebar();
    PressScreenshotHotkey();
    ASSERT_TRUE(program.WaitForLog("the screens are frozen for a screenshot", WAIT_MS));
    QTest::qWait(800);
    const QImage frame = SelectArea();
    const QPoint from(380, 260);
    const QPoint to(700, 420);
    DrawArrow(from, to);
    input.PressKeys({XK_Control_L, XK_c});
    ASSERT_TRUE(program.WaitForLog("the screenshot module is closed", WAIT_MS));

    QImage image;
    Paste(image);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(image.size(), AREA.size());
    const QRect arrow = QRect(from, to).normalized().adjusted(-24, -24, 24, 24).translated(-AREA.topLeft());
    const QRect red = ColourIn(image, ARROW_RED);
    EXPECT_FALSE(red.isNull()) << "the arrow is on the pasted image";
    EXPECT_TRUE(arrow.contains(red)) << "red only where the arrow was drawn";
    EXPECT_GT(red.width(), 200) << "the whole arrow";
    EXPECT_EQ(ForeignPixels(image, frame.pixel(10, 10), {arrow}), 0) << "elsewhere the frame from before the hotkey";
    EXPECT_TRUE(Screenshots().isEmpty()) << "the clipboard road writes no file";
}

TEST_F(ScreenshotProgram, AnArrowAndYellowTextDrawnOnTheAreaAreSavedWithItAndTheFolderIsShown)
{
    StartWithTheSidebar();
    PressScreenshotHotkey();
    ASSERT_TRUE(program.WaitForLog("the screens are frozen for a screenshot", WAIT_MS));
    QTest::qWait(800);
    const QImage frame = SelectArea();
    const QPoint from(380, 260);
    const QPoint to(700, 420);
    DrawArrow(from, to);

    ChooseYellowText();
    ASSERT_FALSE(HasFatalFailure());
    const QPoint textAt(420, 560);
    input.Click(textAt);
    QTest::qWait(400);
    TypeText(QStringLiteral("LUMETRA"));
    QTest::qWait(400);
    SaveShot("text");
    QString file;
    SaveThroughThePanel(file);
    ASSERT_FALSE(HasFatalFailure());
    const QImage still(file);
    if (!qEnvironmentVariable("LUMETRA_TEST_SHOTS").isEmpty())
        still.save(qEnvironmentVariable("LUMETRA_TEST_SHOTS") + "/screenshot-saved.png");
    ASSERT_EQ(still.size(), AREA.size());
    const QRect arrow = QRect(from, to).normalized().adjusted(-24, -24, 24, 24).translated(-AREA.topLeft());
    // The text box takes the click near its middle; the word, as wide as the box around the
    // click, starts at the area's left edge, inside which the box is kept.
    const QRect text = QRect(QPoint(AREA.left(), textAt.y() - 50), QSize(400, 110)).translated(-AREA.topLeft());
    const QRect red = ColourIn(still, ARROW_RED);
    const QRect yellow = ColourIn(still, TEXT_YELLOW);
    EXPECT_FALSE(red.isNull()) << "the arrow is saved";
    EXPECT_TRUE(arrow.contains(red));
    EXPECT_FALSE(yellow.isNull()) << "the text is saved in yellow";
    EXPECT_TRUE(text.contains(yellow));
    EXPECT_GT(yellow.width(), 60) << "all seven letters";
    EXPECT_EQ(ForeignPixels(still, frame.pixel(10, 10), {arrow, text}), 0)
        << "elsewhere the frame from before the hotkey: no panel, handle or placeholder";

    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QFile shown(stubs.filePath("shown.txt"));
            return shown.open(QIODevice::ReadOnly)
                   && QString::fromUtf8(shown.readAll()).contains(QFileInfo(file).absolutePath());
        },
        WAIT_MS))
        << "the folder is shown";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ShownWindow("Sidebar").isNull(); }, WAIT_MS)) << "the sidebar is back";
}

// The ink of `text` in `family`, drawn by Qt: its width over its height, which does not depend
// on the size.
double InkAspect(const QString& family, const QString& text)
{
    QImage image(1200, 300, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QFont font(family);
    font.setPixelSize(120);
    painter.setFont(font);
    painter.setPen(QColor(TEXT_YELLOW));
    painter.drawText(QPoint(20, 200), text);
    painter.end();
    const QRect ink = AreaOfColour(image, image.rect(), TEXT_YELLOW, 40);
    return ink.isNull() ? 0.0 : double(ink.width()) / ink.height();
}

// Text typed against each edge of the area and in its middle: every box stays inside the area,
// so the saved still holds each one whole, as large as the one in the middle; and the text is
// drawn in the family the text bar shows (and stores), not in another font.
TEST_F(ScreenshotProgram, TextTypedAtTheAreasEdgesIsSavedWholeInTheFamilyTheBarShows)
{
    StartWithTheSidebar();
    PressScreenshotHotkey();
    ASSERT_TRUE(program.WaitForLog("the screens are frozen for a screenshot", WAIT_MS));
    QTest::qWait(800);
    SelectArea();
    ChooseYellowText();
    ASSERT_FALSE(HasFatalFailure());

    const QString word = QStringLiteral("Lumetra");
    struct Place
    {
        const char* name;
        QPoint at;
        QRect region; // where its text is looked for, in the still
    };
    const Place places[] = {
        {"middle", {700, 450}, {200, 170, 400, 160}},
        {"left edge", {310, 280}, {0, 0, 260, 160}},
        {"top edge", {700, 210}, {270, 0, 260, 160}},
        {"right edge", {1090, 280}, {540, 0, 260, 160}},
        {"bottom edge", {420, 690}, {0, 340, 400, 160}},
    };
    bool first = true;
    for (const Place& place : places)
    {
        // A click beside the open box only ends it; the next one makes a new box.
        if (!first)
        {
            input.Click(place.at);
            QTest::qWait(400);
        }
        first = false;
        input.Click(place.at);
        QTest::qWait(400);
        TypeText(word);
        QTest::qWait(300);
    }
    SaveShot("text-at-edges");
    QString file;
    SaveThroughThePanel(file);
    ASSERT_FALSE(HasFatalFailure());
    const QImage still = QImage(file).convertToFormat(QImage::Format_RGB32);
    if (!qEnvironmentVariable("LUMETRA_TEST_SHOTS").isEmpty())
        still.save(qEnvironmentVariable("LUMETRA_TEST_SHOTS") + "/screenshot-text-at-edges-saved.png");
    ASSERT_EQ(still.size(), AREA.size());

    const QRect middle = AreaOfColour(still, places[0].region, TEXT_YELLOW, 40);
    ASSERT_FALSE(middle.isNull()) << "the middle text is saved";
    for (const Place& place : places)
    {
        SCOPED_TRACE(place.name);
        const QRect text = AreaOfColour(still, place.region, TEXT_YELLOW, 40);
        ASSERT_FALSE(text.isNull());
        EXPECT_NEAR(text.width(), middle.width(), 3) << "the whole word";
        EXPECT_NEAR(text.height(), middle.height(), 3) << "the whole height";
        EXPECT_GT(text.left(), 0);
        EXPECT_GT(text.top(), 0);
        EXPECT_LT(text.right(), still.width() - 1);
        EXPECT_LT(text.bottom(), still.height() - 1);
    }

    // The family the bar showed is the one stored for the next screenshot.
    ASSERT_TRUE(program.Terminate());
    QSettings stored(program.SettingsPath(), QSettings::IniFormat);
    const QJsonObject properties = QJsonDocument::fromJson(stored.value("Rv/ScreenPainting/tool_settings").toByteArray())
                                       .object()
                                       .value("toolSettings")
                                       .toObject()
                                       .value("properties")
                                       .toObject();
    const QString family = properties.value("textFontName").toString();
    ASSERT_FALSE(family.isEmpty()) << "the family shown is stored";
    const double drawn = double(middle.width()) / middle.height();
    const double expected = InkAspect(family, word);
    EXPECT_NEAR(drawn, expected, 0.08 * expected) << family.toStdString();
}

// Right after the first start, with the onboarding tip still over the desktop: the arrow
// presets open, take the click on a preset, close, and the arrow is drawn with it.
TEST_F(ScreenshotProgram, RightAfterTheFirstStartTheArrowPresetsTakeTheClick)
{
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownWindow("Sidebar").isNull() || !program.IsRunning(); }, WAIT_MS)
                && program.IsRunning());
    // The onboarding holds the global hotkeys while it shows: the keys reach the program as the
    // sidebar's shortcut, once the sidebar has the keyboard.
    ASSERT_TRUE(QTest::qWaitFor([] { return FocusIsIn("Sidebar"); }, WAIT_MS)) << "the sidebar has the keyboard";
    SaveShot("first-start");
    PressScreenshotHotkey();
    ASSERT_TRUE(program.WaitForLog("the screens are frozen for a screenshot", WAIT_MS));
    QTest::qWait(800);
    SelectArea();
    DrawArrow(QPoint(380, 260), QPoint(700, 420));
    input.PressKeys({XK_Control_L, XK_c});
    ASSERT_TRUE(program.WaitForLog("the screenshot module is closed", WAIT_MS));
    QImage image;
    Paste(image);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(ColourIn(image, ARROW_RED).width(), 200) << "the arrow is drawn with the chosen preset";
}
}
