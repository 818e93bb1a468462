#pragma once

// The font the text tests measure and draw with: DejaVu Sans from the Debian package
// fonts-dejavu-core, registered from its file so that the sizes and pixels the tests expect do not
// depend on which fonts the system or the plug-in brings.

#include <QFontDatabase>
#include <QString>

namespace PinnedFont
{
inline const QString FAMILY = QStringLiteral("DejaVu Sans");
inline const QString FILE = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// The application font id, negative when the file cannot be read.
inline int Register()
{
    return QFontDatabase::addApplicationFont(FILE);
}
}
