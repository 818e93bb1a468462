#pragma once

#include <string>

namespace Korvel::Rv::ProjectStreams
{
struct PipRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PipRect& a, const PipRect& b)
    {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

// Where the recorder drew the picture-in-picture of size pipWidth x pipHeight on a main frame of
// frameWidth x frameHeight: its smaller side is `scale` of the frame's smaller side; position
// 0 top right, 1 bottom right, 2 bottom left, 3 top left, 4 top centre, 5 bottom centre,
// 6 centre, anything else the top-left corner; an odd x or y is moved one pixel right or down.
PipRect CalculatePipRect(int frameWidth, int frameHeight, int pipWidth, int pipHeight, double scale, int position);

// The position number of a described corner ("TopRight", "BottomRight", "BottomLeft", "TopLeft");
// any other text is the recorder's default, bottom right.
int PipPositionOf(const std::string& name);
}
