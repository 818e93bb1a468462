#pragma once

#include "ControlsSupport.h"

#include <Korvel/VovudEro/PicKitUtil/AbstractSliderWidget.h>

#include <QObject>
#include <QRect>
#include <QSlider>
#include <QSpinBox>
#include <QStringList>

#include <initializer_list>

namespace PicKitUtilTesting
{
// What a slider widget announced, in order: "start", "finish" and the values of valueChanging.
class SliderLog
{
public:
    explicit SliderLog(Korvel::VovudEro::AbstractSliderWidget& widget);
    QStringList events;
    // The log stops listening when it goes, whichever lives longer.
    QObject listening;
    int Count(const QString& event) const { return events.count(event); }
    QList<int> Values() const;
};

QSlider* SliderOf(const QWidget& widget);
QSpinBox* SpinBoxOf(const QWidget& widget);
// The slider's handle (or groove) in root coordinates, at `value` (the slider's own by default).
QRect HandleOnScreen(const QSlider& slider, int value);
QRect GrooveOnScreen(const QSlider& slider);
QPoint Middle(const QWidget* widget);
// Drags the handle through XTEST pixel by pixel from the first value through the others in turn,
// each step seen by the slider before the next, and lets go at the last.
void DragHandleThrough(const QSlider& slider, std::initializer_list<int> values);
}
