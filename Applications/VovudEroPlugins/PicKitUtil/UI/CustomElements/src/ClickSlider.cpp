/*
 * Extends a slider so that its wheel turns are reported like a drag, with a start before the first
 * value change and an end. A wheel run stays open in m_wheelRun until the pointer leaves, a drawer
 * lock arrives or the slider is released. Value, colour and hover changes lead to updateStyle,
 * which passes the colours to the chosen style function. The free functions at the end write a
 * style sheet that fills the groove from its centre towards the handle.
 */
#include <Korvel/VovudEro/PicKitUtil/ClickSlider.h>

#include <Korvel/Util/ObjectsConnector.h>
#include <Korvel/Util/WidgetStyle.h>
#include <Korvel/VovudEro/IObjectsConnectorID.h>
#include <Korvel/VovudEro/PicKitUtil/StyleProvider.h>

#include <QEvent>
#include <QWheelEvent>

#include <algorithm>

namespace Korvel::VovudEro
{
const char* const ClickSlider::SLIDER_FILL_TYPE_TAG = "fillTypeTag";
const char* const ClickSlider::SLIDER_FILL_CENTER = "center";
const char* const ClickSlider::SLIDER_FILL_START_TO_END = "startToEnd";
const char* const ClickSlider::SLIDER_FILL_CUSTOM = "custom";

ClickSlider::ClickSlider(QWidget* parent) : QSlider(parent)
{
    QObject::setProperty(SLIDER_FILL_TYPE_TAG, QString::fromLatin1(SLIDER_FILL_START_TO_END));
    connect(this, &QSlider::valueChanged, this, &ClickSlider::updateStyle);
    // A release already tells the owner that the change is over, so the run is dropped without
    // wheelFinished.
    connect(this, &QSlider::sliderReleased, this, [this] { m_wheelRun = false; });
    connect(this, &ClickSlider::needUpdateStyle, this, &ClickSlider::updateStyle);
    Util::ObjectsConnector::registerEmitter(VovudEroInt::IObjectsConnectorID::SET_WORKSPACE_FOCUS, this,
                                            "2setWorkspaceFocus(bool)", false);
    Util::ObjectsConnector::registerReceiver(VovudEroInt::IObjectsConnectorID::CORE_DRAWER_LOCK, this,
                                             "1onCoreDrawerLock(bool)", false);
    setFillColor(QStringLiteral("#00C4FF"));
    setFillColorDisabled(QStringLiteral("#2D4C74"));
    setBgColor(QStringLiteral("#2D4C74"));
    setBgColorDisabled(QStringLiteral("#2D4C74"));
}

ClickSlider::~ClickSlider() = default;

void ClickSlider::setMinimum(int minimum)
{
    QAbstractSlider::setMinimum(minimum);
    // A negative minimum selects the centre fill unless the owner chose a custom one. A later
    // minimum of 0 or more keeps the centre fill.
    if (minimum < 0 && property(SLIDER_FILL_TYPE_TAG).toString() != QLatin1String(SLIDER_FILL_CUSTOM))
    {
        m_styleFunction = FillCenterSlider;
        Util::ApplyWidgetStyle(this, QString::fromLatin1(SLIDER_FILL_CENTER), SLIDER_FILL_TYPE_TAG);
    }
}

bool ClickSlider::WheelInProcess() const
{
    return m_wheelRun;
}

void ClickSlider::SetColor(QString& member, const QString& color)
{
    if (member == color)
        return;
    member = color;
    emit needUpdateStyle();
}

void ClickSlider::setFillColor(const QString& color)
{
    SetColor(m_fillColor, color);
}

void ClickSlider::setFillColorDisabled(const QString& color)
{
    SetColor(m_fillColorDisabled, color);
}

void ClickSlider::setFillColorHover(const QString& color)
{
    SetColor(m_fillColorHover, color);
}

void ClickSlider::setBgColor(const QString& color)
{
    SetColor(m_bgColor, color);
}

void ClickSlider::setBgColorDisabled(const QString& color)
{
    SetColor(m_bgColorDisabled, color);
}

void ClickSlider::setBgColorHover(const QString& color)
{
    SetColor(m_bgColorHover, color);
}

void ClickSlider::setValue(int value)
{
    QAbstractSlider::setValue(value);
    // valueChanged already restyles, but not while signals are blocked or when the value stays the
    // same.
    updateStyle();
}

void ClickSlider::updateStyle()
{
    if (m_styleFunction)
        m_styleFunction(this, m_fillColor, m_fillColorDisabled, m_fillColorHover, m_bgColor, m_bgColorDisabled,
                        m_bgColorHover);
}

void ClickSlider::onCoreDrawerLock(bool lock)
{
    if (lock)
        EndWheelRun();
}

void ClickSlider::EndWheelRun()
{
    // Several events can end a run; the check lets wheelFinished follow only a start.
    if (!m_wheelRun)
        return;
    m_wheelRun = false;
    emit wheelFinished();
}

bool ClickSlider::event(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        updateStyle();
        break;
    case QEvent::Leave:
        EndWheelRun();
        break;
    default:
        break;
    }
    return QSlider::event(event);
}

