#include "Common/Helpers.h"

#include <regex>

namespace Korvel::Rv
{
namespace
{
const std::regex CONTROL_SYMBOLS(R"([.^$|()\[\]{}*+?\\])", std::regex::ECMAScript);
const std::string REPLACE_STRING = "\\$&";
}

QString msecsToString(int msecs, bool forceHours, bool withMilliseconds)
{
    const int minutes = msecs / 60000 - (msecs / 3600000) * 60;
    const int seconds = msecs / 1000 - (msecs / 60000) * 60;
    QString text = QStringLiteral("%1:%2").arg(minutes, 2, 10, QChar('0')).arg(seconds, 2, 10, QChar('0'));
    if (msecs >= 3600000 || msecs <= -3600000 || forceHours)
        text = QStringLiteral("%1:").arg(msecs / 3600000, 2, 10, QChar('0')) + text;
    if (withMilliseconds)
        text += QStringLiteral(".%1").arg(msecs % 1000, 3, 10, QChar('0'));
    return text;
}

std::string EscapeString(const std::string& text)
{
    return std::regex_replace(text, CONTROL_SYMBOLS, REPLACE_STRING);
}

QString GetFileExtesionByFormatString(const QString& formatString)
{
    return formatString.split(QStringLiteral(" "), Qt::KeepEmptyParts, Qt::CaseSensitive).first().toLower();
}
}
