#pragma once

#include <QStringList>
#include <QWidget>

class QSlider;

namespace Korvel::Rv
{
class TickLabelRow;

// A horizontal slider over a fixed list of choices, with each choice's text written under its
// tick. The current index is -1 until a choice is made (or after SetCurrentIndex(-1)): the
// handle then stands at the first tick, drawn with the dynamic property "noSelection" set to
// true for the style sheet, and any move or click on a tick text makes a choice.
class SliderWithTickLabels : public QWidget
{
    Q_OBJECT
public:
    explicit SliderWithTickLabels(QWidget* parent = nullptr);
    ~SliderWithTickLabels() override;

    // Appends the choices; the current index stays as it is.
    void AddItems(const QStringList& items);
    int Count() const;
    // -1 when nothing is chosen.
    int CurrentIndex() const;
    // Empty when nothing is chosen.
    QString CurrentText() const;
    // The index of the first choice equal to `text`, -1 when none is.
    int FindText(const QString& text) const;
    // Any index outside the choices means no choice (-1). Emits CurrentIndexChanged when the
    // index changes.
    void SetCurrentIndex(int index);

    QSlider* Slider() const;

signals:
    void CurrentIndexChanged(int index);

private:
    void OnSliderMoved(int value);
    void ShowIndex();

    QSlider* m_slider;
    TickLabelRow* m_labels;
    QStringList m_items;
    int m_current = -1;
};
}
