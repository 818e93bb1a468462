#pragma once

#include <QColor>
#include <QString>

namespace Korvel::Util
{
// "#rrggbbaa" with lowercase hexadecimal digits.
QString QColorRGBAToQString(const QColor& color);

// Reads a colour by the length of the text (its first character is not looked at):
//   4 "#rgb" and 5 "#rgba": one digit per channel, taken as 0..15 (not doubled);
//   7 "#rrggbb" and 9 "#rrggbbaa": two digits per channel;
// missing alpha is 255 and a group that is not hexadecimal gives 0. Any other text goes to
// QColor::setNamedColor, so an empty text gives an invalid colour.
QColor QColorRGBAFromQString(const QString& text);
}
