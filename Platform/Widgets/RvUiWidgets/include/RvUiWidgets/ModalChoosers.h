#pragma once

#include <QColor>
#include <QFileDialog>
#include <QString>

class QWidget;

namespace Korvel::Rv::UI
{
// The standard colour and file choosers, run modally. Each asks the process-wide modal
// responder first (kinds "ColorDialog" and "FileDialog"): an answer is taken as the user's
// choice without showing anything; an empty answer text means cancelled.

// The chosen colour, or an invalid colour when cancelled. With `alpha` the chooser offers the
// alpha channel.
QColor ChooseColor(const QColor& initial, QWidget* parent, const QString& title, bool alpha);

// The chosen existing file, or an empty string when cancelled. The shown dialog starts on
// `selectedFilter` when given and sets it to the filter the user picked.
QString ChooseOpenFileName(QWidget* parent, const QString& caption, const QString& startPath, const QString& filter,
                           QString* selectedFilter = nullptr, QFileDialog::Options options = {});

// The chosen existing folder (folders only shown), or an empty string when cancelled.
QString ChooseExistingDirectory(QWidget* parent, const QString& caption, const QString& startPath);
}
