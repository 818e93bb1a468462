#pragma once

#include <QLineEdit>
#include <QPointer>

class QToolButton;

namespace Korvel::VovudEro
{
// A line edit with a clear button ("clearBtn", its look left to the style sheet) in its top-right
// corner while it has the keyboard focus.
class ClearableLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ClearableLineEdit(QWidget* parent);

protected:
    bool event(QEvent* event) override;

private:
    QPointer<QToolButton> m_clearButton;
};
}
