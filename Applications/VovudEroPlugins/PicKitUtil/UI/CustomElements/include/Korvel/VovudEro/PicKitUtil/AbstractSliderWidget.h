#pragma once

#include <QAbstractSpinBox>
#include <QFrame>
#include <QPointer>
#include <QString>
#include <QVariant>

class Ui_AbstractSliderWidget;

namespace Korvel::VovudEro
{
namespace detail
{
// An invisible stop of the tab chain that hands the focus on to its target and then runs a
// function on it.
template <class W, class F>
class FocusForwarder : public QWidget
{
public:
    FocusForwarder(W* target, F function, QWidget* parent) : QWidget(parent), m_target(target), m_function(function)
    {
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(0, 0);
        show();
    }

protected:
    void focusInEvent(QFocusEvent*) override
    {
        if (!m_target)
            return;
        m_target->setFocus(Qt::OtherFocusReason);
        m_function(m_target.data());
    }

private:
    QPointer<W> m_target;
    F m_function;
};
}

// Passes the focus on to a spin box and selects its text.
using SpinBoxFocusForwarder = detail::FocusForwarder<QAbstractSpinBox, void (*)(QAbstractSpinBox*)>;

// The integer setting control of the drawing panels: a caption, a horizontal slider and a spin
// box showing one value. A user's change is reported as one unit, from valueChangeStarted()
// through valueChanging(int) to valueChangeFinished(): a drag of the handle, a run of wheel
// steps, or an edit in the spin box from focus in to focus out. Values set by code announce
// nothing. Return in the spin box moves the focus on to the next widget's spin box.
class AbstractSliderWidget : public QFrame
{
    Q_OBJECT
public:
    explicit AbstractSliderWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~AbstractSliderWidget() override;

    // The value as a complete user change.
    void ApplySliderValue(int value);
    AbstractSliderWidget* SetConstraint(int min, int max);
    AbstractSliderWidget* SetValue(int value);
    AbstractSliderWidget* SetPageStep(int step);
    int GetValue() const;
    int PageStep() const;

    // Tab and Return chain of the spin boxes: SetTabOrderNext returns `next`, so calls chain.
    AbstractSliderWidget* SetTabOrderPrev(AbstractSliderWidget* prev);
    AbstractSliderWidget* SetTabOrderNext(AbstractSliderWidget* next);
    void SetTabOrderLast(AbstractSliderWidget* first);

    // Steps the value on the bool commands sent on the event bus under `id` while enabled.
    void SetIncreaseEventName(const QString& id, bool enable);

    // The accessible name is the caption's untranslated text.
    void setAccessibleName(const QString& name);
    // "horizontalLayout" true puts the widgets in one row; "interaction" goes to the slider.
    void setProperty(const char* name, const QVariant& value);
    // Also ends editing in the spin box.
    void clearFocus();
    void UpdateName();
    virtual void ChangeLayoutToHorizontal();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void valueChanging(int value);
    void valueChangeStarted();
    void valueChangeFinished();

public slots:
    // One single step up or down, as a complete user change; a hidden widget ignores it.
    void ChangeValue(bool increase);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

    Ui_AbstractSliderWidget* m_ui;

private:
    QPointer<QAbstractSpinBox> m_nextSpinBox;
};
}
