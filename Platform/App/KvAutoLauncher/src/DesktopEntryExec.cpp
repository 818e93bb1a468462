#include "Korvel/Util/DesktopEntryExec.h"

namespace Korvel::Util::DesktopEntryExec
{
namespace
{
// Characters that make an argument need quotes.
const QString RESERVED = QStringLiteral(" \t\n\r\"'\\><~|&;$*?#()`");
// Characters that are escaped with a backslash inside quotes.
const QString ESCAPED_IN_QUOTES = QStringLiteral("\"`$\\");

QString QuoteArgument(const QString& argument, bool always)
{
    bool needsQuotes = always || argument.isEmpty();
    for (const QChar ch : argument)
        needsQuotes = needsQuotes || RESERVED.contains(ch);

    QString quoted;
    if (!needsQuotes)
        quoted = argument;
    else
    {
        quoted += QLatin1Char('"');
        for (const QChar ch : argument)
        {
            if (ESCAPED_IN_QUOTES.contains(ch))
                quoted += QLatin1Char('\\');
            quoted += ch;
        }
        quoted += QLatin1Char('"');
    }
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return quoted;
}

// The escapes of a desktop-entry string value.
QString EscapeString(const QString& text)
{
    QString escaped;
    for (const QChar ch : text)
    {
        if (ch == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (ch == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (ch == QLatin1Char('\t'))
            escaped += QStringLiteral("\\t");
        else if (ch == QLatin1Char('\r'))
            escaped += QStringLiteral("\\r");
        else
            escaped += ch;
    }
    return escaped;
}

QString UnescapeString(const QString& value)
{
    QString text;
    for (int i = 0; i < value.size(); ++i)
    {
        const QChar ch = value[i];
        if (ch != QLatin1Char('\\') || i + 1 == value.size())
        {
            text += ch;
            continue;
        }
        const QChar next = value[++i];
        if (next == QLatin1Char('s'))
            text += QLatin1Char(' ');
        else if (next == QLatin1Char('n'))
            text += QLatin1Char('\n');
        else if (next == QLatin1Char('t'))
            text += QLatin1Char('\t');
        else if (next == QLatin1Char('r'))
            text += QLatin1Char('\r');
        else if (next == QLatin1Char('\\'))
            text += QLatin1Char('\\');
        else
        {
            text += ch;
            text += next;
        }
    }
    return text;
}
}

QString Compose(const QString& program, const QStringList& arguments)
{
    QStringList parts{QuoteArgument(program, true)};
    for (const QString& argument : arguments)
        parts << QuoteArgument(argument, false);
    return EscapeString(parts.join(QLatin1Char(' ')));
}

QStringList Split(const QString& value)
{
    const QString text = UnescapeString(value);
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i)
    {
        const QChar ch = text[i];
        if (quoted)
        {
            if (ch == QLatin1Char('\\') && i + 1 < text.size() && ESCAPED_IN_QUOTES.contains(text[i + 1]))
                current += text[++i];
            else if (ch == QLatin1Char('"'))
                quoted = false;
            else
                current += ch;
        }
        else if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('\n'))
        {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        }
        else if (ch == QLatin1Char('"'))
        {
            quoted = true;
            inArgument = true;
        }
        else
        {
            current += ch;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments << current;
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return arguments;
}
}
