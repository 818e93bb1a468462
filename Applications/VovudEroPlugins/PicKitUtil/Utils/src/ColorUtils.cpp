/*
 * Converts colours between QColor and Proc::Color, channel by channel in the order red, green,
 * blue, alpha.
 */
#include <Korvel/VovudEro/PicKitUtil/ColorUtils.h>

#include <cstdint>

namespace Korvel::VovudEro::Color
{
Proc::Color fromQColor(const QColor& color)
{
    // QColor reports its channels as 0 to 255, so the casts lose nothing.
    return Proc::Color(static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                       static_cast<std::uint8_t>(color.blue()), static_cast<std::uint8_t>(color.alpha()));
}

QColor toQColor(const Proc::Color& color)
{
    QColor result;
    result.setRgb(color.red(), color.green(), color.blue(), color.alpha());
    return result;
}
}
