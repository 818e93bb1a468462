/*
 * Couples a slider and a spin box over one integer and reports user edits as a start, value
 * changes and a finish. The slider supplies the value signals and is what GetValue reads; the spin
 * box holds the focus, which an event filter turns into the same start and finish signals.
 * SetValue and SetConstraint write both controls silently, while ApplySliderValue reports like a
 * user edit.
 */
#include <Korvel/VovudEro/PicKitUtil/AbstractSliderWidget.h>

#include "ui_AbstractSliderWidget.h"

#include <Korvel/App/Application.h>
#include <Korvel/Util/ObjectsConnector.h>
#include <Korvel/Util/WidgetStyle.h>
#include <Korvel/VovudEro/PropertyConstants.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <cstring>

namespace Korvel::VovudEro
{
namespace
{
// The leading 1 is the code Qt's SLOT macro puts before a signature; the connection is made by
// this text, so it must change together with ChangeValue.
const char* const CHANGE_VALUE_SLOT = "1ChangeValue(bool)";
const char* const HORIZONTAL_LAYOUT = "horizontalLayout";

void SelectSpinBoxText(QAbstractSpinBox* spinBox)
{
    spinBox->selectAll();
}

void RaiseMainWindow()
{
    App::Application* application = App::Application::Instance();
    QWidget* window = application ? application->GetMainWindow() : nullptr;
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}
}

AbstractSliderWidget::AbstractSliderWidget(QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags), m_ui(new Ui_AbstractSliderWidget)
{
    m_ui->setupUi(this);
    connect(m_ui->slider, &ClickSlider::valueChanged, this, &AbstractSliderWidget::valueChanging);
    connect(m_ui->slider, &ClickSlider::sliderReleased, this, &AbstractSliderWidget::valueChangeFinished);
    connect(m_ui->slider, &ClickSlider::sliderPressedBeforeChanged, this, &AbstractSliderWidget::valueChangeStarted);
    connect(m_ui->slider, &ClickSlider::wheelFinished, this, &AbstractSliderWidget::valueChangeFinished);
    Util::RemoveMacFocusBorder(m_ui->spinBox);
    m_ui->spinBox->installEventFilter(this);
    setFocusPolicy(Qt::TabFocus);
    m_ui->slider->setFocusPolicy(Qt::NoFocus);
}

AbstractSliderWidget::~AbstractSliderWidget()
{
    delete m_ui;
}

// Returning false hands the event on to the spin box; only Return is consumed here. Enter on the
// keypad is Qt::Key_Enter and passes through.
bool AbstractSliderWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_ui->spinBox)
        return false;
    switch (event->type())
    {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Return)
            return false;
        if (m_nextSpinBox)
        {
            m_nextSpinBox->setFocus(Qt::OtherFocusReason);
            m_nextSpinBox->selectAll();
        }
        else
            m_ui->spinBox->clearFocus();
        return true;
    case QEvent::FocusIn:
        emit valueChangeStarted();
        return false;
    case QEvent::FocusOut:
        emit valueChangeFinished();
        return false;
    case QEvent::Wheel:
        // The overlay of the screen painting has no main window.
        if (!m_ui->spinBox->hasFocus())
            RaiseMainWindow();
        return false;
    default:
        return false;
    }
}

void AbstractSliderWidget::focusInEvent(QFocusEvent*)
{
    m_ui->spinBox->setFocus(Qt::OtherFocusReason);
    m_ui->spinBox->selectAll();
}

void AbstractSliderWidget::clearFocus()
{
    QWidget::clearFocus();
    m_ui->spinBox->clearFocus();
}

void AbstractSliderWidget::ApplySliderValue(int value)
{
    // Ends a text edit still open in the spin box first, so its finish comes before the start of
    // this change and the pairs don't overlap.
    clearFocus();
    emit valueChangeStarted();
    m_ui->slider->setValue(value);
    emit valueChangeFinished();
}

void AbstractSliderWidget::ChangeValue(bool increase)
{
    if (!m_ui->slider->isVisible())
        return;
    const int step = m_ui->slider->singleStep();
    ApplySliderValue(m_ui->slider->value() + (increase ? step : -step));
}

AbstractSliderWidget* AbstractSliderWidget::SetValue(int value)
{
    // With signals blocked the controls can't update each other, so both are set here. The
    // slider's colours still follow, because ClickSlider::setValue restyles directly.
    const QSignalBlocker sliderBlocker(m_ui->slider);
    const QSignalBlocker spinBoxBlocker(m_ui->spinBox);
    m_ui->slider->setValue(value);
    m_ui->spinBox->setValue(value);
    return this;
}