void ClickSlider::mousePressEvent(QMouseEvent* event)
{
    emit setWorkspaceFocus(true);
    // Sent before the base class handles the press, which may move the value, so receivers still
    // see the old one.
    emit sliderPressedBeforeChanged();
    QSlider::mousePressEvent(event);
}

void ClickSlider::wheelEvent(QWheelEvent* event)
{
    // Only the first step of a run reports a start: three steps and then a leave give one
    // sliderPressedBeforeChanged and one wheelFinished.
    if (!m_wheelRun)
    {
        m_wheelRun = true;
        emit setWorkspaceFocus(true);
        emit sliderPressedBeforeChanged();
    }
    QAbstractSlider::wheelEvent(event);
    // At an end of the range the turn stops here instead of scrolling what lies behind.
    if (value() == maximum() || value() == minimum())
        event->accept();
}

// Keys don't move the slider. The event stays accepted, so it doesn't reach the parent either.
void ClickSlider::keyPressEvent(QKeyEvent*)
{
}

namespace
{
// The fill runs from the centre to v / (2 M) away from it; neighbouring stops a hair apart make
// sharp colour edges.
const char* const FILL_ABOVE_ZERO =
    "#%1::groove:horizontal:%6{ background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2, stop:0.5 %2, "
    "stop:0.50001 %3, stop:%4 %3, stop:%5 %2, stop:1 %2); }";
const char* const FILL_BELOW_ZERO =
    "#%1::groove:horizontal:%6{ background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2, stop:%4 %2, "
    "stop:%5 %3, stop:0.5 %3, stop:0.50001 %2, stop:1 %2); }";
// The third argument of arg lands in %6, as a call with several strings fills the lowest markers
// in order.
const char* const FILL_AT_ZERO = "#%1::groove:horizontal:%6{ background: %2; }";

QString CenterFillRule(const QString& name, int value, int maximum, const QString& background, const QString& fill,
                       const QString& state)
{
    // At zero the gradient would get stops at 0.50001 and 0.5001, beyond its closing stop at 0.5,
    // so a plain rule is used.
    if (value == 0)
        return QString::fromLatin1(FILL_AT_ZERO).arg(name, background, state);
    // Takes the range as -M to M, with zero in the middle. For 50 of 100 the offset is 0.25, so
    // the fill runs from 0.5 to about 0.75; for -50 it runs from about 0.25 to 0.5.
    const double offset = static_cast<double>(value) / (2.0 * maximum);
    double from = 0;
    double to = 0;
    if (value > 0)
    {
        from = std::min(1.0, offset + 0.4999);
        to = std::min(1.0, offset + 0.49999);
    }
    else
    {
        from = std::max(0.0, offset + 0.50001);
        to = std::max(0.0, offset + 0.5001);
    }
    const QString pattern = QString::fromLatin1(value > 0 ? FILL_ABOVE_ZERO : FILL_BELOW_ZERO);
    return pattern.arg(name, background, fill, QString::number(from, 'g', 6), QString::number(to, 'g', 6), state);
}
}

void FillCenterSliderWithOption(bool fillOption, QSlider* slider, const QString& fill, const QString& fillDisabled,
                                const QString& fillHover, const QString& background,
                                const QString& backgroundDisabled, const QString& backgroundHover)
{
    if (!fillOption || !slider)
        return;
    const QString name = slider->objectName();
    const int value = slider->value();
    const int maximum = slider->maximum();
    QString sheet = CenterFillRule(name, value, maximum, background, fill, QStringLiteral("enabled")) +
                    CenterFillRule(name, value, maximum, backgroundDisabled, fillDisabled, QStringLiteral("!enabled"));
    // Comes last because a hovered slider matches the enabled rule too, and of equally specific
    // rules the later wins.
    if (!backgroundHover.isEmpty() && !fillHover.isEmpty())
        sheet += CenterFillRule(name, value, maximum, backgroundHover, fillHover, QStringLiteral("hover"));
    slider->setStyleSheet(sheet);
}

void FillCenterSliderStyle(QSlider* slider, const QString& fill, const QString& fillDisabled, const QString& fillHover,
                           const QString& background, const QString& backgroundDisabled,
                           const QString& backgroundHover)
{
    // The option is read on each call; while it is off, the sheet set before stays.
    FillCenterSliderWithOption(StyleProvider::Option(StyleProvider::FillSlider).toBool(), slider, fill, fillDisabled,
                               fillHover, background, backgroundDisabled, backgroundHover);
}
}
