/*
 * Judges and shortens names with two measures: the length limit counts UTF-16 units, the file
 * system limit counts UTF-8 bytes.
 */
#include "OutputFileName.h"

#include <QTextBoundaryFinder>

namespace Korvel::Rv::Module::Editing::UI::OutputFileName
{
bool IsUsable(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return false;
    for (const QChar c : trimmed)
        if (c != QLatin1Char('.') && !c.isSpace())
            return true;
    return false;
}

bool Fits(const QString& name, const QString& extension)
{
    return name.toUtf8().size() + extension.toUtf8().size() <= MAX_BYTES;
}

QString Limited(const QString& name, const QString& extension, int maxLength)
{
    if (name.size() <= maxLength && Fits(name, extension))
        return name;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, name);
    int kept = 0;
    // For "aaa" and 62 surrogate pairs with a limit of 100, boundaries run 3, 5, ... 99, 101, so
    // 99 units stay. If even the first character is too much, the result is empty.
    for (int next = boundaries.toNextBoundary(); next > 0; next = boundaries.toNextBoundary())
    {
        if (next > maxLength || !Fits(name.left(next), extension))
            break;
        kept = next;
    }
    return name.left(kept);
}
}
