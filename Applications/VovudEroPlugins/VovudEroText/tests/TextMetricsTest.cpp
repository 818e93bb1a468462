#include <Korvel/VovudEro/VovudEroText/TextMetrics.h>

#include "PinnedFont.h"

#include <QFontDatabase>
#include <QGraphicsTextItem>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>

using Korvel::VovudEro::MetricsBase;
using Korvel::VovudEro::VovudEroText::TextMetrics;
using Korvel::VovudEro::VovudEroText::WidthKeepingDiagonal;

namespace
{
class TextMetricsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_GE(PinnedFont::Register(), 0);
    }

    // A text item of the given text in DejaVu Sans at the given point size.
    static std::unique_ptr<QGraphicsTextItem> Item(const QString& text, int pointSize, bool italic = false)
    {
        auto item = std::make_unique<QGraphicsTextItem>(text);
        QFont font("DejaVu Sans");
        font.setPointSize(pointSize);
        font.setItalic(italic);
        item->setFont(font);
        return item;
    }

    // The unwrapped size of the item's text at another point size.
    static QSizeF SizeAt(const QGraphicsTextItem& item, int pointSize)
    {
        std::unique_ptr<QTextDocument> clone(item.document()->clone());
        clone->setTextWidth(-1);
        QFont font = clone->defaultFont();
        font.setPointSize(pointSize);
        clone->setDefaultFont(font);
        return TextMetrics::MeasuredSize(*clone);
    }
};

TEST_F(TextMetricsTest, InitMeasuresTheTextAtItsFontAndAtTheSmallestAndLargestFont)
{
    const auto item = Item("Lumetra text", 20);
    TextMetrics metrics(item.get());
    EXPECT_EQ(metrics.diagonal(), 0);
    metrics.init();

    EXPECT_EQ(metrics.size(), SizeAt(*item, 20));
    EXPECT_EQ(metrics.minSize(), SizeAt(*item, TextMetrics::MIN_POINT_SIZE));
    EXPECT_EQ(metrics.maxSize(), SizeAt(*item, TextMetrics::MAX_POINT_SIZE));
    EXPECT_DOUBLE_EQ(metrics.diagonal(), MetricsBase::calcutateDiagonal(metrics.size()));
    EXPECT_DOUBLE_EQ(metrics.minDiagonal(), MetricsBase::calcutateDiagonal(metrics.minSize()));
    EXPECT_DOUBLE_EQ(metrics.maxDiagonal(), MetricsBase::calcutateDiagonal(metrics.maxSize()));
    EXPECT_LT(metrics.minDiagonal(), metrics.diagonal());
    EXPECT_LT(metrics.diagonal(), metrics.maxDiagonal());
}

// The fitted font is the largest whose text is not beyond the box's diagonal, never shrunk
// below 10 points (a font that starts below that is only grown) and never grown beyond 9999.
TEST_F(TextMetricsTest, FontFittingFollowsTheBoxBetweenItsFloorAndItsCeiling)
{
    struct Case
    {
        const char* name;
        int startPointSize;
        int boxPointSize; // the box is the text's size at this font; 0: a box of 1 by 1
        int expected;
    };
    const Case cases[] = {
        {"grow to the box", 12, 30, 30},
        {"shrink to the box", 40, 15, 15},
        {"box a little larger than the text at 25", 25, 25, 25},
        {"shrink to almost nothing stops at 10", 20, 0, 10},
        {"below 10 with no room stays", 8, 0, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto item = Item("Fit me", c.startPointSize);
        TextMetrics metrics(item.get());
        const QSizeF box = c.boxPointSize ? SizeAt(*item, c.boxPointSize) + QSizeF(0.01, 0.01) : QSizeF(1, 1);
        const QFont font = metrics.recalculateFont(box);
        EXPECT_EQ(font.pointSize(), c.expected);
        EXPECT_EQ(metrics.size(), SizeAt(*item, c.expected));
    }
}

TEST_F(TextMetricsTest, GrowingStopsAtTheLargestFontForAnEndlessBox)
{
    const auto item = Item("A", 9990);
    TextMetrics metrics(item.get());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(metrics.recalculateFont(QSizeF(1e12, 1e12)).pointSize(), TextMetrics::MAX_POINT_SIZE);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
}

TEST_F(TextMetricsTest, ItalicTextIsMeasuredWiderByAThirdOfAPointPerPoint)
{
    const auto italic = Item("Lean", 30, true);
    std::unique_ptr<QTextDocument> document(italic->document()->clone());
    document->setTextWidth(-1);
    EXPECT_DOUBLE_EQ(TextMetrics::MeasuredSize(*document).width(), document->size().width() + 9);
    TextMetrics metrics(italic.get());
    metrics.recalculateFont(SizeAt(*italic, 30));
    EXPECT_EQ(metrics.size(), SizeAt(*italic, 30));
}

// The refit text keeps the requested diagonal; a text higher than that diagonal (at the smallest
// font) keeps its fitted width rather than a width that is no number.
TEST(TextItemsFitting, WidthKeepingDiagonal)
{
    EXPECT_DOUBLE_EQ(WidthKeepingDiagonal(QSizeF(30, 40), 30, 12), 40);
    EXPECT_DOUBLE_EQ(WidthKeepingDiagonal(QSizeF(3, 4), 5, 12), 12);
    const double tooHigh = WidthKeepingDiagonal(QSizeF(4, 3), 20, 17);
    EXPECT_FALSE(std::isnan(tooHigh));
    EXPECT_DOUBLE_EQ(tooHigh, 17);
}
}
