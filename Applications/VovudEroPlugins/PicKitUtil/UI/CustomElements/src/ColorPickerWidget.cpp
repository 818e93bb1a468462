/*
 * Puts a pipette, a button that shows the current colour and a Korvel colour picker in one row.
 * The colour itself lives in fillColorPicker: color() reads it there, and setColor writes it there
 * and repaints customColorButton to match. A pick from the picker or the pipette goes through
 * setColorInternal, which sets the colour and then emits changedColor. The policy decides whether
 * a click on customColorButton opens the picker or toggles the button.
 */
#include <Korvel/VovudEro/PicKitUtil/ColorPickerWidget.h>

#include <Korvel/VovudEro/IObjectsConnectorID.h>
#include <Korvel/VovudEro/PicKitUtil/FloatingPalette.h>
#include <Korvel/VovudEro/PicKitUtil/PipetteButton.h>
#include <Korvel/VovudEro/PicKitUtil/StyleFix.h>

#include <Korvel/Gui/RColorPicker.h>
#include <Korvel/Util/ObjectsConnector.h>

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QVariant>

#include <utility>

namespace Korvel::VovudEro
{
class Ui_ColorPickerWidget
{
public:
    QHBoxLayout* horizontalLayout;
    Korvel::Gui::PipetteButton* screenColorPicker;
    QToolButton* customColorButton;
    Korvel::Gui::RColorPicker* fillColorPicker;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("ColorPickerWidget"));
        form->resize(222, 22);
        form->setMinimumSize(QSize(222, 22));
        form->setMaximumSize(QSize(222, 22));
        horizontalLayout = new QHBoxLayout(form);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(0);
        horizontalLayout->setContentsMargins(0, 0, 0, 0);
        screenColorPicker = new Korvel::Gui::PipetteButton(form);
        screenColorPicker->setObjectName(QStringLiteral("screenColorPicker"));
        screenColorPicker->setMinimumSize(QSize(32, 22));
        screenColorPicker->setMaximumSize(QSize(32, 22));
        horizontalLayout->addWidget(screenColorPicker);
        customColorButton = new QToolButton(form);
        // setColor builds its style sheet selector from this name, so the button needs a non-empty
        // one.
        customColorButton->setObjectName(QStringLiteral("customColorButton"));
        // Preferred lets the button take the width the others leave: with no spacing or margins,
        // 222 - 32 - 22 = 168 pixels.
        customColorButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        customColorButton->setFocusPolicy(Qt::ClickFocus);
        horizontalLayout->addWidget(customColorButton);
        fillColorPicker = new Korvel::Gui::RColorPicker(form);
        fillColorPicker->setObjectName(QStringLiteral("fillColorPicker"));
        fillColorPicker->setMinimumSize(QSize(22, 22));
        fillColorPicker->setMaximumSize(QSize(22, 22));
        fillColorPicker->setFocusPolicy(Qt::ClickFocus);
        fillColorPicker->setProperty("Colorized", QVariant(false));
        horizontalLayout->addWidget(fillColorPicker);
        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("ColorPickerWidget", "Form"));
        customColorButton->setText(QString());
        fillColorPicker->setText(QCoreApplication::translate("ColorPickerWidget", "PushButton"));
    }
};

ColorPickerWidget::ColorPickerWidget(QWidget* parent)
    : QWidget(parent)
    , m_form(new Ui_ColorPickerWidget)
{
    m_form->setupUi(this);
    m_form->fillColorPicker->setCheckable(true);
    m_form->customColorButton->setCheckable(true);
    m_form->screenColorPicker->SetFloatingPalette(
        QPointer<Korvel::Gui::AbstractFloatingPalette>(new FloatingPalette(this)));
    // Runs after setupUi because it touches customColorButton. OpenPicker makes that button
    // non-checkable again, until SetPolicy(Checkable) is called.
    SetPolicy(OpenPicker);
    // The leading 1 is what Qt's SLOT() macro puts before a slot name. The slot is found by this
    // text at run time, so renaming OnDrawingToolChanged means changing the string too.
    Util::ObjectsConnector::registerReceiver(VovudEroInt::IObjectsConnectorID::DRAWING_TOOL_CHANGED, this,
                                             "1OnDrawingToolChanged()", false);

    connect(m_form->fillColorPicker, &Korvel::Gui::RColorPicker::changedColor, this,
            &ColorPickerWidget::setColorInternal);
    connect(m_form->screenColorPicker, &Korvel::Gui::PipetteButton::colorPicked, this,
            &ColorPickerWidget::setColorInternal);
    connect(m_form->screenColorPicker, &QAbstractButton::clicked, this, &ColorPickerWidget::pipetteClicked);
    // The lambda reads m_policy at each click, so a later SetPolicy needs no new connection.
    connect(m_form->customColorButton, &QAbstractButton::clicked, this, [this] {
        if (m_policy == OpenPicker)
            m_form->fillColorPicker->click();
    });

    for (QWidget* button : {static_cast<QWidget*>(m_form->fillColorPicker),
                            static_cast<QWidget*>(m_form->customColorButton),
                            static_cast<QWidget*>(m_form->screenColorPicker)})
        StyleFix::Instance().TrackHover(button, QString()).TrackOpacity(button, 0.5);
}

ColorPickerWidget::~ColorPickerWidget()
{
    delete m_form;
}

QColor ColorPickerWidget::color() const
{
    return m_form->fillColorPicker->color();
}

void ColorPickerWidget::setColor(const QColor& color)
{
    m_form->fillColorPicker->setColor(color);
    // The id selector keeps the rule to the button itself. color.name() has the form #rrggbb, so
    // QColor(255, 128, 0) gives #customColorButton{background-color: #ff8000;} and an alpha value
    // does not show on the button.
    m_form->customColorButton->setStyleSheet(
        QStringLiteral("#%1{background-color: %2;}").arg(m_form->customColorButton->objectName(), color.name()));
}

void ColorPickerWidget::setToolTip(const QString& text)
{
    // An unhandled tooltip event passes to the parent widget, so the own text is cleared;
    // otherwise hovering the pipette could show it.
    QWidget::setToolTip(QString());
    m_form->fillColorPicker->setToolTip(text);
    m_form->customColorButton->setToolTip(text);
}

void ColorPickerWidget::SetScreenGrabber(std::shared_ptr<const Korvel::Gui::IScreenGrabber> grabber)
{
    m_form->screenColorPicker->SetScreenGrabber(std::move(grabber));
}

Korvel::Gui::RColorPicker* ColorPickerWidget::GetColorPicker() const
{
    return m_form->fillColorPicker;
}

QToolButton* ColorPickerWidget::GetButton() const
{
    return m_form->customColorButton;
}

void ColorPickerWidget::SetPolicy(Policy policy)
{
    m_policy = policy;
    m_form->customColorButton->setCheckable(policy == Checkable);
}

void ColorPickerWidget::OnDrawingToolChanged()
{
    m_form->screenColorPicker->Discard();
}

// The colour is set before the signal goes out, so a listener that calls color() gets the new one.
// The final setChecked acts only under Checkable, because Qt ignores it on a button that is not
// checkable.
void ColorPickerWidget::setColorInternal(const QColor& color)
{
    setColor(color);
    // A listener may close the panel that holds this widget.
    const QPointer<ColorPickerWidget> self(this);
    emit changedColor(color);
    if (self)
        m_form->customColorButton->setChecked(true);
}

void ColorPickerWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_form->retranslateUi(this);
}
}
