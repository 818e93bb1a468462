/*
 * Checks the line samples a combo box draws by reading them back from screenshots. LightRuns turns
 * a strip of pixels into a string of long and short runs, and Repeats compares that string with
 * the period expected for the style. Both the closed box and its open list are read this way, with
 * positions worked out from where the widget was placed, so it must be painted before the shot is
 * taken.
 */
#include "ControlsSupport.h"

#include <Korvel/VovudEro/PicKitUtil/LineTypeComboBox.h>

#include <Lumetra/Testing/OnScreen.h>

#include <QAbstractItemView>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

namespace VovudEro = Korvel::VovudEro;
using namespace PicKitUtilTesting;

namespace
{
struct Runs
{
    QString kinds; // 'L' for a dash, 'S' for a dot, in order
    int first = -1;
    int last = -1;
};

// The light runs (the sample line in the text colour) on two rows of the screen from x `from` to
// `to`, each run marked long or short.
Runs LightRuns(const QImage& shot, int y, int from, int to)
{
    Runs runs;
    int length = 0;
    // Ends the present run, if there is one: 4 pixels or more make a dash, 1 to 3 a dot.
    auto close = [&] {
        if (length > 0)
            runs.kinds += length >= 4 ? QLatin1Char('L') : QLatin1Char('S');
        length = 0;
    };
    for (int x = from; x <= to; ++x)
    {
        // A column is light when either of the two rows is, so a line lying one row higher is
        // still found.
        const bool light = qRed(shot.pixel(x, y)) > 0x90 || qRed(shot.pixel(x, y - 1)) > 0x90;
        if (light)
        {
            if (runs.first < 0)
                runs.first = x;
            runs.last = x;
            ++length;
        }
        else
            close();
    }
    // A run that reaches `to` meets no dark pixel to end it, so it is ended here.
    close();
    return runs;
}

// True when `kinds`, but for its last (possibly cut) run, repeats `period`.
bool Repeats(const QString& kinds, const QString& period)
{
    // Two full periods are the least that shows a repetition; LSS, for one, needs six runs.
    if (kinds.size() < 2 * period.size())
        return false;
    for (int i = 0; i + 1 < kinds.size(); ++i)
        if (kinds[i] != period[i % period.size()])
            return false;
    return true;
}

// Indexed by style. Style 0 is checked apart as one unbroken run, so its entry is not passed to
// Repeats.
const QStringList PERIODS = {QString(), "L", "S", "LS", "LSS"};

class PicKitUtilControlsLineType : public ControlsTest
{
};

TEST_F(PicKitUtilControlsLineType, TheClosedBoxShowsTheSampleOfTheCurrentStyleUpToTheArrow)
{
    VovudEro::LineTypeComboBox box(nullptr);
    box.resize(200, 28);
    ShowAt(box, QPoint(100, 100));
    ASSERT_EQ(box.count(), 5);
    QStyleOptionComboBox option;
    option.initFrom(&box);
    const int arrow = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &box).width();
    // The box covers x = 100 to 299, and the sample stops 4 pixels before the arrow; an arrow 20
    // wide would give 275.
    const int end = 100 + 199 - arrow - 4;
    for (int style = 0; style < 5; ++style)
    {
        SCOPED_TRACE(style);
        box.setCurrentIndex(style);
        EXPECT_EQ(box.itemData(style).toInt(), style);
        RunEvents(200);
        // Row 114 is the middle of the 28 pixel high box. The scan goes 2 pixels past the expected
        // end so that a sample drawn too long shows up in `last`.
        const Runs runs = LightRuns(Lumetra::Testing::RootShot(), 114, 100 + 2, end + 2);
        EXPECT_NEAR(runs.first, 108, 1);
        if (style == 0)
        {
            EXPECT_EQ(runs.kinds, "L");
            EXPECT_NEAR(runs.last, end, 1);
        }
        else
            EXPECT_TRUE(Repeats(runs.kinds, PERIODS[style])) << runs.kinds.toStdString();
        EXPECT_LE(runs.last, end + 1);
        if (style == 1)
            SaveShot(QStringLiteral("line-type-closed"));
    }
}

// A repaint of the box's top band leaves the sample across the box's middle and draws none
// across the band's.
TEST_F(PicKitUtilControlsLineType, APartialRepaintKeepsTheSampleInItsPlace)
{
    VovudEro::LineTypeComboBox box(nullptr);
    box.resize(200, 28);
    ShowAt(box, QPoint(100, 100));
    box.setCurrentIndex(0);
    RunEvents(200);
    box.repaint(QRect(0, 0, 200, 10));
    RunEvents(200);
    SaveShot(QStringLiteral("line-type-partial-repaint"));
    const QImage shot = Lumetra::Testing::RootShot();
    EXPECT_EQ(LightRuns(shot, 114, 102, 250).kinds, "L");
    // The repainted band covers rows 100 to 109, so a sample centred in it would cross the rows
    // 105 and 106 read here.
    EXPECT_EQ(LightRuns(shot, 106, 102, 250).kinds, "") << "a sample across the repainted band";
}

TEST_F(PicKitUtilControlsLineType, TheOpenListShowsEverySample)
{
    VovudEro::LineTypeComboBox box(nullptr);
    box.resize(200, 28);
    ShowAt(box, QPoint(100, 100));
    m_input.Click(QPoint(200, 114));
    QAbstractItemView* view = box.view();
    ASSERT_TRUE(WaitFor([&] { return view->isVisible(); }));
    // The list can count as visible before its items are painted, so the shot waits a little
    // longer.
    RunEvents(300);
    const QImage shot = Lumetra::Testing::RootShot();
    SaveShot(QStringLiteral("line-type-open"));
    for (int style = 0; style < 5; ++style)
    {
        SCOPED_TRACE(style);
        const QRect item = view->visualRect(box.model()->index(style, 0));
        const QPoint topLeft = view->viewport()->mapToGlobal(item.topLeft());
        const QRect global(topLeft, item.size());
        // As in the closed box, the strip runs past the sample's expected end, 8 pixels before the
        // item's right edge, to catch one that is too long.
        const Runs runs = LightRuns(shot, global.top() + (global.height()) / 2, global.left() + 2, global.right() - 4);
        EXPECT_NEAR(runs.first, global.left() + 8, 1);
        if (style == 0)
        {
            EXPECT_EQ(runs.kinds, "L");
            EXPECT_NEAR(runs.last, global.right() - 8, 1);
        }
        else
            EXPECT_TRUE(Repeats(runs.kinds, PERIODS[style])) << runs.kinds.toStdString();
    }
    box.hidePopup();
}
}
