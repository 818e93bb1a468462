/*
 * Wraps the colour, file and directory dialogs so that a modal responder can answer in their
 * place. Each function asks the responder first, under a dialog kind and the title, and opens the
 * Qt dialog only when no answer comes.
 */
#include "RvUiWidgets/ModalChoosers.h"

#include "Korvel/Util/ModalResponder.h"

#include <QColorDialog>
#include <QFileDialog>

namespace Korvel::Rv::UI
{
namespace
{
// The responder's answer text, when it answers.
std::optional<QString> AnsweredText(const QString& kind, const QString& title, const QString& text)
{
    Util::ModalRequest request;
    request.kind = kind;
    request.title = title;
    request.text = text;
    // An empty optional means that nobody answered, which differs from an answer whose text is
    // empty.
    if (const auto answer = Util::ModalResponder::Ask(request))
        return answer->text;
    return std::nullopt;
}
}

QColor ChooseColor(const QColor& initial, QWidget* parent, const QString& title, bool alpha)
{
    // HexArgb keeps the alpha in the request text. An empty answer becomes an invalid colour, the
    // same result as a cancelled dialog.
    if (const auto answer = AnsweredText(QStringLiteral("ColorDialog"), title, initial.name(QColor::HexArgb)))
        return answer->isEmpty() ? QColor() : QColor(*answer);
    QColorDialog::ColorDialogOptions options;
    if (alpha)
        options |= QColorDialog::ShowAlphaChannel;
    return QColorDialog::getColor(initial, parent, title, options);
}

QString ChooseOpenFileName(QWidget* parent, const QString& caption, const QString& startPath, const QString& filter,
                           QString* selectedFilter, QFileDialog::Options options)
{
    // An empty answer is returned as it is and reads like a cancelled dialog. selectedFilter is
    // not written on this path.
    if (const auto answer = AnsweredText(QStringLiteral("FileDialog"), caption, startPath))
        return *answer;
    return QFileDialog::getOpenFileName(parent, caption, startPath, filter, selectedFilter, options);
}

QString ChooseExistingDirectory(QWidget* parent, const QString& caption, const QString& startPath)
{
    if (const auto answer = AnsweredText(QStringLiteral("FileDialog"), caption, startPath))
        return *answer;
    return QFileDialog::getExistingDirectory(parent, caption, startPath, QFileDialog::ShowDirsOnly);
}
}
