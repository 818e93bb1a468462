/*
 * Converts between Qt and standard types. Text passes as UTF-8, byte buffers are copied, and
 * colours are written with alpha last.
 */
#include "Korvel/Util/Conversions.h"

#include <QCryptographicHash>

#include <chrono>

namespace Korvel::Util
{
std::string QStringToUtf8(const QString& text)
{
    return text.toStdString();
}

QString Utf8ToQString(const std::string& text)
{
    return QString::fromStdString(text);
}

std::vector<std::uint8_t> QByteArrayToVectorByte(const QByteArray& bytes)
{
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

QByteArray VectorByteToQByteArray(const std::vector<std::uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
}

// Gives #RRGGBBAA in upper case: red 255, green 128, blue 0, alpha 64 becomes #FF800040.
// QColor::name puts alpha first, so the two forms must not be mixed.
QString QColorRGBAToQString(const QColor& color)
{
    return QStringLiteral("#%1%2%3%4")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .arg(color.alpha(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QColor QColorRGBAFromQString(const QString& text)
{
    // Nine characters carry alpha, seven mean an opaque colour; anything else gives an invalid
    // QColor.
    if (!text.startsWith(QLatin1Char('#')) || (text.size() != 9 && text.size() != 7))
        return QColor();
    bool ok = false;
    const uint value = text.midRef(1).toUInt(&ok, 16);
    if (!ok)
        return QColor();
    if (text.size() == 7)
        return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    return QColor((value >> 24) & 0xFF, (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

std::string SHA1(const std::string& bytes)
{
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha1);
    return digest.toHex().toStdString();
}

QTime AvTimeToQTime(const Korvel::avTime& time)
{
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    const qint64 day = 24LL * 60 * 60 * 1000;
    // The remainder is negative for times before the epoch, hence the added day: -1000 ms becomes
    // 86399000, which is 23:59:59. The second remainder brings other values back below one day. No
    // time zone is applied.
    const qint64 ofDay = ((milliseconds % day) + day) % day;
    return QTime(0, 0).addMSecs(static_cast<int>(ofDay));
}
}
