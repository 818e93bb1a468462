#pragma once

#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QSpinBox>

namespace Korvel::VovudEro
{
// Spin boxes whose apply() tells that the user confirms the value (valueChanged keeps reporting
// the values on the way).
class IntSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit IntSpinBox(QWidget* parent);

signals:
    void apply();
};

class DoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit DoubleSpinBox(QWidget* parent);

signals:
    void apply();
};

// Emits apply() for every press of Return or Enter (auto-repeat included), before the spin box
// interprets the typed text and finishes the editing.
template <class T>
class AutoApplySpinBox : public T
{
public:
    explicit AutoApplySpinBox(QWidget* parent) : T(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            emit this->apply();
        QAbstractSpinBox::keyPressEvent(event);
    }
};
}
