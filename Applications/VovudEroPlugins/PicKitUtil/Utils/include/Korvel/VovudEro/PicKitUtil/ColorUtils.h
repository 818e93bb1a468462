#pragma once

#include <Korvel/Proc/Color.h>

#include <QColor>

// Colours between the photo core's stored settings and Qt painting.
namespace Korvel::VovudEro::Color
{
// The four 8-bit channels of the colour, red, green, blue, alpha.
Proc::Color fromQColor(const QColor& color);
QColor toQColor(const Proc::Color& color);
}
