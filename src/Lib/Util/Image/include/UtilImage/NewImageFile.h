#pragma once

#include <QImage>
#include <QString>

#include <stdexcept>

namespace Korvel::Rv::ImageFiles
{
// Why an image could not be saved; what() reads well in a log and in a message to the user.
class NewImageFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Characters a file name cannot hold on this system ("/" and NUL) and control characters are
// dropped, so that a name made from translated texts always stays inside its folder.
QString ToSafeFileName(const QString& name);

// Saves the image as a new file in `folder`: "<baseName>.<extension>", or, when that name is
// taken, "<baseName> 2.<extension>", "<baseName> 3.<extension>" and so on. Each name is created
// exclusively (O_EXCL) and the next number is tried only when the name exists already, so an
// existing file is never overwritten, also when another process creates one at the same moment.
// The encoder is chosen by the extension; `quality` -1 is its default.
// Returns the path of the complete, closed file. Throws NewImageFileError when the image cannot
// be encoded or no file can be created, written or closed (a partly written file is removed).
QString WriteImageAsNewFile(const QImage& image, const QString& folder, const QString& baseName,
                            const QString& extension, int quality);

// WriteImageAsNewFile that logs a failure as a warning and returns an empty string for it.
QString SaveImageAsNewFile(const QImage& image, const QString& folder, const QString& baseName,
                           const QString& extension, int quality);
}
