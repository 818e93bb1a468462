#include "Outputs/NotificationTexts.h"

#include <QCoreApplication>
#include <QKeySequence>

namespace Korvel::Rv::Module::Screenshoting
{
namespace
{
const int LONGEST_WHOLE_FOLDER = 25;
const int FOLDER_END_LENGTH = 12;
}

QString FolderText(const QString& folder)
{
    if (folder.size() <= LONGEST_WHOLE_FOLDER)
        return folder;
    return folder.left(FOLDER_END_LENGTH) + QChar(0x2026) + folder.right(FOLDER_END_LENGTH);
}

QString SavedToFolderText(const QString& folder)
{
    return QCoreApplication::translate("ScreenshotFolderNotification",
                                       "Screenshot saved to folder\n%1.\nClick to open screenshot destination folder.")
        .arg(FolderText(folder));
}

QString SavedToClipboardText()
{
    const QString paste = QKeySequence(Qt::CTRL + Qt::Key_V).toString(QKeySequence::NativeText);
    return QCoreApplication::translate("ScreenshotNotification", "Screenshot saved to Clipboard.\n(click %1 to paste)")
        .arg(paste);
}

QString NoStillText()
{
    return QCoreApplication::translate("ScreenshotNotification", "The screenshot could not be taken.");
}

QString NotSavedText(const QString& folder)
{
    return QCoreApplication::translate("ScreenshotFolderNotification",
                                       "The screenshot could not be saved to folder\n%1.")
        .arg(folder);
}
}
