/*
 * Creates validators for file names and e-mail addresses, owned by the given parent.
 */
#include "Korvel/Util/Validators.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace Korvel::Util
{
QValidator* GetFilenameValidator(QObject* parent)
{
    static const QRegularExpression pattern(QStringLiteral("[^/\\\\:*?\"<>|\\x00-\\x1F\\x7F]*"));
    return new QRegularExpressionValidator(pattern, parent);
}

QValidator* GetEmailValidator(QObject* parent)
{
    static const QRegularExpression pattern(
        QStringLiteral("[A-Za-z0-9._%+\\-]+@[A-Za-z0-9\\-]+(\\.[A-Za-z0-9\\-]+)*\\.[A-Za-z]{2,}"));
    return new QRegularExpressionValidator(pattern, parent);
}
}
