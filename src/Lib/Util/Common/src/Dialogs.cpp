#include "Common/Helpers.h"
#include "Common/RunFileDialog.h"

#include "Korvel/Util/ModalResponder.h"

#include <QApplication>
#include <QFileDialog>

#include <memory>

#include <mutex>

namespace Korvel::Rv
{
namespace
{
std::mutex g_runnerMutex;
DialogRunner g_runner;

// The process-wide modal responder answers first (kind "FileDialog"; its text is the chosen
// path, an empty text cancels), as for every other modal run of the program.
int RunAskingResponder(QFileDialog& dialog)
{
    Korvel::Util::ModalRequest request;
    request.kind = QStringLiteral("FileDialog");
    request.objectName = dialog.objectName();
    request.title = dialog.windowTitle();
    const std::optional<Korvel::Util::ModalAnswer> answer = Korvel::Util::ModalResponder::Ask(request);
    if (!answer)
        return dialog.exec();
    if (answer->text.isEmpty())
        return QDialog::Rejected;
    dialog.selectFile(answer->text);
    return QDialog::Accepted;
}

}

int RunFileDialog(QFileDialog& dialog)
{
    DialogRunner runner;
    {
        std::lock_guard<std::mutex> lock(g_runnerMutex);
        runner = g_runner;
    }
    return runner ? runner(dialog) : RunAskingResponder(dialog);
}

void SetFileDialogRunner(DialogRunner runner)
{
    std::lock_guard<std::mutex> lock(g_runnerMutex);
    g_runner = std::move(runner);
}

bool GetExisitingDirectory(QWidget* parent, QString caption, std::function<bool()>& validator, QString& path)
{
    (void)validator;
    if (QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs))
    {
        const QString chosen = QFileDialog::getExistingDirectory(parent, caption, path, QFileDialog::ShowDirsOnly);
        if (chosen.isEmpty())
            return false;
        path = chosen;
        return true;
    }

    // Deleted on return: a dialog left to deleteLater keeps its file-system model's thread running
    // until the next event-loop turn, which may never come (the program ending, a test).
    const std::unique_ptr<QFileDialog> dialog(new QFileDialog(nullptr, caption));
    dialog->setOption(QFileDialog::DontUseNativeDialog, false);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Folders only: without this mode the dialog would not accept a folder.
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    dialog->setDirectory(QDir::home().absolutePath());
    dialog->selectFile(path);
    const int result = RunFileDialog(*dialog);
    if (result != QDialog::Accepted)
        return false;
    const QStringList selected = dialog->selectedFiles();
    if (!selected.isEmpty())
        path = selected.first();
    return true;
}

bool GetFileNameForSave(QWidget* parent, QString caption, QString filter, QDir dir, QString fileName, QString extension,
                        std::function<bool()>& validator, QString& result)
{
    (void)parent;
    (void)validator;
    const std::unique_ptr<QFileDialog> dialog(new QFileDialog(nullptr, caption));
    dialog->setWindowState(Qt::WindowActive);
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(filter);

    const QStringList entries = filter.split(QStringLiteral(";;"), Qt::KeepEmptyParts);
    for (const QString& entry : entries)
    {
        if (extension.contains(GetFileExtesionByFormatString(entry), Qt::CaseSensitive))
        {
            dialog->selectNameFilter(entry);
            break;
        }
    }
    dialog->setDirectory(dir.absolutePath());
    dialog->selectFile(fileName + extension);

    const int accepted = RunFileDialog(*dialog);
    if (accepted != QDialog::Accepted)
        return false;
    const QStringList selected = dialog->selectedFiles();
    if (!selected.isEmpty() && !selected.first().isEmpty())
    {
        result = selected.first();
        const QString ext =
            QString::fromStdString(Korvel::ioPath(result.toStdString()).extension().utf8string()).toLower();
        if (ext.isEmpty() || ext == QLatin1String(".") || !filter.contains(ext, Qt::CaseSensitive))
            // The extension is the first word of the chosen filter ("PNG image (*.png)" gives png).
            result += "." + GetFileExtesionByFormatString(dialog->selectedNameFilter());
    }
    return accepted == QDialog::Accepted;
}
}
