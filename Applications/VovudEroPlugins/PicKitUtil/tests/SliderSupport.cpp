/*
 * Finds the parts of a slider widget, records what it announces and works out where its handle and
 * groove lie on the screen. The positions come from the slider's own style through a rebuilt style
 * option, so they hold for a value the slider does not have yet. DragHandleThrough uses them to
 * steer a real X pointer from value to value.
 */
#include "SliderSupport.h"

#include "XInput.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace PicKitUtilTesting
{
// The lambdas hold this, so the log must stay where it was built; its QObject member rules out
// copying and moving.
SliderLog::SliderLog(Korvel::VovudEro::AbstractSliderWidget& widget)
{
    using Korvel::VovudEro::AbstractSliderWidget;
    QObject::connect(&widget, &AbstractSliderWidget::valueChangeStarted, &listening, [this] { events << QStringLiteral("start"); });
    QObject::connect(&widget, &AbstractSliderWidget::valueChangeFinished, &listening, [this] { events << QStringLiteral("finish"); });
    QObject::connect(&widget, &AbstractSliderWidget::valueChanging, &listening, [this](int v) { events << QString::number(v); });
}

// "start" and "finish" do not convert to a number and drop out: "start", "2", "25", "finish" gives
// 2 and 25.
QList<int> SliderLog::Values() const
{
    QList<int> values;
    for (const QString& event : events)
    {
        bool number = false;
        const int value = event.toInt(&number);
        if (number)
            values << value;
    }
    return values;
}

QSlider* SliderOf(const QWidget& widget)
{
    // Searches nested children as well and returns null when there is no such child.
    return widget.findChild<QSlider*>(QStringLiteral("slider"));
}

QSpinBox* SpinBoxOf(const QWidget& widget)
{
    return widget.findChild<QSpinBox*>(QStringLiteral("spinBox"));
}

namespace
{
// As QSlider prepares its own painting.
QStyleOptionSlider SliderOption(const QSlider& slider, int value)
{
    // QSlider fills this option in a protected method, so it is rebuilt here, with `value` in
    // place of the slider's own position.
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = slider.orientation();
    option.maximum = slider.maximum();
    option.minimum = slider.minimum();
    option.tickPosition = slider.tickPosition();
    option.tickInterval = slider.tickInterval();
    // Must come before the next line, which overwrites the direction this one reads. A
    // right-to-left slider that is not inverted gives false != true, so it counts as upside down.
    option.upsideDown = slider.invertedAppearance() != (option.direction == Qt::RightToLeft);
    option.direction = Qt::LeftToRight;
    option.sliderPosition = value;
    option.sliderValue = value;
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    // Set whatever the orientation, so the rectangles are meant for horizontal sliders.
    option.state |= QStyle::State_Horizontal;
    return option;
}

QRect OnScreen(const QSlider& slider, QStyle::SubControl part, int value)
{
    const QStyleOptionSlider option = SliderOption(slider, value);
    const QRect rect = slider.style()->subControlRect(QStyle::CC_Slider, &option, part, &slider);
    return rect.translated(slider.mapToGlobal(QPoint(0, 0)));
}
}

QRect HandleOnScreen(const QSlider& slider, int value)
{
    return OnScreen(slider, QStyle::SC_SliderHandle, value);
}

QRect GrooveOnScreen(const QSlider& slider)
{
    return OnScreen(slider, QStyle::SC_SliderGroove, slider.value());
}

QPoint Middle(const QWidget* widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

void DragHandleThrough(const QSlider& slider, std::initializer_list<int> values)
{
    XInput x;
    // A failed ASSERT leaves this function alone; the calling test runs on.
    ASSERT_TRUE(x.Available());
    // The list needs at least one value, since the first one places the press.
    QPoint at = HandleOnScreen(slider, *values.begin()).center();
    x.MovePointer(at.x(), at.y());
    x.PressButton(1);
    x.Sync();
    RunEvents(50);
    for (int value : values)
    {
        const int to = HandleOnScreen(slider, value).center().x();
        // The direction is chosen anew for each target: from x 100 to 97 the pointer goes to 99,
        // 98 and 97. For the first value the pointer is already there and the loop does not run.
        for (const int step = to > at.x() ? 1 : -1; at.x() != to; at.rx() += step)
        {
            x.MovePointer(at.x() + step, at.y());
            x.Sync();
            RunEvents(3);
        }
    }
    x.ReleaseButton(1);
    x.Sync();
}
}
