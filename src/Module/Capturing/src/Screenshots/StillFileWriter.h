#pragma once

#include <QImage>
#include <QString>

namespace Korvel::Rv::Module::Capturing
{
// Characters a file name cannot hold on this system ("/" and NUL) and control characters are
// dropped, so that a name made from translated texts always stays inside its folder.
QString ToSafeFileName(const QString& name);

// Saves the image as a new file in `folder`: "<baseName>.<extension>", or, when that exists,
// "<baseName> 2.<extension>", "<baseName> 3.<extension>" and so on. Each file is created
// exclusively, so an existing file is never overwritten, also when another process creates
// one at the same moment. The encoder is chosen by the extension; `quality` -1 is its default.
// Returns the path of the complete, closed file; an empty string when nothing could be
// written (a partly written file is removed).
QString SaveImageAsNewFile(const QImage& image, const QString& folder, const QString& baseName,
                           const QString& extension, int quality);
}
