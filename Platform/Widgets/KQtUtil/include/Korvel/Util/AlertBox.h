#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <vector>

namespace Korvel::Util
{
struct ModalRequest;

// The program's message box. Its level picks the icon and the dynamic property "Level" that
// the style sheet selects on. A null parent means the spontaneous-dialog main window.
// Exec() asks the process-wide ModalResponder first and shows the box only when it gives no
// answer.
class AlertBox : public QMessageBox
{
    Q_OBJECT
public:
    enum Level
    {
        Warning = 0,
        Error = 1,
        Question = 2,
    };

    static constexpr Qt::WindowFlags DefaultFlags() { return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint; }

    AlertBox(Level level, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
             QWidget* parent, Qt::WindowFlags flags = DefaultFlags());
    AlertBox(int level, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
             QWidget* parent, Qt::WindowFlags flags = DefaultFlags());
    ~AlertBox() override;

    Level GetLevel() const;

    // Runs the box modally. Returns the standard button that closed it, or NoButton when a
    // custom button did (clickedButton() tells which) or when the box was destroyed while it ran
    // (a box on the stack must not be: see ExecAndDelete).
    QMessageBox::StandardButton Exec();

    // QMessageBox's addButton, recording the custom buttons in the order they were added so
    // that the responder can name them by position.
    void addButton(QAbstractButton* button, QMessageBox::ButtonRole role);
    QPushButton* addButton(const QString& text, QMessageBox::ButtonRole role);
    QPushButton* addButton(QMessageBox::StandardButton button);

protected:
    // The request the responder sees; derived boxes set their own kind.
    virtual ModalRequest BuildModalRequest() const;
    // Called after an answer or a real run, before Exec() returns.
    virtual void OnAnswered(QMessageBox::StandardButton answer);

private:
    QAbstractButton* FindAnswerButton(int button, const QString& buttonText) const;

    Level m_level;
    std::vector<QAbstractButton*> m_customButtons;
};

// Runs a box made with new and deletes it afterwards. Code that runs inside the box's event loop
// may destroy the box, or its parent and the box with it: the answer is then NoButton, and the
// caller must re-check its own objects before it goes on. Works for every box with an Exec().
template <class Box>
QMessageBox::StandardButton ExecAndDelete(Box* box)
{
    const QPointer<Box> alive(box);
    const QMessageBox::StandardButton answer = box->Exec();
    delete alive.data();
    return answer;
}
}
