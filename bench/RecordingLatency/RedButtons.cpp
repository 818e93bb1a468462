/*
 * Finds button-sized red patches in a screenshot by flood fill and returns their centres, largest
 * patch first. Pixels count only inside one rectangle and outside another, so red within the
 * excluded area is not taken for a button.
 */
#include "RedButtons.h"

#include "Lumetra/Testing/ScreenPixels.h"

#include <algorithm>

namespace Latency
{
namespace
{
constexpr QRgb BUTTON_RED = 0xe5484d;
constexpr int TOLERANCE = 40;
constexpr int SMALLEST = 4;
constexpr int LARGEST = 48;
}

std::vector<QPoint> RedButtonCentres(const QImage& shot, const QRect& within, const QRect& outside)
{
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    // Clipping keeps the scan inside the image; an empty intersection makes both loops run zero
    // times.
    const QRect area = within.intersected(image.rect());
    // One flag per pixel, row by row: in an image 1920 wide, (3, 2) is entry 2 * 1920 + 3 = 3843.
    std::vector<char> seen(static_cast<std::size_t>(image.width()) * image.height(), 0);
    auto isRed = [&](int x, int y) {
        return area.contains(x, y) && !outside.contains(x, y)
               && Lumetra::Testing::NearColour(image.pixel(x, y), BUTTON_RED, TOLERANCE);
    };
    std::vector<std::pair<int, QPoint>> patches;
    std::vector<QPoint> stack;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
        {
            if (seen[y * image.width() + x] || !isRed(x, y))
                continue;
            QRect box(x, y, 1, 1);
            int size = 0;
            stack.assign(1, QPoint(x, y));
            seen[y * image.width() + x] = 1;
            while (!stack.empty())
            {
                const QPoint at = stack.back();
                stack.pop_back();
                ++size;
                box = box.united(QRect(at, at));
                // The bounds test must precede the flag lookup, because a neighbour of an edge
                // pixel can lie outside the image. Marking a pixel as it is pushed keeps it from
                // being counted twice.
                for (const QPoint next : {at + QPoint(1, 0), at - QPoint(1, 0), at + QPoint(0, 1), at - QPoint(0, 1)})
                    if (image.rect().contains(next) && !seen[next.y() * image.width() + next.x()]
                        && isRed(next.x(), next.y()))
                    {
                        seen[next.y() * image.width() + next.x()] = 1;
                        stack.push_back(next);
                    }
            }
            // Both sides of the bounding box must measure 4 to 48 pixels, which drops specks and
            // large red surfaces.
            if (box.width() >= SMALLEST && box.height() >= SMALLEST && box.width() <= LARGEST
                && box.height() <= LARGEST)
                patches.emplace_back(size, box.center());
        }
    // Sorted by pixel count rather than box size, so a caller taking the front gets the patch with
    // the most red.
    std::sort(patches.begin(), patches.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<QPoint> centres;
    for (const auto& patch : patches)
        centres.push_back(patch.second);
    return centres;
}
}
