#pragma once

#include <QFileDialog>
#include <QString>

class QWidget;

namespace Korvel::Gui
{
class StandardDialogs
{
public:
    // The chosen existing file, or an empty string when cancelled. Asks the modal responder
    // first (kind "FileDialog", the caption as title and the start folder as text).
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter, QString* selectedFilter = nullptr,
                                   QFileDialog::Options options = {});
};
}
