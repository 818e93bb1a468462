#pragma once

#include <QString>
#include <QStringList>

namespace Korvel::Util::DesktopEntryExec
{
// The value of an Exec key for the program and its arguments, quoted and escaped by the
// Desktop Entry rules: the program is always double-quoted, an argument only when it is empty
// or holds a reserved character; '"', '`', '$' and '\' are escaped inside quotes, '%' is
// doubled, and the value is then escaped as a desktop-entry string.
QString Compose(const QString& program, const QStringList& arguments);

// The program and arguments of an Exec value written by Compose (or any value that follows
// the same rules); field codes are left as they are.
QStringList Split(const QString& value);
}
