#pragma once

#include <QMessageBox>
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
    // custom button did (clickedButton() tells which).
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
}
