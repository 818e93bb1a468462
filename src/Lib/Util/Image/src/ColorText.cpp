/*
 * Turns colours into hexadecimal text and back. Reading lets the text's length decide the digits
 * per channel and whether alpha is present, then converts each group by itself, so a bad group
 * zeroes only its own channel. Writing gives the nine-character form, which reads back to the same
 * 8-bit channels.
 */
#include "UtilImage/ColorText.h"

namespace Korvel::Util
{
namespace
{
int HexDigitValue(QChar character)
{
    const ushort code = character.unicode();
    if (code >= '0' && code <= '9')
        return code - '0';
    if (code >= 'a' && code <= 'f')
        return code - 'a' + 10;
    if (code >= 'A' && code <= 'F')
        return code - 'A' + 10;
    return -1;
}

// The value of `count` hexadecimal digits from `position`, or 0 when one of them is not a digit.
int ReadHexGroup(const QString& text, int position, int count)
{
    int value = 0;
    for (int index = position; index < position + count; ++index)
    {
        const int digit = HexDigitValue(text.at(index));
        if (digit < 0)
            return 0;
        // "80" gives 8 after the first digit and 8 * 16 + 0 = 128 after the second.
        value = value * 16 + digit;
    }
    return value;
}

// The text must hold every group in full, because `at` needs a valid index. With two digits per
// channel the groups start at 1, 3, 5 and 7.
QColor ReadGroups(const QString& text, int digitsPerChannel, bool withAlpha)
{
    const int red = ReadHexGroup(text, 1, digitsPerChannel);
    const int green = ReadHexGroup(text, 1 + digitsPerChannel, digitsPerChannel);
    const int blue = ReadHexGroup(text, 1 + 2 * digitsPerChannel, digitsPerChannel);
    const int alpha = withAlpha ? ReadHexGroup(text, 1 + 3 * digitsPerChannel, digitsPerChannel) : 255;
    return QColor(red, green, blue, alpha);
}

QString TwoDigits(int value)
{
    // Without the padding 10 would give "a" instead of "0a", and the shorter text would be read by
    // another rule.
    return QString::number(value, 16).rightJustified(2, QLatin1Char('0'));
}
}

QString QColorRGBAToQString(const QColor& color)
{
    return QStringLiteral("#") + TwoDigits(color.red()) + TwoDigits(color.green()) + TwoDigits(color.blue())
           + TwoDigits(color.alpha());
}

QColor QColorRGBAFromQString(const QString& text)
{
    switch (text.size())
    {
    case 4:
        return ReadGroups(text, 1, false);
    case 5:
        return ReadGroups(text, 1, true);
    case 7:
        return ReadGroups(text, 2, false);
    case 9:
        return ReadGroups(text, 2, true);
    default:
    {
        QColor color;
        color.setNamedColor(text);
        return color;
    }
    }
}
}
