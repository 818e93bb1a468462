/*
 * Combines a horizontal slider with a row of clickable texts, one under each tick, to choose one
 * item or none. Slider moves and text clicks both go to SetCurrentIndex, which stores the index,
 * updates the slider and emits CurrentIndexChanged. A slider always has some value, so "none" (-1)
 * is shown as value 0 together with the noSelection property. Signals are blocked while code moves
 * the slider, so that only the user's moves count as a choice.
 */
#include "RvUiWidgets/SliderWithTickLabels.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace Korvel::Rv
{
// The row of tick texts under the slider: each text centred under its tick; a click on a
// text chooses it.
class TickLabelRow : public QWidget
{
public:
    TickLabelRow(QSlider* slider, QWidget* parent)
        : QWidget(parent)
        , m_slider(slider)
    {
        setObjectName(QStringLiteral("tickLabels"));
    }

    void SetItems(const QStringList& items)
    {
        m_items = items;
        updateGeometry();
        update();
    }

    std::function<void(int)> onClicked;

    QSize sizeHint() const override
    {
        int width = 0;
        for (const QString& item : m_items)
            width += fontMetrics().horizontalAdvance(item) + fontMetrics().averageCharWidth() * 2;
        return {width, fontMetrics().height() + 2};
    }
    // The zero width lets the layout shrink the row below the full length of its texts.
    QSize minimumSizeHint() const override { return {0, fontMetrics().height() + 2}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        for (int index = 0; index < m_items.size(); ++index)
            painter.drawText(TextRect(index), Qt::AlignCenter, m_items[index]);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        for (int index = 0; index < m_items.size(); ++index)
            if (TextRect(index).contains(event->pos()) && onClicked)
                onClicked(index);
    }

private:
    // Where the slider draws the tick of `index`, in this row's coordinates.
    int TickX(int index) const
    {
        // The style's own handle rectangle is used because the handle's centre travels only over
        // the slider's width less one handle. With a width of 210, a handle of 10 and items 0 to
        // 4, index 2 lies at 100 + 5 = 105.
        QStyleOptionSlider option;
        option.initFrom(m_slider);
        option.orientation = Qt::Horizontal;
        option.minimum = m_slider->minimum();
        option.maximum = m_slider->maximum();
        const QRect handle =
            m_slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, m_slider);
        const int span = m_slider->width() - handle.width();
        const int position = QStyle::sliderPositionFromValue(m_slider->minimum(), m_slider->maximum(), index, span);
        // Slider and row are siblings, so the point goes through their common parent and then
        // loses the row's own offset.
        return m_slider->mapTo(parentWidget(), QPoint(position + handle.width() / 2, 0)).x() - x();
    }

    QRect TextRect(int index) const
    {
        const int width = fontMetrics().horizontalAdvance(m_items[index]) + fontMetrics().averageCharWidth();
        int left = TickX(index) - width / 2;
        // End labels are pushed inside the row instead of being cut off. A text wider than the row
        // starts at 0.
        left = std::max(0, std::min(left, this->width() - width));
        return {left, 0, width, height()};
    }

    QSlider* m_slider;
    QStringList m_items;
};

SliderWithTickLabels::SliderWithTickLabels(QWidget* parent)
    : QWidget(parent)
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_labels(new TickLabelRow(m_slider, this))
{
    m_slider->setObjectName(QStringLiteral("slider"));
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(1);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(1);
    m_slider->setRange(0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_slider);
    layout->addWidget(m_labels);
    m_labels->onClicked = [this](int index) { SetCurrentIndex(index); };
    connect(m_slider, &QSlider::valueChanged, this, &SliderWithTickLabels::OnSliderMoved);
    // A click on the handle that already stands on the first tick while nothing is chosen
    // moves nothing; releasing it still chooses that tick.
    connect(m_slider, &QSlider::sliderReleased, this, [this] { OnSliderMoved(m_slider->value()); });
    ShowIndex();
}

SliderWithTickLabels::~SliderWithTickLabels() = default;

void SliderWithTickLabels::AddItems(const QStringList& items)
{
    m_items += items;
    {
        // Changing the range can change the value. Unblocked, that would arrive in OnSliderMoved
        // as a choice of the user.
        const QSignalBlocker blocker(m_slider);
        // An empty list keeps the range at 0 to 0; three items give 0 to 2.
        m_slider->setRange(0, std::max(0, m_items.size() - 1));
    }
    m_labels->SetItems(m_items);
    ShowIndex();
}

int SliderWithTickLabels::Count() const
{
    return m_items.size();
}

int SliderWithTickLabels::CurrentIndex() const
{
    return m_current;
}

QString SliderWithTickLabels::CurrentText() const
{
    // A current index that is not -1 is within the list, because SetCurrentIndex checks it and
    // items are only ever appended.
    return m_current >= 0 ? m_items[m_current] : QString();
}

int SliderWithTickLabels::FindText(const QString& text) const
{
    return m_items.indexOf(text);
}

void SliderWithTickLabels::SetCurrentIndex(int index)
{
    // An index outside the list clears the choice instead of being ignored.
    if (index < 0 || index >= m_items.size())
        index = -1;
    if (index == m_current)
        return;
    // The index is stored before the signal goes out, so a receiver that asks for CurrentIndex or
    // CurrentText gets the new one.
    m_current = index;
    ShowIndex();
    emit CurrentIndexChanged(m_current);
}

QSlider* SliderWithTickLabels::Slider() const
{
    return m_slider;
}

void SliderWithTickLabels::OnSliderMoved(int value)
{
    // Without items the slider still has the value 0, which stands for nothing that could be
    // chosen.
    if (!m_items.isEmpty())
        SetCurrentIndex(value);
}

void SliderWithTickLabels::ShowIndex()
{
    {
        // With no choice the handle goes to 0. If that were signalled, OnSliderMoved would choose
        // item 0 at once.
        const QSignalBlocker blocker(m_slider);
        m_slider->setValue(std::max(0, m_current));
    }
    const bool none = m_current < 0;
    // Style sheet rules that depend on a property are evaluated again only when the widget is
    // polished again. That is costly, so it is done only when the property changes.
    if (m_slider->property("noSelection").toBool() != none)
    {
        m_slider->setProperty("noSelection", none);
        m_slider->style()->unpolish(m_slider);
        m_slider->style()->polish(m_slider);
        m_slider->update();
    }
}
}
