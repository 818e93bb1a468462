/*
 * A horizontal slider that paints a groove with coloured ranges and carries child thumbs, each
 * with its own value. The main thumb and the slider mirror each other: sliderChange hands the
 * slider's position to the thumb, and the thumb's valueChanged goes back to the slider, until both
 * agree and the exchange stops. Thumb drags and groove drags both get their value from dragValue,
 * which applies the magnets.
 */
#include "KorvelWidget/MSlider.h"
#include "KorvelWidget/MMagnet.h"
#include "KorvelWidget/MSliderThumb.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int GROOVE_HEIGHT = 8;
}

MSlider::MSlider(QWidget* parent)
    : QAbstractSlider(parent)
{
    setOrientation(Qt::Horizontal);
    setFocusPolicy(Qt::StrongFocus);
    m_main = new MSliderThumb("mainThumb", this);
    // The slider keeps the focus so that arrow keys step its value.
    m_main->setFlag(MSliderThumb::Focusable, false);
    m_current = m_main;
    m_thumbs.push_back(m_main);
    connectThumb(m_main);
    // During a drag only the slider position is set, which leaves it to the tracking setting
    // whether value() follows at once.
    connect(m_main, &MSliderThumb::valueChanged, this, [this](int value) {
        if (isSliderDown())
            setSliderPosition(value);
        else
            setValue(value);
    });
}

MSlider::~MSlider() = default;

MSliderThumb* MSlider::mainThumb() const
{
    return m_main;
}

MSliderThumb* MSlider::currentThumb() const
{
    return m_current;
}

MSliderThumb* MSlider::addThumb(const QString& name)
{
    auto* thumb = new MSliderThumb(name, this);
    m_thumbs.push_back(thumb);
    connectThumb(thumb);
    // New siblings are stacked on top, so the main thumb is raised again to stay reachable.
    m_main->raise();
    // No value change has placed the new thumb yet, and Qt does not show a child added to a
    // visible parent by itself.
    placeThumb(thumb);
    thumb->show();
    return thumb;
}

void MSlider::removeThumb(const QString& name)
{
    MSliderThumb* found = thumb(name);
    if (!found || found == m_main)
        return;
    // The current thumb, the list and the snap targets of other thumbs may all point to this one,
    // so they let go of it before the delete.
    if (m_current == found)
        m_current = m_main;
    m_thumbs.erase(std::find(m_thumbs.begin(), m_thumbs.end(), found));
    for (MSliderThumb* other : m_thumbs)
        if (other->snappedTo() == found)
            other->setSnappedTo(nullptr);
    delete found;
}

MSliderThumb* MSlider::thumb(const QString& name) const
{
    auto it = std::find_if(m_thumbs.begin(), m_thumbs.end(), [&](MSliderThumb* t) { return t->objectName() == name; });
    return it == m_thumbs.end() ? nullptr : *it;
}

const std::vector<MSliderThumb*>& MSlider::thumbs() const
{
    return m_thumbs;
}

// Works in two passes when the value differs. Asked for 20 with a maximum of 10, a thumb at 5
// stores 10 and calls back with 10, which now matches and places it. A thumb already at 10 stays
// where it is.
void MSlider::moveThumbTo(MSliderThumb* thumb, int value)
{
    if (!thumb)
        return;
    if (thumb->value() != value)
        thumb->setValue(value); // comes back here with the value it took
    else
        placeThumb(thumb);
}

void MSlider::setRanges(const QList<Range>& ranges)
{
    m_ranges = ranges;
    update();
}

const QList<MSlider::Range>& MSlider::ranges() const
{
    return m_ranges;
}

// Gives the centre of a thumb. Half a thumb width stays free at both ends; with 100 pixels between
// them and a range of 0 to 200, value 50 lies 25 pixels from the first centre. Values outside the
// range are not clamped.
int MSlider::pixelFromValue(int value) const
{
    const int span = std::max(1, width() - THUMB_WIDTH);
    // Widened before subtracting, since maximum minus minimum can exceed an int.
    const long long range = static_cast<long long>(maximum()) - minimum();
    if (range <= 0)
        return THUMB_WIDTH / 2;
    const long double share = static_cast<long double>(static_cast<long long>(value) - minimum()) / range;
    return THUMB_WIDTH / 2 + static_cast<int>(std::lround(share * span));
}

