/*
 * Turns the movement of one slider into a live preview of one effect setting, then keeps or
 * discards the result. A change runs from EffectStart or the first EffectPreview, through repeated
 * Paint calls, to EffectStop, and m_previewRunning records whether such a run is open. Initialize
 * has to come first, because painting, reading a step and reporting rely on the binding, the
 * adjuster and the default it stores. Exceptions from the drawer are caught here, as these methods
 * run from Qt signals.
 */
#include "Korvel/VovudEro/PicKitUtil/OneAdjustEffectSettingsBaseWidget.h"

#include <Korvel/VovudEro/PicKitUtil/ClickableLabel.h>

#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>
#include <Korvel/PhotoCore/SettingsCore.h>

#include <glog/logging.h>

#include <QApplication>
#include <QMouseEvent>

#include <type_traits>

namespace Korvel::VovudEro
{
namespace
{
// The busy cursor for as long as it lives.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors, so each set needs exactly one restore; a copy would restore a
    // second time and pop a cursor that belongs to someone else.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The caption of a slider widget's form.
ClickableLabel* Caption(const AbstractSliderWidget& slider)
{
    // The form must hold a ClickableLabel with the object name "label", because the constructor
    // puts the result to use at once.
    return slider.findChild<ClickableLabel*>(QStringLiteral("label"));
}

// True just for event types that Qt delivers as QMouseEvent, which is what makes the static_cast
// in eventFilter valid.
bool IsMouseEvent(const QEvent* event)
{
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}
}

template <class Slider>
OneAdjustEffectSettingsBaseWidget<Slider>::OneAdjustEffectSettingsBaseWidget(const std::string& packageName,
                                                                              QWidget* parent)
    : Slider(parent, Qt::WindowFlags())
    , m_packageName(packageName)
    , m_timer(new QTimer(this))
{
    // The value before the change is the reference for FinishChange, which compares the final
    // value with it to choose between saving and discarding.
    QObject::connect(this, &AbstractSliderWidget::valueChangeStarted, this, [this] { m_startValue = this->GetValue(); });
    QObject::connect(this, &AbstractSliderWidget::valueChanging, this, [this](int) { EffectPreview(); });
    QObject::connect(this, &AbstractSliderWidget::valueChangeFinished, this, [this] { FinishChange(); });
    // The compact slider watches raw mouse events on its caption, since a single click there must
    // also end a change; the other slider needs only the double click.
    if constexpr (std::is_same_v<Slider, CompactSliderWidget>)
    {
        Caption(*this)->installEventFilter(this);
        // A caption click ends the change 300 ms after the release and not at once, which leaves
        // time for a second click to turn it into a reset to the default.
        m_timer->setSingleShot(true);
        m_timer->setInterval(300);
        QObject::connect(m_timer.data(), &QTimer::timeout, this, [this] { FinishChange(); });
    }
    else
    {
        QObject::connect(Caption(*this), &ClickableLabel::doubleClicked, this, [this] { ApplyDefaultValue(); });
    }
}

template <class Slider>
OneAdjustEffectSettingsBaseWidget<Slider>::~OneAdjustEffectSettingsBaseWidget() = default;

// The range is set before the value, and the binding is stored before GetAdjuster is called on it.
template <class Slider>
void OneAdjustEffectSettingsBaseWidget<Slider>::Initialize(int minimum, int maximum, int defaultValue,
                                                           const std::weak_ptr<IWorkspaceController>& controller,
                                                           const AdjustEffectSettings& binding)
{
    this->SetConstraint(minimum, maximum);
    m_defaultValue = defaultValue;
    Slider::SetValue(defaultValue);
    SetWorkspaceController(controller);
    m_binding = binding;
    m_adjuster = m_binding.GetAdjuster(this);
}

template <class Slider>
void OneAdjustEffectSettingsBaseWidget<Slider>::SetWorkspaceController(
    const std::weak_ptr<IWorkspaceController>& controller)
{
    StoreWorkspaceController(controller);
    // The earlier controller's handler may go with it: it hears nothing more from here.
    if (m_statisticsHandler)
        this->UnregisterEventHandler(m_statisticsHandler);
    // Cleared before the lookup, so an expired controller, or one without a handler, leaves no
    // stale pointer to unregister next time.
    m_statisticsHandler = nullptr;
    if (const std::shared_ptr<IWorkspaceController> alive = controller.lock())
        if (PhotoCore::IStatisticsEventHandler* handler = alive->GetStatisticsEventHandler())
        {
            this->RegisterEventHandler(handler);
            m_statisticsHandler = handler;
        }
}

// Shows the value stored in a step and returns true only if the step holds this effect with a
// value other than the default. With a default of 0, a stored 25 gives true, while a stored 0 or a
// step of another package gives false.
template <class Slider>
bool OneAdjustEffectSettingsBaseWidget<Slider>::SetValue(const PhotoCore::SettingsCore& step)
{
    if (step.effects.package.name != m_packageName)
    {
        // During a preview the slider stays where the user has moved it, even if the current step
        // belongs to another package.
        if (!m_previewRunning)
            Slider::SetValue(m_defaultValue);
        return false;
    }
    const PhotoCore::IEffectSettings::Ptr effect = PhotoCore::IEffectSettings::Find(step.effects.effects, m_binding.GetName());
    if (!effect)
    {
        LOG(WARNING) << "Effects exists but settings not found.";
        Slider::SetValue(m_defaultValue);
        return false;
    }
    const int value = m_adjuster.get(effect);
    Slider::SetValue(value);
    return value != m_defaultValue;
}

template <class Slider>
void OneAdjustEffectSettingsBaseWidget<Slider>::ResetToDefault()
{
    Slider::SetValue(m_defaultValue);
}

template <class Slider>
void OneAdjustEffectSettingsBaseWidget<Slider>::ApplyDefaultValue()
{
    // A slider already at its default applies nothing, so a double click there adds no change.
    if (this->GetValue() != m_defaultValue)
        this->ApplySliderValue(m_defaultValue);
}

template <class Slider>
void OneAdjustEffectSettingsBaseWidget<Slider>::EffectPreview()
{
    if (!m_previewRunning)
    {
        try
        {
            PaintStart();
            // Set only after PaintStart has returned: if it throws, the flag stays false and no
            // Paint follows without a start.
            m_previewRunning = true;
        }
        catch (...)
        {
            // The next change tries again.
            return;
        }
    }
    try
    {
        Paint();
    }
    catch (const std::exception& error)
    {
        // Dropping also clears the flag, so the next value change opens a new preview.
        DropPreview("paint", error);
    }
}

// Opens the preview ahead of the first value change; EffectPreview then finds the flag set and
// goes straight to painting. A failure leaves the flag false, and EffectPreview makes its own
// attempt.
template <class Slider>
void OneAdjustEffectSettingsBaseWidget<Slider>::EffectStart()
{
    try
    {
        PaintStart();
        m_previewRunning = true;
    }
    catch (...)
    {
    }
}

template <class Slider>
void OneAdjustEffectSettingsBaseWidget<Slider>::EffectStop(bool cancel)
{
    // Makes a second finish harmless, for example when the timer fires after valueChangeFinished
    // has already closed the preview.
    if (!m_previewRunning)
        return;
    try
    {
        PaintStop(cancel);
        m_previewRunning = false;
    }
    catch (const std::exception& error)
    {
        DropPreview("stop", error);
    }
}

template <class Slider>
bool OneAdjustEffectSettingsBaseWidget<Slider>::eventFilter(QObject* watched, QEvent* event)
{
    if constexpr (std::is_same_v<Slider, CompactSliderWidget>)
    {
        // Qt reports NoButton for mouse moves, so only left presses, releases and double clicks on
        // the caption pass this test.
        if (IsMouseEvent(event) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
            && watched == Caption(*this))
        {
            if (event->type() == QEvent::MouseButtonDblClick)
            {
                // The order matters: the preview is discarded, the finish pending from the first
                // click is stopped, and the slider returns to its starting value before the
                // default is compared. With start 20, preview 35 and default 0, the 35 is dropped,
                // the slider shows 20 again, and 0 is then applied as a change of its own.
                EffectStop(true);
                m_timer->stop();
                Slider::SetValue(m_startValue);
                ApplyDefaultValue();
                // Qt sends another release after a double click; the flag makes that release skip
                // the timer, which would otherwise finish a change that is already over.
                m_captionDoubleClicked = true;
                event->accept();
                return true;
            }
            if (event->type() == QEvent::MouseButtonRelease)
            {
                if (m_captionDoubleClicked)
                    m_captionDoubleClicked = false;
                else
                    m_timer->start();
                event->accept();
                return true;
            }
        }
    }
    return Slider::eventFilter(watched, event);
}

template <class Slider>
void OneAdjustEffectSettingsBaseWidget<Slider>::PaintStart()
{
    PreparePaint();
    const std::shared_ptr<IWorkspaceController> controller = GetWorkspaceController(false);
    if (!controller)
        return;
    controller->GetPhotoCoreDrawer()->PaintStart(PhotoCore::IPhotoCoreDrawerPainter::MAX_POS,
                                                 PhotoCore::IPhotoCoreDrawerPainter::MAX_POS);
}

template <class Slider>
void OneAdjustEffectSettingsBaseWidget<Slider>::Paint()
{
    const std::shared_ptr<IWorkspaceController> controller = GetWorkspaceController(false);
    if (!controller)
        return;
    const PhotoCore::EffectsSettings effects(m_binding());
    controller->GetPhotoCoreDrawer()->Paint(effects, false);
}

template <class Slider>
void OneAdjustEffectSettingsBaseWidget<Slider>::PaintStop(bool cancel)
{
    const BusyCursor busy;
    const std::shared_ptr<IWorkspaceController> controller = GetWorkspaceController(false);
    // Without a workspace nothing was painted, so nothing is kept or reported.
    if (!controller)
        return;
    const boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer = controller->GetPhotoCoreDrawer();
    if (cancel)
    {
        drawer->PaintStopWithoutSaving(false);
        return;
    }
    // The report comes after PaintStop has returned, so a result that could not be saved is never
    // counted as applied.
    drawer->PaintStop(PhotoCore::IPhotoCoreDrawerPainter::MAX_POS, PhotoCore::IPhotoCoreDrawerPainter::MAX_POS, false);
    ReportApplied();
}

template <class Slider>
void OneAdjustEffectSettingsBaseWidget<Slider>::FinishChange()
{
    // Ending on the starting value counts as a cancel: moving from 10 to 40 and back to 10 saves
    // nothing, while stopping at 40 saves the step.
    EffectStop(this->GetValue() == m_startValue);
}

// The step is a verb that completes the log sentence, such as "paint" or "stop". The flag is
// cleared before the drawer is called, so the widget can start afresh even if discarding fails
// too; that second exception is logged and goes no further.
template <class Slider>
void OneAdjustEffectSettingsBaseWidget<Slider>::DropPreview(const char* step, const std::exception& error)
{
    LOG(ERROR) << "The effect preview failed to " << step << " and is dropped: " << error.what();
    m_previewRunning = false;
    const std::shared_ptr<IWorkspaceController> controller = GetWorkspaceController(false);
    if (!controller)
        return;
    try
    {
        controller->GetPhotoCoreDrawer()->PaintStopWithoutSaving(false);
    }
    catch (const std::exception& again)
    {
        LOG(ERROR) << "The effect preview could not be dropped: " << again.what();
    }
}

template <class Slider>
void OneAdjustEffectSettingsBaseWidget<Slider>::ReportApplied()
{
    // An adjuster without a name has nothing to identify the setting by, so no event is sent.
    if (m_adjuster.name.empty())
        return;
    const std::string event = PhotoCore::IStatisticsEventHandler::NAME_EFFECT_ADJUST
                              + PhotoCore::IStatisticsEventHandler::SUFFIX_APPLIED;
    const std::map<std::string, std::string> parameters{
        {PhotoCore::IStatisticsEventHandler::KEY_SETTING_NAME, m_adjuster.name}};
    this->PerformAll(&PhotoCore::IStatisticsEventHandler::HandleStatisticsEvent, event, parameters);
}

// The member bodies live in this source file, so each slider type in use needs an explicit
// instantiation here; another type would compile but fail to link.
template class OneAdjustEffectSettingsBaseWidget<AbstractSliderWidget>;
template class OneAdjustEffectSettingsBaseWidget<CompactSliderWidget>;
}
