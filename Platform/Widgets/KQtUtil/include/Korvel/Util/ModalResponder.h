#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Korvel::Util
{
// What a modal run is about to show.
struct ModalRequest
{
    // "AlertBox", "ConfirmationAlertBox", "Dialog", "FileDialog", "ColorDialog", ...
    QString kind;
    QString objectName;
    int level = 0;
    QString title;
    QString text;
    // How the box reads its text: plain, rich, or decided by the text itself (Qt::AutoText).
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::StandardButtons buttons = QMessageBox::NoButton;
    // Texts of the custom buttons (added with addButton(text, role) or a button of its own),
    // in the order they were added, mnemonics removed.
    QStringList customButtons;
    // Texts of every button of the box, standard ones included, mnemonics removed.
    QStringList buttonTexts;
    // Text of the box's check box, if it has one.
    QString checkBoxText;
};

// How the responder answers a modal run.
struct ModalAnswer
{
    // A QMessageBox::StandardButton value; or -(1 + i) for the i-th custom button; for plain
    // dialogs the QDialog result code.
    int button = QMessageBox::NoButton;
    // The chosen path or colour of file and colour dialogs; empty means cancelled.
    QString text{};
    // When not empty, the button whose text (mnemonics removed) equals it is chosen; this
    // wins over `button`.
    QString buttonText{};
    // When set, the box's check box is ticked or cleared before the answer is given.
    std::optional<bool> checkBoxChecked{};

    static ModalAnswer Button(int button);
    static ModalAnswer ByButtonText(const QString& text);
    static ModalAnswer Text(const QString& text);
};

// The one process-wide answerer of modal runs. Every Exec()/exec() of the Qt helpers asks it
// first: an answer is used as if the user had clicked, without showing anything and without
// entering a nested event loop; no answer (or no responder) lets the dialog show. Tests
// install a responder; production never does. GUI thread only.
class ModalResponder
{
public:
    using Handler = std::function<std::optional<ModalAnswer>(const ModalRequest&)>;
    using Responder = Handler;

    static void Set(Handler handler);
    static void Reset();
    static bool IsSet();
    static std::optional<ModalAnswer> Ask(const ModalRequest& request);

    // A responder that answers every request with the button of this text.
    static Handler AnswerByButtonText(const QString& text);
};

// Installs a responder for the lifetime of the object and restores the previous one after.
class ScopedModalResponder
{
public:
    explicit ScopedModalResponder(ModalResponder::Handler handler);
    ~ScopedModalResponder();
    ScopedModalResponder(const ScopedModalResponder&) = delete;
    ScopedModalResponder& operator=(const ScopedModalResponder&) = delete;

private:
    ModalResponder::Handler m_previous;
};

// Removes the '&' mnemonic markers of a button text ("&&" stays one '&').
QString StripMnemonics(const QString& text);

// Runs a dialog modally, asking the responder first (kind "Dialog" unless given); an answer
// closes the dialog with done(answer.button) and returns that code.
int ExecModalDialog(QDialog* dialog, const QString& kind = QStringLiteral("Dialog"));
}