int MSlider::valueFromPixel(int pixel) const
{
    const int span = std::max(1, width() - THUMB_WIDTH);
    // Pixels beyond either end give the minimum or the maximum, so a drag may leave the slider.
    const long double share = std::clamp(static_cast<long double>(pixel - THUMB_WIDTH / 2) / span, 0.0L, 1.0L);
    const long long range = static_cast<long long>(maximum()) - minimum();
    return static_cast<int>(minimum() + std::llround(share * range));
}

// The first visible thumb in the list that pulls wins. The mover remembers it, so that the next
// call measures with the release distances instead of the attract ones.
int MSlider::dragValue(MSliderThumb* mover, int pixel)
{
    for (MSliderThumb* target : m_thumbs)
    {
        if (target == mover || !target->isVisible())
            continue;
        const bool snapped = mover->snappedTo() == target;
        if (target->magnet()->pulls(mover, pixel, pixelFromValue(target->value()), snapped))
        {
            mover->setSnappedTo(target);
            // Takes the target's exact value; going through the pixel could miss it, as many
            // values can share one pixel.
            return target->value();
        }
    }
    mover->setSnappedTo(nullptr);
    return valueFromPixel(pixel);
}

QString MSlider::valueText(int value) const
{
    return QString::number(value);
}

QSize MSlider::sizeHint() const
{
    return {400, 36};
}

QSize MSlider::minimumSizeHint() const
{
    return {3 * THUMB_WIDTH, 24};
}

void MSlider::sliderChange(SliderChange change)
{
    if (change == SliderRangeChange)
    {
        // The limits go in before the value, which the thumb would otherwise clamp to the old
        // ones. All thumbs are placed again because a new range moves even unchanged values.
        m_main->setMinimum(minimum());
        m_main->setMaximum(maximum());
        for (MSliderThumb* thumb : m_thumbs)
            placeThumb(thumb);
    }
    // Uses the position, not value(), so that the thumb follows a drag with tracking off as well.
    m_main->setValue(sliderPosition());
    QAbstractSlider::sliderChange(change);
}

void MSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int top = (height() - GROOVE_HEIGHT) / 2;
    const int left = pixelFromValue(minimum());
    const int right = pixelFromValue(maximum());
    painter.fillRect(QRect(left, top, right - left, GROOVE_HEIGHT), QColor(0xcf, 0xd8, 0xdc));
    for (const Range& range : m_ranges)
    {
        const int from = pixelFromValue(range.from);
        const int to = pixelFromValue(range.to);
        const QColor colour = range.marked ? QColor(0xe5, 0x39, 0x35, 160) : QColor(0x78, 0x90, 0x9c);
        // At least one pixel wide, so that a very short range can still be seen.
        painter.fillRect(QRect(from, top, std::max(1, to - from), GROOVE_HEIGHT), colour);
    }
    if (hasFocus())
    {
        painter.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void MSlider::resizeEvent(QResizeEvent* event)
{
    QAbstractSlider::resizeEvent(event);
    // Pixels depend on the width, so thumbs have to be placed again although no value changed.
    for (MSliderThumb* thumb : m_thumbs)
        placeThumb(thumb);
}

void MSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractSlider::mousePressEvent(event);
    m_groovePressed = true;
    // Set down before the position moves, so that the jump already counts as part of a drag. The
    // press itself ignores magnets; the moves after it go through dragValue.
    setSliderDown(true);
    setSliderPosition(valueFromPixel(event->pos().x()));
}

void MSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_groovePressed)
        setSliderPosition(dragValue(m_main, event->pos().x()));
}

void MSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_groovePressed)
        return QAbstractSlider::mouseReleaseEvent(event);
    m_groovePressed = false;
    m_main->setSnappedTo(nullptr);
    // With tracking off, this is where the slider turns the dragged position into its value.
    setSliderDown(false);
}

void MSlider::placeThumb(MSliderThumb* thumb)
{
    thumb->setGeometry(pixelFromValue(thumb->value()) - THUMB_WIDTH / 2, 0, THUMB_WIDTH, height());
}

void MSlider::connectThumb(MSliderThumb* thumb)
{
    // If another thumb is checked before this one is unchecked, m_current already names the other
    // and must be left alone.
    connect(thumb, &QAbstractButton::toggled, this, [this, thumb](bool checked) {
        if (checked)
            m_current = thumb;
        else if (m_current == thumb)
            m_current = m_main;
        update();
    });
}
