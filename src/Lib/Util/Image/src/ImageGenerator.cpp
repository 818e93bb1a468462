/*
 * Paints a soft disc straight into pixel bytes, and wraps the same routine for a QImage by handing
 * it the image's own memory. Blue, green, red, alpha is how a 32-bit ARGB pixel lies in memory on
 * a little-endian machine.
 */
#include "UtilImage/ImageGenerator.h"

#include <algorithm>
#include <cmath>

namespace Korvel::Util::ImageGenerator
{
void FillCircleWithAlphaGradientCubic(unsigned char* buffer, int width, int height, const unsigned char* color)
{
    if (width <= 0 || height <= 0)
        return;

    const double centre = width * 0.5;
    const double colourAlpha = color[3];
    for (int x = 0; x < width; ++x)
    {
        const double dx = (x - centre) / centre;
        for (int y = 0; y < height; ++y)
        {
            const double dy = (y - centre) / centre;
            // The clamp keeps the opacity from going negative in the corners, where r reaches
            // about 1.41.
            const double r = std::min(1.0, std::sqrt(dx * dx + dy * dy));
            // k already contains the colour's alpha, so multiplying by it premultiplies the
            // channels. At r = 0.5 with alpha 255 it is 0.875, and a channel of 255 becomes 223.
            const double k = (1.0 - r * r * r) * colourAlpha / 255.0;

            unsigned char* pixel = buffer + (static_cast<std::size_t>(y) * width + x) * 4;
            pixel[0] = static_cast<unsigned char>(color[0] * k);
            pixel[1] = static_cast<unsigned char>(color[1] * k);
            pixel[2] = static_cast<unsigned char>(color[2] * k);
            pixel[3] = static_cast<unsigned char>(k * 255.0);
        }
    }
}

QImage CreateCircleWithAlphaGradientCubic(const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // An empty size or a failed allocation gives a null image, which is returned unfilled.
    if (image.isNull())
        return image;

    const unsigned char bgra[4] = {static_cast<unsigned char>(color.blue()), static_cast<unsigned char>(color.green()),
                                   static_cast<unsigned char>(color.red()), static_cast<unsigned char>(color.alpha())};
    // Rows of a 32-bit image are never padded, so the pixel bytes form one width * 4 layout.
    FillCircleWithAlphaGradientCubic(image.bits(), image.width(), image.height(), bgra);
    return image;
}
}
