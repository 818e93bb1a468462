#include <Korvel/VovudEro/VovudEroShape/MultipliedFill.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <functional>

using Korvel::VovudEro::VovudEroShape::FillMultiplied;

namespace
{
// Every premultiplied pixel there is: alpha y, and channels up to it from x.
QImage EveryPixel(QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            image.setPixel(x, y, qRgba(std::min(x, y), std::min(255 - x, y), std::min(x / 2, y), y));
    return image.convertToFormat(format);
}

struct Case
{
    const char* name;
    QRectF rect;
    QColor colour;
    double opacity = 1.0;
    std::function<void(QPainter&)> setUp = [](QPainter&) {};
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
};

// The case painted on a copy of the picture, by the painter itself (`ours` false) or by the fill.
QImage Filled(const QImage& picture, const Case& c, bool ours)
{
    QImage image = picture.copy();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    c.setUp(painter);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.setOpacity(c.opacity);
    if (ours)
        FillMultiplied(painter, c.rect, QBrush(c.colour));
    else
        painter.fillRect(c.rect, QBrush(c.colour));
    return image;
}
}

// A highlighter multiplied by hand gives the painter's own pixels, to the bit, for every colour
// channel value on every premultiplied pixel.
TEST(MultipliedFill, EveryOpaqueColourOnEveryPixelIsThePaintersOwn)
{
    const QImage picture = EveryPixel();
    for (int s = 0; s < 256; ++s)
    {
        const Case c{"whole picture", QRectF(0, 0, 256, 256), QColor(s, 255 - s, (s * 7) & 255)};
        ASSERT_EQ(Filled(picture, c, true), Filled(picture, c, false)) << "source value " << s;
    }
}

// Shifted, clipped, cut by the picture's edge, and the cases the painter keeps (parts of pixels,
// transparency, scaling, other pictures): the same pixels as the painter's.
TEST(MultipliedFill, EveryWayOfPaintingGivesThePaintersPixels)
{
    const QColor red(255, 0, 0);
    const Case cases[] = {
        {"whole pixels", QRectF(10, 20, 120, 90), red},
        {"shifted by whole pixels", QRectF(10, 20, 120, 90), QColor(40, 200, 90), 1.0,
         [](QPainter& p) { p.translate(3, 5); }},
        {"cut by the picture's edges", QRectF(-30, -40, 400, 100), red},
        {"clipped to a rectangle", QRectF(0, 0, 256, 256), red, 1.0,
         [](QPainter& p) { p.setClipRect(QRect(50, 60, 70, 80)); }},
        {"clipped then shifted", QRectF(0, 0, 200, 200), red, 1.0,
         [](QPainter& p) {
             p.setClipRect(QRectF(10, 10, 100, 100));
             p.translate(20, -5);
         }},
        {"clipped to parts of pixels", QRectF(0, 0, 256, 256), red, 1.0,
         [](QPainter& p) { p.setClipRect(QRectF(10.5, 10.25, 100.5, 70.75)); }},
        {"clipped to an ellipse", QRectF(0, 0, 256, 256), red, 1.0,
         [](QPainter& p) {
             QPainterPath ellipse;
             ellipse.addEllipse(QRectF(20, 20, 200, 120));
             p.setClipPath(ellipse);
         }},
        {"parts of pixels", QRectF(10.5, 20.25, 120.5, 90.75), red},
        {"shifted by parts of pixels", QRectF(10, 20, 120, 90), red, 1.0, [](QPainter& p) { p.translate(0.5, 0.25); }},
        {"scaled", QRectF(10, 20, 60, 45), red, 1.0, [](QPainter& p) { p.scale(2, 2); }},
        {"rotated", QRectF(60, 20, 60, 45), red, 1.0, [](QPainter& p) { p.rotate(10); }},
        {"half opacity", QRectF(10, 20, 120, 90), red, 0.5},
        {"translucent colour", QRectF(10, 20, 120, 90), QColor(255, 0, 0, 128)},
        {"on an opaque picture", QRectF(10, 20, 120, 90), red, 1.0, [](QPainter&) {}, QImage::Format_RGB32},
        {"empty", QRectF(10, 20, 0, 90), red},
    };
    for (const Case& c : cases)
    {
        const QImage picture = EveryPixel(c.format);
        EXPECT_EQ(Filled(picture, c, true), Filled(picture, c, false)) << c.name;
    }
}

// A picture whose pixels another image shares: the fill goes onto the picture painted on, never
// onto the other image's pixels.
TEST(MultipliedFill, APictureSharingItsPixelsKeepsTheOtherImageAsItWas)
{
    QImage picture = EveryPixel();
    const QImage before = picture.copy();
    const Case c{"shared", QRectF(10, 20, 120, 90), QColor(255, 0, 0)};
    QPainter painter(&picture);
    const QImage sharing = picture;
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    FillMultiplied(painter, c.rect, QBrush(c.colour));
    painter.end();
    EXPECT_EQ(sharing, before);
    EXPECT_EQ(picture, Filled(before, c, false));
}