AbstractSliderWidget* AbstractSliderWidget::SetConstraint(int min, int max)
{
    // ClickSlider::setMinimum reads the slider's fill type to choose its style, so the type is
    // handed over before the range.
    const QString fillType = QFrame::property(ClickSlider::SLIDER_FILL_TYPE_TAG).toString();
    if (!fillType.isEmpty())
        Util::ApplyWidgetStyle(m_ui->slider, fillType, ClickSlider::SLIDER_FILL_TYPE_TAG);
    const QVariant fillColor = QFrame::property(PropertyConstants::FILL_COLOR);
    if (!fillColor.isNull())
        Util::ApplyWidgetStyle(m_ui->slider, fillColor.toString(), PropertyConstants::FILL_COLOR);
    // A narrower range clamps both controls without a report: at 80, a new range of 0 to 50 leaves
    // both at 50 and valueChanging isn't emitted.
    const QSignalBlocker sliderBlocker(m_ui->slider);
    const QSignalBlocker spinBoxBlocker(m_ui->spinBox);
    m_ui->slider->setMinimum(min);
    m_ui->slider->setMaximum(max);
    m_ui->spinBox->setMinimum(min);
    m_ui->spinBox->setMaximum(max);
    return this;
}

AbstractSliderWidget* AbstractSliderWidget::SetPageStep(int step)
{
    m_ui->slider->setPageStep(step);
    return this;
}

int AbstractSliderWidget::GetValue() const
{
    return m_ui->slider->value();
}

int AbstractSliderWidget::PageStep() const
{
    return m_ui->slider->pageStep();
}

AbstractSliderWidget* AbstractSliderWidget::SetTabOrderNext(AbstractSliderWidget* next)
{
    m_nextSpinBox = next->m_ui->spinBox;
    QWidget::setTabOrder(m_ui->spinBox, next->m_ui->spinBox);
    // Returns the next widget, not this one, so chained calls walk down a column:
    // a->SetTabOrderNext(b)->SetTabOrderNext(c).
    return next;
}

AbstractSliderWidget* AbstractSliderWidget::SetTabOrderPrev(AbstractSliderWidget* prev)
{
    QAbstractSpinBox* target = prev->m_ui->spinBox;
    auto* forwarder = new SpinBoxFocusForwarder(target, &SelectSpinBoxText, target->parentWidget());
    QWidget::setTabOrder(forwarder, m_ui->spinBox);
    return this;
}

void AbstractSliderWidget::SetTabOrderLast(AbstractSliderWidget* first)
{
    // QWidget::setTabOrder moves its second widget behind the first. Naming the first spin box
    // itself would pull it out of its place in the chain, so a forwarder owned by that spin box's
    // parent stands at the end instead.
    QAbstractSpinBox* target = first->m_ui->spinBox;
    auto* forwarder = new SpinBoxFocusForwarder(target, &SelectSpinBoxText, target->parentWidget());
    QWidget::setTabOrder(m_ui->spinBox, forwarder);
}

void AbstractSliderWidget::SetIncreaseEventName(const QString& id, bool enable)
{
    if (enable)
        Util::ObjectsConnector::registerReceiver(id, this, CHANGE_VALUE_SLOT, false);
    else
        Util::ObjectsConnector::unregisterReceiver(id, this, CHANGE_VALUE_SLOT);
}

void AbstractSliderWidget::setAccessibleName(const QString& name)
{
    QWidget::setAccessibleName(name);
    UpdateName();
}

void AbstractSliderWidget::UpdateName()
{
    // The accessible name stays untranslated and serves as the lookup key, so the label can be
    // translated again after a language change.
    m_ui->label->setText(QCoreApplication::translate("Korvel::VovudEro::AbstractSliderWidget",
                                                     accessibleName().toUtf8().constData()));
}

void AbstractSliderWidget::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
    {
        m_ui->retranslateUi(this);
        UpdateName();
    }
}

void AbstractSliderWidget::setProperty(const char* name, const QVariant& value)
{
    // Only a true value rebuilds the layout; a later false is stored but doesn't bring the old one
    // back.
    if (std::strcmp(name, HORIZONTAL_LAYOUT) == 0 && value.toBool())
        ChangeLayoutToHorizontal();
    if (std::strcmp(name, PropertyConstants::UI_INTERACTION) == 0)
        m_ui->slider->setProperty(name, value);
    else
        QFrame::setProperty(name, value);
}

void AbstractSliderWidget::ChangeLayoutToHorizontal()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    QLayout* current = layout();
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    {
        // Only what the form lays out: the focus forwarders of a tab order are children too.
        if (current && current->indexOf(child) < 0)
            continue;
        if (current)
            current->removeWidget(child);
        row->addWidget(child);
    }
    // setLayout refuses a widget that still has a layout, so the old one goes first; deleting a
    // layout leaves its widgets alive.
    delete current;
    setLayout(row);
    m_ui->label->setAlignment(Qt::AlignRight);
}
}
