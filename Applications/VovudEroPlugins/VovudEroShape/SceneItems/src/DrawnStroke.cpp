#include <Korvel/VovudEro/VovudEroShape/DrawnStroke.h>

#include <algorithm>

namespace Korvel::VovudEro::VovudEroShape
{
int DrawnThickness(const PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase& line)
{
    return std::max(1, static_cast<int>(line.thickness));
}

double DrawnOutlineSize(const PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase& line)
{
    return line.outlineThickness < 0.00001 ? 0 : line.outlineThickness * DrawnThickness(line);
}
}
