/*
 * Checks the style helpers in two ways. The colour, pen style and option tests compare returned
 * values with fixed tables, while the border tests paint into images and judge the pixels. One
 * border test shows a framed item in a real graphics view, sorts the grabbed pixels into tones and
 * measures the runs of dashes along the top edge. The other paints the same frames through the
 * border helper and through a plain dashed-pen reference, and demands equal images. The helper is
 * called several times for a frame, because repeated paints may reuse strokes from earlier ones.
 */
#include <Korvel/VovudEro/PicKitUtil/BorderUtils.h>
#include <Korvel/VovudEro/PicKitUtil/ColorUtils.h>
#include <Korvel/VovudEro/PicKitUtil/PenStyleUtils.h>
#include <Korvel/VovudEro/PicKitUtil/StyleProvider.h>

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include <gtest/gtest.h>

#include <vector>

namespace VovudEro = Korvel::VovudEro;

namespace
{
TEST(PicKitUtilColour, ChannelsRoundTripInStorageOrder)
{
    // The first colour has four different channel values, so any two swapped channels show up; the
    // others cover the ends of the range and full transparency.
    const std::vector<QColor> colours{QColor(10, 20, 30, 40), QColor(255, 0, 128), QColor(0, 0, 0, 0),
                                      QColor(255, 255, 255, 255)};
    for (const QColor& colour : colours)
    {
        const Korvel::Proc::Color stored = VovudEro::Color::fromQColor(colour);
        EXPECT_EQ(stored.red(), colour.red());
        EXPECT_EQ(stored.green(), colour.green());
        EXPECT_EQ(stored.blue(), colour.blue());
        EXPECT_EQ(stored.alpha(), colour.alpha());
        // QColor equality also compares the colour model, so the way back has to give an RGB
        // colour and not merely the same channels.
        EXPECT_EQ(VovudEro::Color::toQColor(stored), colour) << colour.name(QColor::HexArgb).toStdString();
    }
    // Pins the argument order of the stored colour's constructor, and below it that leaving out
    // alpha means opaque.
    EXPECT_EQ(VovudEro::Color::fromQColor(QColor(10, 20, 30, 40)), Korvel::Proc::Color(10, 20, 30, 40));
    EXPECT_EQ(VovudEro::Color::toQColor(Korvel::Proc::Color(1, 2, 3)).alpha(), 255);
}

TEST(PicKitUtilPenStyle, StylesGiveTheirQtStylesAndDashPatterns)
{
    struct Case
    {
        VovudEro::StyleType style;
        Qt::PenStyle qtStyle;
        QVector<double> pattern;
    };
    // Dash patterns count in pen widths: with a pen 5 wide, {2.2, 2} is a dash of 11 and a gap of
    // 10. Values outside 0 to 4, on either side, fall back to a solid line with an empty pattern.
    const std::vector<Case> cases{
        {0, Qt::SolidLine, {}},
        {1, Qt::DashLine, {2.2, 2}},
        {2, Qt::DotLine, {0.1, 2}},
        {3, Qt::DashDotLine, {2.2, 2, 0.1, 2}},
        {4, Qt::DashDotDotLine, {2.2, 2, 0.1, 2, 0.1, 2}},
        {5, Qt::SolidLine, {}},
        {100, Qt::SolidLine, {}},
        {-1, Qt::SolidLine, {}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(VovudEro::ConvertPenStyleToQt(c.style), c.qtStyle) << c.style;
        EXPECT_EQ(VovudEro::ConvertPenStyleToPattern(c.style), c.pattern) << c.style;
    }
}

TEST(PicKitUtilPenStyle, OutlineSizeIsAFractionOfTheLineWidth)
{
    struct Case
    {
        double fraction;
        std::int32_t thickness;
        double expected;
    };
    // The cut-off lies just under 0.00001: 0.000009 of 5 gives 0, while 0.00001 of 5 still gives
    // 0.00005. Fractions above 1 are not clamped, so 1.5 of 8 is 12.
    const std::vector<Case> cases{
        {0, 5, 0}, {0.000009, 5, 0}, {0.00001, 5, 0.00005}, {0.1, 5, 0.5}, {0.5, 0, 0}, {1.5, 8, 12},
    };
    for (const Case& c : cases)
    {
        Korvel::PhotoCore::LineInfoDetails::RenderingType line;
        line.outlineThickness = c.fraction;
        line.thickness = c.thickness;
        EXPECT_DOUBLE_EQ(VovudEro::OutlineSize(line), c.expected) << c.fraction << " of " << c.thickness;
    }
}

TEST(PicKitUtilStyleProvider, TheSixteenOptionsHaveTheirValuesAndOtherNamesNone)
{
    using P = VovudEro::StyleProvider;
    const std::vector<std::pair<std::string, QVariant>> options{
        {P::TextSpacer, 26},
        {P::TextBottomMargin, 8},
        {P::FileInfoGridColorLine, QString("#4E5463")},
        {P::FillSlider, false},
        {P::SceneBackgroundColor, QString("#17191F")},
        {P::ResizePresetWidgetSpacing, 11},
        {P::ResizePresetWidgetBottomSpacing, 11},
        {P::HandModeHotkey, 32},
        {P::HandModeHotkeyName, QString("Space")},
        {P::MaxVisibleFontsItems, 14},
        {P::CopyPasteShadowSpacing, 21},
        {P::CopyPasteShadowLeftSpacer, 0},
        {P::CopyPasteSpacing, 7},
        {P::CopyPasteOutlinePolicyAbsolute, true},
        {P::ApplyResetSpacer, 9},
        {P::ToolsSelectorButtonHeight, 66},
    };
    for (const auto& [name, value] : options)
    {
        const QVariant option = P::Option(name);
        // The type is compared on its own because QVariant equality can convert between numeric
        // types: an option held as the integer 1 could otherwise pass for true.
        EXPECT_EQ(option.userType(), value.userType()) << name;
        EXPECT_EQ(option, value) << name;
    }
    // Ties the stored text and number to what they mean in Qt: #17191F parses to 23, 25, 31, and
    // 32 is the code of the space key.
    EXPECT_EQ(QColor(P::Option(P::SceneBackgroundColor).toString()), QColor(23, 25, 31));
    EXPECT_EQ(P::Option(P::HandModeHotkey).toInt(), Qt::Key_Space);

    EXPECT_EQ(P::WidthLeftContainer, "WightLeftContainer");
    EXPECT_EQ(P::WidthRightContainer, "WightRightContainer");
    // An unknown name gives an invalid QVariant rather than a default or an exception. That holds
    // for the empty name, for names differing in case or by a trailing blank, and for constants
    // that exist but have no value.
    for (const std::string& missing : {P::WidthLeftContainer, P::WidthRightContainer, P::MenuOrientation, P::MenuOffset,
                                       P::ToolsSelectorMaxCenterElements, P::ToolsSelectorReservedSpace,
                                       std::string(), std::string("fillslider"), std::string("TextSpacer ")})
        EXPECT_FALSE(P::Option(missing).isValid()) << missing;
}

// A scene item that frames itself with the selection border, as the scene groups do, and
// records the painter's state around the call.
class FramedItem : public QGraphicsItem
{
public:
    explicit FramedItem(const QRectF& rect) : m_rect(rect) {}
    // No margin is added for the pen's width, so the border has to stay inside the rectangle it is
    // given.
    QRectF boundingRect() const override { return m_rect; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        // A brush left set by the item's own fill must not fill the border's inside.
        painter->setBrush(QColor(0, 200, 0));
        // A pen and hint unlike those a smooth dashed border needs, so that a setting left behind
        // by the call differs from the one noted before it.
        painter->setPen(QPen(Qt::blue, 3));
        painter->setRenderHint(QPainter::Antialiasing, false);
        penBefore = painter->pen();
        brushBefore = painter->brush();
        hintsBefore = painter->renderHints();
        transformBefore = painter->transform();
        VovudEro::BorderUtils::PaintBorder(painter, m_rect);
        stateKept = painter->pen() == penBefore && painter->brush() == brushBefore &&
                    painter->renderHints() == hintsBefore && painter->transform() == transformBefore;
        ++paints;
    }

    QPen penBefore;
    QBrush brushBefore;
    QPainter::RenderHints hintsBefore;
    QTransform transformBefore;
    // Tells about the latest paint only. It starts false, so an item that was never painted cannot
    // pass as having kept its state.
    bool stateKept = false;
    int paints = 0;

private:
    QRectF m_rect;
};

enum class Tone
{
    Light,
    Dark,
    Background,
    Mixed
};

// Sorts a pixel with some tolerance for blending. The dark test wants nearly equal channels as
// well as low red: the item's green brush (0, 200, 0) has red 0 but comes out as Mixed, so a
// wrongly filled inside is not taken for the dark stroke.
Tone ToneOf(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (r > 190 && g > 190 && b > 190)
        return Tone::Light;
    // The outer row of the dark stroke, where a quarter of the light one blends in.
    if (r < 80 && std::abs(r - g) < 8 && std::abs(g - b) < 8)
        return Tone::Dark;
    if (r > 230 && g < 30 && b > 230)
        return Tone::Background;
    return Tone::Mixed;
}

struct DashRun
{
    int start;
    int length;
    // The middle of the covered columns: a run from 10 with length 8 covers 10 to 17 and has its
    // centre at 13.5.
    double Centre() const { return start + (length - 1) / 2.0; }
};

// The runs of one tone along a row, between two columns; runs cut by the ends are left out.
std::vector<DashRun> RunsOf(const QImage& image, int row, int from, int to, Tone tone)
{
    std::vector<DashRun> runs;
    // -1 means that no run is open.
    int start = -1;
    for (int x = from; x < to; ++x)
    {
        const bool inside = ToneOf(image.pixel(x, row)) == tone;
        if (inside && start < 0)
            start = x;
        if (!inside && start >= 0)
        {
            // A run open at the first column may have begun further left, so its length is
            // unknown. One still open when the loop ends is not pushed either.
            if (start > from)
                runs.push_back({start, x - start});
            start = -1;
        }
    }
    return runs;
}

TEST(PicKitUtilBorder, LightDashesLieCentredOnDarkOnesInsideTheRectangleAtEveryZoom)
{
    for (const int zoom : {1, 2})
    {
        SCOPED_TRACE(zoom);
        QGraphicsScene scene(0, 0, 300, 200);
        scene.setBackgroundBrush(QColor(255, 0, 255));
        // The scene takes ownership in addItem; the pointer stays valid for the checks because the
        // scene lives to the end of the loop body.
        auto* item = new FramedItem(QRectF(0, 0, 200, 100));
        item->setPos(20, 20);
        scene.addItem(item);
        QGraphicsView view(&scene);
        // With no frame, no scroll bars and top left alignment, scene point (x, y) falls on
        // viewport pixel (x * zoom, y * zoom). The rows and columns below are computed from that.
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.setTransform(QTransform::fromScale(zoom, zoom));
        view.resize(300 * zoom, 200 * zoom);
        view.show();
        // Grabbing renders the viewport at once, so the item is painted here without waiting for
        // the window to be exposed.
        const QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_GT(item->paints, 0);
        EXPECT_TRUE(item->stateKept) << "the painter's pen, brush, hints or transform changed";

        // The item's top edge in device pixels; the dark stroke is 3 device pixels wide just
        // inside it, the light one 1.5 wide along its middle.
        const int top = 20 * zoom;
        const int left = 20 * zoom, right = 220 * zoom;
        // Twenty pixels are left off at both ends to keep the vertical sides and the corner dashes
        // out of the measurement.
        const int from = left + 20, to = right - 20;
        for (int x = from; x < to; ++x)
        {
            ASSERT_EQ(ToneOf(image.pixel(x, top - 1)), Tone::Background) << "nothing outside, column " << x;
            ASSERT_EQ(ToneOf(image.pixel(x, top + 4)), Tone::Background) << "nothing filled inside, column " << x;
        }

        // The light stroke reaches from 0.75 to 2.25 pixels below the edge. It covers row top + 1
        // wholly but row top only by a quarter, so light dashes are read from the middle row and
        // dark ones from the edge row.
        const std::vector<DashRun> light = RunsOf(image, top + 1, from, to, Tone::Light);
        const std::vector<DashRun> dark = RunsOf(image, top, from, to, Tone::Dark);
        const std::vector<DashRun> gaps = RunsOf(image, top + 1, from, to, Tone::Background);
        // At zoom 1 the 160 columns measured hold ten whole periods of 15 pixels; zoom 2 gives 360
        // columns.
        ASSERT_GE(light.size(), 10u);
        ASSERT_GE(gaps.size(), 10u) << "the gaps show what lies below";
        // The period is the same at both zooms; a border scaling with the view would give 30 at
        // zoom 2.
        for (std::size_t i = 0; i + 1 < light.size(); ++i)
            EXPECT_EQ(light[i + 1].start - light[i].start, 15) << "dash and gap of 7.5 device pixels each";
        for (const DashRun& dash : light)
        {
            // 7.5 pixels plus the square caps: 8 or 9 whole pixels, the rest blended.
            EXPECT_GE(dash.length, 8);
            EXPECT_LE(dash.length, 9);
            // The dark run has to contain the whole light one, not just overlap it.
            const auto under = std::find_if(dark.begin(), dark.end(), [&](const DashRun& run) {
                return run.start <= dash.start && run.start + run.length >= dash.start + dash.length;
            });
            ASSERT_NE(under, dark.end()) << "no dark dash under the light one at " << dash.start;
            EXPECT_NEAR(under->Centre(), dash.Centre(), 1.0);
            // Square caps add half a pen width at each end: the light dash covers 7.5 + 1.5 = 9
            // pixels, the dark one 7.5 + 3 = 10.5, so dark shows at both ends.
            EXPECT_GT(under->length, dash.length);
        }
    }
}

// The border as the painter strokes it with its dashed pens: the looks the kept strokes must
// reproduce pixel for pixel.
void PaintBorderWithPens(QPainter& painter, const QRectF& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // For an evenly scaled or turned painter this is the zoom, so dividing by it keeps the strokes
    // at a fixed width in device pixels: 1.5 at zoom 2 becomes 0.75 scene units.
    const double scale = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter.transform());
    const double width = VovudEro::BorderUtils::Thickness / scale;
    // Inset by the width; a side gone negative collapses onto the centre line.
    double x = rect.x() + width, y = rect.y() + width;
    double w = rect.width() - 2 * width, h = rect.height() - 2 * width;
    // For the frame 2 wide at zoom 1, w is 2 - 3 = -1, so x goes from 1.5 to 1 with width 0, the
    // middle of the frame.
    if (w < 0)
        x += w / 2, w = 0;
    if (h < 0)
        y += h / 2, h = 0;
    const QRectF border(x, y, w, h);
    painter.setBrush(Qt::NoBrush);
    // The dark stroke goes first so that the light one lies on top. Its pen is twice as wide and
    // its pattern half as long, 2.5 * 3 = 5 * 1.5 = 7.5, which keeps both strokes in step around
    // the frame.
    for (const auto& [colour, penWidth, dash] : {std::make_tuple(VovudEro::BorderUtils::OutlineColor, 2 * width, 2.5),
                                                  std::make_tuple(VovudEro::BorderUtils::Color, width, 5.0)})
    {
        QPen pen(QBrush(colour), penWidth, Qt::CustomDashLine, Qt::SquareCap, Qt::BevelJoin);
        pen.setDashPattern({dash, dash});
        painter.setPen(pen);
        painter.drawRects(&border, 1);
    }
    painter.restore();
}

// Each call starts from a fresh image with the same opaque fill, so two results differ only by how
// the border was painted.
QImage Painted(const QTransform& transform, const QRectF& rect, bool withPens)
{
    QImage image(240, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(40, 120, 90));
    QPainter painter(&image);
    painter.setTransform(transform);
    if (withPens)
        PaintBorderWithPens(painter, rect);
    else
        VovudEro::BorderUtils::PaintBorder(&painter, rect);
    return image;
}

// Frames turned, zoomed and moved by fractions, thin ones collapsing onto their centre line: the
// first paint of a border, the one that keeps its strokes and those that reuse them give every
// pixel as the dashed pens paint it.
TEST(PicKitUtilBorder, KeptStrokesPaintWhatTheDashedPensPaint)
{
    struct Case
    {
        double angle;
        double zoom;
        QPointF shift;
        QRectF rect;
    };
    const std::vector<Case> cases{
        {0, 1, {10, 10}, {0, 0, 200, 150}},
        {0, 1, {10.5, 10.25}, {-0.5, 3.25, 150.75, 99.5}},
        {17.5, 1, {60, 20}, {0, 0, 140, 90}},
        {-33, 1.7, {40, 120}, {-20, -10, 70, 40}},
        {90, 0.5, {200, 10}, {0, 0, 300, 200}},
        {212.25, 2.5, {160, 200}, {0, 0, 50, 30}},
        {45, 1, {120, 40}, {0, 0, 2, 80}},
        {0, 3, {20, 20}, {0, 0, 40, 0.5}},
    };
    // The second round returns to each frame after all the others were painted, when strokes kept
    // for it may have been reused or replaced.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases)
        {
            QTransform transform;
            // QTransform applies the last call first: a point is scaled, then turned, then
            // shifted.
            transform.translate(c.shift.x(), c.shift.y());
            transform.rotate(c.angle);
            transform.scale(c.zoom, c.zoom);
            const QImage expected = Painted(transform, c.rect, true);
            ASSERT_NE(expected, Painted(QTransform(), {}, true)) << "the case paints something";
            for (int paint = 0; paint < 3; ++paint)
                EXPECT_EQ(Painted(transform, c.rect, false), expected)
                    << "round " << round << ", paint " << paint << ", angle " << c.angle << ", zoom " << c.zoom
                    << ", width " << c.rect.width();
        }
    // A frame turned half a degree a step, as a rotate handle turns it: the strokes kept at the
    // first steps serve the next ones.
    for (int step = 0; step < 12; ++step)
    {
        // The frame turns about its own middle at the image centre. Its corners lie about 117
        // pixels out, so it stays inside the 240-pixel image at any angle.
        QTransform transform;
        transform.translate(120, 120);
        transform.rotate(10 + 0.5 * step);
        const QRectF frame(-100, -60, 200, 120);
        EXPECT_EQ(Painted(transform, frame, false), Painted(transform, frame, true)) << "step " << step;
    }
    // The same size elsewhere, and the same rectangle at another zoom, are other borders.
    for (const QRectF& rect : {QRectF(5, 5, 200, 150), QRectF(0, 0, 200, 150)})
        for (const double zoom : {1.0, 0.8})
        {
            // Strokes kept under the size alone, or under the rectangle without the zoom, would be
            // reused wrongly here: at zoom 0.8 the pen is 1.5 / 0.8 = 1.875 units wide instead of
            // 1.5.
            const QTransform transform = QTransform::fromTranslate(10, 10).scale(zoom, zoom);
            const QImage expected = Painted(transform, rect, true);
            for (int paint = 0; paint < 2; ++paint)
                EXPECT_EQ(Painted(transform, rect, false), expected) << zoom << ", paint " << paint;
        }
}
}
