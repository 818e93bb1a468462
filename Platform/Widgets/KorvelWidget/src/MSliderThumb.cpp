/*
 * Turns mouse, key and wheel input on a handle into a value or a step request. A drag asks the
 * slider for the value under the cursor; the main thumb gives it to the slider and gets it back
 * through sliderChange, while other thumbs set it themselves. Either way setValue clamps it, has
 * the slider place the thumb and then reports it. Press, move and release share the grab offset,
 * the drag state and the snap target.
 */
#include "KorvelWidget/MSliderThumb.h"
#include "KorvelWidget/MMagnet.h"
#include "KorvelWidget/MSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

MSliderThumb::MSliderThumb(const QString& name, MSlider* slider)
    : QAbstractButton(slider)
    , m_slider(slider)
    , m_magnet(new MMagnet(this))
    , m_minimum(slider->minimum())
    , m_maximum(slider->maximum())
{
    // MSlider::thumb and removeThumb look thumbs up by this name.
    setObjectName(name);
    setCheckable(true);
    applyFlags();
}

MSliderThumb::~MSliderThumb() = default;

MSlider* MSliderThumb::slider() const
{
    return m_slider;
}

int MSliderThumb::value() const
{
    return m_value;
}

int MSliderThumb::minimum() const
{
    return m_minimum;
}

int MSliderThumb::maximum() const
{
    return m_maximum;
}

void MSliderThumb::setValue(int value)
{
    // std::clamp needs ordered limits, hence the max on the upper one.
    value = std::clamp(value, m_minimum, std::max(m_minimum, m_maximum));
    if (value == m_value)
        return;
    // Stored before the call, because moveThumbTo calls setValue again as long as the two values
    // differ. The signal comes last, when the thumb is already in place.
    m_value = value;
    m_slider->moveThumbTo(this, value);
    emit valueChanged(value);
}

// A minimum above the maximum pushes the maximum along: limits 0 to 10 with a new minimum of 20
// become 20 to 20, and the value is pulled to 20.
void MSliderThumb::setMinimum(int minimum)
{
    m_minimum = minimum;
    m_maximum = std::max(m_maximum, minimum);
    setValue(m_value);
}

// A maximum below the minimum pulls the minimum down with it, so the limits stay ordered.
void MSliderThumb::setMaximum(int maximum)
{
    m_maximum = maximum;
    m_minimum = std::min(m_minimum, maximum);
    setValue(m_value);
}

MMagnet* MSliderThumb::magnet() const
{
    return m_magnet;
}

QString MSliderThumb::styleName() const
{
    return property("styleName").toString();
}

// Only stores a dynamic property; style sheet rules that select on it need a repolish to take
// effect.
void MSliderThumb::setStyleName(const QString& styleName)
{
    setProperty("styleName", styleName);
}

void MSliderThumb::repolish()
{
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void MSliderThumb::setFlag(Flag flag, bool on)
{
    m_flags = on ? (m_flags | flag) : (m_flags & ~flag);
    // Interactive and Focusable live in widget attributes and must be applied here, whereas the
    // event handlers test the other flags as they run.
    applyFlags();
}

bool MSliderThumb::testFlag(Flag flag) const
{
    return (m_flags & flag) != 0;
}

const MSliderThumb* MSliderThumb::snappedTo() const
{
    return m_snappedTo;
}

void MSliderThumb::setSnappedTo(const MSliderThumb* thumb)
{
    m_snappedTo = thumb;
}

QSize MSliderThumb::sizeHint() const
{
    return {MSlider::THUMB_WIDTH, m_slider->height()};
}

bool MSliderThumb::isMain() const
{
    return m_slider->mainThumb() == this;
}

void MSliderThumb::applyFlags()
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !testFlag(Interactive));
    setFocusPolicy(testFlag(Focusable) ? Qt::ClickFocus : Qt::NoFocus);
}

void MSliderThumb::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so that antialiased outlines fall on whole pixels.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (isMain())
    {
        painter.setPen(QPen(QColor(0xe5, 0x39, 0x35), 2));
        painter.drawLine(QPointF(box.center().x(), 6), QPointF(box.center().x(), box.bottom()));
        painter.setBrush(isChecked() ? QColor(0xe5, 0x39, 0x35) : QColor(0xf0, 0x9a, 0x98));
        painter.drawPolygon(QPolygonF({box.topLeft(), box.topRight(), QPointF(box.center().x(), 8)}));
        return;
    }
    if (!testFlag(Interactive))
    {
        painter.setPen(QPen(QColor(0xff, 0xb3, 0x00), 2, Qt::DashLine));
        painter.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
        return;
    }
    const QColor fill = isChecked() ? QColor(0x1e, 0x88, 0xe5) : QColor(0x90, 0xa4, 0xae);
    painter.setPen(fill.darker(130));
    painter.setBrush(fill);
    painter.drawRoundedRect(box.adjusted(1, 4, -1, -4), 2, 2);
    painter.setPen(Qt::white);
    const qreal x = box.center().x();
    painter.drawLine(QPointF(x, box.center().y() - 4), QPointF(x, box.center().y() + 4));
}

void MSliderThumb::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractButton::mousePressEvent(event);
    // Distance of the grab from the thumb's centre: pressed 3 pixels to the right of it, the thumb
    // keeps that offset during the drag instead of jumping under the cursor.
    m_grabOffset = event->pos().x() - width() / 2;
    m_dragging = false;
    m_snappedTo = nullptr;
    if (isMain())
        m_slider->setSliderDown(true);
    // The base class sets the button down, which mouseMoveEvent relies on. It is not called for
    // moves, where it would lift the button once the cursor left the thumb.
    QAbstractButton::mousePressEvent(event);
}

void MSliderThumb::mouseMoveEvent(QMouseEvent* event)
{
    if (!isDown())
        return;
    if (!m_dragging)
    {
        // Set on the first move, so that a press without movement still ends as a click that
        // toggles the thumb.
        m_dragging = true;
        emit dragStarted();
    }
    // Measured in the slider's coordinates, because the thumb's own move along with it.
    const int pixel = mapToParent(event->pos()).x() - m_grabOffset;
    const int value = m_slider->dragValue(this, pixel);
    // The slider has to lead here; its position comes back to this thumb through sliderChange.
    if (isMain())
        m_slider->setSliderPosition(value);
    else
        setValue(value);
    if (testFlag(ShowsValueTip))
        QToolTip::showText(event->globalPos(), m_slider->valueText(m_value), this);
}

void MSliderThumb::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_dragging)
    {
        // A drag is no click: release without toggling.
        m_dragging = false;
        // The base release handler would click the button, so its down state and signal are
        // handled here.
        setDown(false);
        emit released();
    }
    else
    {
        QAbstractButton::mouseReleaseEvent(event);
    }
    if (isMain())
        m_slider->setSliderDown(false);
}

void MSliderThumb::keyPressEvent(QKeyEvent* event)
{
    int delta = 0;
    switch (event->key())
    {
    case Qt::Key_Left:
    case Qt::Key_Down:
        delta = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        delta = 1;
        break;
    default:
        return QAbstractButton::keyPressEvent(event);
    }
    // An ignored key goes on to the parent slider, which can then step its own value.
    if (!testFlag(KeyMoving))
        return event->ignore();
    emit stepped(delta);
}

void MSliderThumb::wheelEvent(QWheelEvent* event)
{
    // Vertical movement has priority and sideways movement counts only without it. The amount is
    // dropped: 120 and 30 both emit a step of 1.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (!testFlag(WheelMoving) || delta == 0)
        return event->ignore();
    emit stepped(delta > 0 ? 1 : -1);
}
