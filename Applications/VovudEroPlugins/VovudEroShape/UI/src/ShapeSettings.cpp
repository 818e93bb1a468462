/*
 * Edits the look of one shape: colours, opacity, thickness, line type and outline. Setup takes the
 * shape into edited, shows the controls that suit its kind and fills them with signals blocked.
 * From then on a control writes its value into edited; sliders announce itemPreview while they
 * move and itemStateChanged when they stop, the other controls send itemStateChanged at once.
 * FillSettings goes the other way and copies the current control values into a shape supplied by
 * the caller. Setup has to come before the handlers or FillSettings, as both rely on edited.
 */
#include <Korvel/VovudEro/VovudEroShape/ShapeSettings.h>

#include <Korvel/VovudEro/VovudEroShape/RenderSettings.h>
#include <Korvel/VovudEro/VovudEroShape/ShapeInfoMetaType.h>

#include <Korvel/VovudEro/PicKitUtil/AbstractSliderWidget.h>
#include <Korvel/VovudEro/PicKitUtil/ColorPickerWidget.h>
#include <Korvel/VovudEro/PicKitUtil/LineTypeComboBox.h>
#include <Korvel/VovudEro/PicKitUtil/LinearConversionSlider.h>
#include <Korvel/VovudEro/PicKitUtil/SceneItemsConnectorID.h>

#include <Korvel/Gui/RColorPicker.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/Util/ObjectsConnector.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace Korvel::VovudEro::VovudEroShape
{
namespace
{
const std::string ERROR_MESSAGE = "Settings must represent RenderType for this widget!";
const std::string DISPLAY_LOGIC_ERROR = "Logic error - we must not show field for settings that don't have it.";
// A slider's caption is its name translated again in the slider's own context.
[[maybe_unused]] const char* const SLIDER_NAMES[] = {
    QT_TRANSLATE_NOOP("Korvel::VovudEro::AbstractSliderWidget", "Thickness:"),
    QT_TRANSLATE_NOOP("Korvel::VovudEro::AbstractSliderWidget", "Opacity:"),
    QT_TRANSLATE_NOOP("Korvel::VovudEro::AbstractSliderWidget", "Outline Thickness:"),
};
// Setup allows these kinds a thickness of up to 250, the others up to 50.
constexpr int WIDE_LINE_KINDS = PhotoCore::SHAPE_TYPE_LINE | PhotoCore::SHAPE_TYPE_ARROW
                                | PhotoCore::SHAPE_TYPE_SHAPED_ARROW;

using BaseSettings = PhotoCore::RenderingTypeBase;
using LineSettings = PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase;

// Alpha is fixed at 255 because transparency is kept apart, in the opacity field, and must not be
// stored a second time in the colour.
Proc::Color Opaque(const QColor& colour)
{
    return Proc::Color(std::uint8_t(colour.red()), std::uint8_t(colour.green()), std::uint8_t(colour.blue()), 255);
}

// Drops the stored alpha as well, so the comparisons in Setup do not see a difference in alpha
// against an opaque picker colour.
QColor ToQColor(const Proc::Color& colour)
{
    return QColor(colour.red(), colour.green(), colour.blue(), 255);
}

QFrame* Separator(const QString& name, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel* Label(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    label->setIndent(0);
    return label;
}

// Blocks a widget's signals and restores the previous state on leaving, also by an exception.
class SignalBlock
{
public:
    explicit SignalBlock(QObject* object) : object(object), was(object->blockSignals(true)) {}
    ~SignalBlock() { object->blockSignals(was); }
    // A copy would restore the signal state a second time, perhaps while the original still needs
    // the block.
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;

private:
    QObject* object;
    bool was;
};
}

// The order matters: SetTexts and Connect use the widgets BuildForm creates. Connect follows the
// ranges and default colours, so that setting those cannot run handlers that write into edited
// while it is still empty.
ShapeSettings::ShapeSettings(QWidget* parent)
    : QWidget(parent)
    , opacityMapping(0, 100, 15, 255)
{
    BuildForm();
    SetTexts();
    outlineThicknessSlider->Initialize(0, 0.0, 25, 0.25, 0);
    opacitySlider->SetConstraint(1, 100);
    colorPicker->GetColorPicker()->setDefaultColor(Qt::red);
    outlineColorPicker->GetColorPicker()->setDefaultColor(Qt::black);
    Connect();
    namespace Ids = PicKitShapes;
    Util::ObjectsConnector::registerEmitter(Ids::IObjectsConnectorID::SHAPE_ITEM_STATE_CHANGED, this,
                                            "2itemStateChanged(PhotoCore::ShapeInfo)", false);
    Util::ObjectsConnector::registerEmitter(Ids::IObjectsConnectorID::SHAPE_ITEM_STATE_PREVIEW, this,
                                            "2itemPreview(PhotoCore::ShapeInfo)", false);
    Util::ObjectsConnector::registerEmitter(Ids::IObjectsConnectorID::SHAPE_ITEM_STATE_PREVIEW_START, this,
                                            "2itemPreviewStart()", false);
    RegisterShapeInfoMetaType();
}

ShapeSettings::~ShapeSettings() = default;

// Creates the controls from top to bottom: colour beside line type, two sliders, a separator, the
// outline box and a last separator. Controls that Setup shows or hides together share a container
// widget, so one call covers the caption and its control. Qt's parent links own all of them.
void ShapeSettings::BuildForm()
{
    resize(298, 317);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* panelLayout = new QVBoxLayout(this);
    panelLayout->setObjectName(QStringLiteral("verticalLayout_6"));
    panelLayout->setSpacing(0);
    panelLayout->setContentsMargins(0, 0, 0, 0);

    elementPropertiesBox = new QFrame(this);
    elementPropertiesBox->setObjectName(QStringLiteral("elementPropertiesBox"));
    elementPropertiesBox->setFrameShape(QFrame::NoFrame);
    auto* elementLayout = new QVBoxLayout(elementPropertiesBox);
    elementLayout->setObjectName(QStringLiteral("verticalLayout_7"));
    elementLayout->setSpacing(1);
    elementLayout->setContentsMargins(12, 0, 12, 7);

    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    // Just the bottom margin is replaced; the other three keep what the layout reports.
    const QMargins margins = row->contentsMargins();
    row->setContentsMargins(margins.left(), margins.top(), margins.right(), 8);
    colorWidget = new QWidget(elementPropertiesBox);
    colorWidget->setObjectName(QStringLiteral("colorWidget"));
    auto* colorLayout = new QVBoxLayout(colorWidget);
    colorLayout->setObjectName(QStringLiteral("verticalLayout"));
    colorLayout->setSpacing(4);
    colorLayout->setContentsMargins(0, 0, 0, 0);
    colorLabel = Label(QStringLiteral("label"), colorWidget);
    colorPicker = new ColorPickerWidget(colorWidget);
    colorPicker->setObjectName(QStringLiteral("colorPicker"));
    colorPicker->setMinimumSize(10, 10);
    colorPicker->setFocusPolicy(Qt::ClickFocus);
    colorLayout->addWidget(colorLabel);
    colorLayout->addWidget(colorPicker);
    row->addWidget(colorWidget);
    row->addSpacing(12);
    lineTypeWidget = new QWidget(elementPropertiesBox);
    lineTypeWidget->setObjectName(QStringLiteral("lineTypeWidget"));
    auto* lineTypeLayout = new QVBoxLayout(lineTypeWidget);
    lineTypeLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    lineTypeLayout->setSpacing(4);
    lineTypeLayout->setContentsMargins(0, 0, 0, 0);
    lineTypeLabel = Label(QStringLiteral("label_2"), lineTypeWidget);
    lineTypeComboBox = new LineTypeComboBox(lineTypeWidget);
    lineTypeComboBox->setObjectName(QStringLiteral("lineTypeComboBox"));
    lineTypeLayout->addWidget(lineTypeLabel);
    lineTypeLayout->addWidget(lineTypeComboBox);
    row->addWidget(lineTypeWidget);
    elementLayout->addLayout(row);

    auto* sliders = new QVBoxLayout;
    sliders->setObjectName(QStringLiteral("verticalLayout_3"));
    sliders->setSpacing(3);
    thicknessSlider = new AbstractSliderWidget(elementPropertiesBox);
    thicknessSlider->setObjectName(QStringLiteral("thicknessSlider"));
    opacitySlider = new AbstractSliderWidget(elementPropertiesBox);
    opacitySlider->setObjectName(QStringLiteral("opacitySlider"));
    sliders->addWidget(thicknessSlider);
    sliders->addWidget(opacitySlider);
    elementLayout->addLayout(sliders);
    panelLayout->addWidget(elementPropertiesBox);
    panelLayout->addWidget(Separator(QStringLiteral("line"), this));

    outlinePropertiesBox = new QFrame(this);
    outlinePropertiesBox->setObjectName(QStringLiteral("outlinePropertiesBox"));
    outlinePropertiesBox->setFrameShape(QFrame::NoFrame);
    auto* outlineLayout = new QVBoxLayout(outlinePropertiesBox);
    outlineLayout->setObjectName(QStringLiteral("verticalLayout_5"));
    outlineLayout->setSpacing(7);
    outlineLayout->setContentsMargins(12, 7, 12, 7);
    auto* outlineColorWidget = new QWidget(outlinePropertiesBox);
    outlineColorWidget->setObjectName(QStringLiteral("outlineColorWidget"));
    auto* outlineColorLayout = new QVBoxLayout(outlineColorWidget);
    outlineColorLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    outlineColorLayout->setSpacing(4);
    outlineColorLayout->setContentsMargins(0, 0, 0, 0);
    outlineColorLabel = Label(QStringLiteral("label_3"), outlineColorWidget);
    outlineColorPicker = new ColorPickerWidget(outlineColorWidget);
    outlineColorPicker->setObjectName(QStringLiteral("outlineColorPicker"));
    outlineColorPicker->setMinimumSize(10, 10);
    outlineColorPicker->setFocusPolicy(Qt::ClickFocus);
    outlineColorLayout->addWidget(outlineColorLabel);
    outlineColorLayout->addWidget(outlineColorPicker);
    outlineThicknessSlider = new LinearConversionSlider(outlinePropertiesBox);
    outlineThicknessSlider->setObjectName(QStringLiteral("outlineThicknessSlider"));
    outlineLayout->addWidget(outlineColorWidget);
    outlineLayout->addWidget(outlineThicknessSlider);
    panelLayout->addWidget(outlinePropertiesBox);
    // Kept in a member, unlike the separator above, because Setup hides it together with the
    // outline box.
    lineLast = Separator(QStringLiteral("lineLast"), this);
    panelLayout->addWidget(lineLast);
}

// Runs once from the constructor and again on each language change, so a new text has to be set
// here and not in BuildForm to follow the language.
void ShapeSettings::SetTexts()
{
    setWindowTitle(QCoreApplication::translate("ShapeSettings", "Form"));
    colorLabel->setText(QCoreApplication::translate("ShapeSettings", "Color:"));
    colorPicker->setToolTip(QCoreApplication::translate("ShapeSettings", "Fill Color"));
    lineTypeLabel->setText(QCoreApplication::translate("ShapeSettings", "Line type:"));
    thicknessSlider->setAccessibleName(QCoreApplication::translate("ShapeSettings", "Thickness:"));
    opacitySlider->setAccessibleName(QCoreApplication::translate("ShapeSettings", "Opacity:"));
    outlineColorLabel->setText(QCoreApplication::translate("ShapeSettings", "Outline Color:"));
    outlineColorPicker->setToolTip(QCoreApplication::translate("ShapeSettings", "Outline Color"));
    outlineThicknessSlider->setAccessibleName(QCoreApplication::translate("ShapeSettings", "Outline Thickness:"));
}

// Separates passing changes from final ones. Moving a slider updates edited and emits itemPreview;
// releasing it emits itemStateChanged through OnItemStateChanged. A colour or line type has no
// intermediate stage and goes straight to itemStateChanged.
void ShapeSettings::Connect()
{
    // findChildren searches the whole widget tree, so the sliders inside both boxes are found. It
    // sees those that exist at this moment; a slider created later would need its own connections.
    for (AbstractSliderWidget* slider : findChildren<AbstractSliderWidget*>())
    {
        connect(slider, &AbstractSliderWidget::valueChangeStarted, this, &ShapeSettings::itemPreviewStart);
        connect(slider, &AbstractSliderWidget::valueChangeFinished, this, &ShapeSettings::OnItemStateChanged);
    }
    // The false argument goes with a result that is used without a null test. That fits here
    // because the thickness slider is hidden for markers, so a user can move it just for the other
    // kinds.
    connect(thicknessSlider, &AbstractSliderWidget::valueChanging, this, [this](int value) {
        GetRenderSettings<LineSettings>(edited, false, DISPLAY_LOGIC_ERROR)->thickness = value;
        emit itemPreview(edited);
    });
    // The integer in the signal is ignored. GetValue gives the value in the unit that Setup passes
    // to SetValue and FillSettings stores.
    connect(outlineThicknessSlider, &AbstractSliderWidget::valueChanging, this, [this](int) {
        GetRenderSettings<LineSettings>(edited, false, DISPLAY_LOGIC_ERROR)->outlineThickness =
            outlineThicknessSlider->GetValue();
        emit itemPreview(edited);
    });
    // The slider's value goes through opacityMapping before it is stored. The result is cut to
    // eight bits, so the mapping has to stay within 0 to 255.
    connect(opacitySlider, &AbstractSliderWidget::valueChanging, this, [this](int value) {
        GetRenderSettings<BaseSettings>(edited, false, DISPLAY_LOGIC_ERROR)->opacity =
            std::uint8_t(opacityMapping.GetForward(value));
        emit itemPreview(edited);
    });
    connect(colorPicker, &ColorPickerWidget::changedColor, this, [this](QColor colour) {
        GetRenderSettings<BaseSettings>(edited, false, DISPLAY_LOGIC_ERROR)->color = Opaque(colour);
        emit itemStateChanged(edited);
    });
    connect(outlineColorPicker, &ColorPickerWidget::changedColor, this, [this](QColor colour) {
        GetRenderSettings<BaseSettings>(edited, false, DISPLAY_LOGIC_ERROR)->outlineColor = Opaque(colour);
        emit itemStateChanged(edited);
    });
    // The stored style is the item's user data, not its row, so entries can be reordered without
    // changing what is saved. With index -1 the data is an invalid QVariant and the style becomes
    // 0.
    connect(lineTypeComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        GetRenderSettings<LineSettings>(edited, false, DISPLAY_LOGIC_ERROR)->style =
            lineTypeComboBox->itemData(index, Qt::UserRole).toInt();
        emit itemStateChanged(edited);
    });
    connect(colorPicker, &ColorPickerWidget::pipetteClicked, this, &ShapeSettings::pipetteClicked);
    connect(outlineColorPicker, &ColorPickerWidget::pipetteClicked, this, &ShapeSettings::pipetteClicked);
}

// Replaces the red default from the constructor with yellow for markers; other kinds keep red.
void ShapeSettings::Initialize(PhotoCore::ShapeType kind)
{
    if (kind == PhotoCore::SHAPE_TYPE_MARKER)
        colorPicker->GetColorPicker()->setDefaultColor(Qt::yellow);
}

// Loads a shape into the panel without announcing a change. The shape must not be empty, since its
// kind is read right away to decide which controls are shown.
void ShapeSettings::Setup(const PhotoCore::ShapeInfo& shape)
{
    // Filling a control would otherwise run its handler, which writes into edited and emits
    // itemStateChanged while the other controls still show the previous shape. The array elements
    // are constructed in place, so the deleted copy constructor is no obstacle, and the blocks
    // last until the function returns.
    SignalBlock blocks[] = {SignalBlock(thicknessSlider), SignalBlock(lineTypeWidget), SignalBlock(colorPicker),
                            SignalBlock(outlineColorPicker), SignalBlock(opacitySlider),
                            SignalBlock(lineTypeComboBox), SignalBlock(outlineThicknessSlider)};
    (void)blocks;
    edited = PhotoCore::ShapeInfo(shape.GetImpl());
    const int kind = edited->GetShapeType();
    const bool marker = kind == PhotoCore::SHAPE_TYPE_MARKER;
    // Markers and shaped arrows have neither line type nor outline controls. A shaped arrow still
    // has its thickness slider, a marker does not; a line, an arrow, a rectangle or an ellipse
    // shows everything.
    const bool outlined = !marker && kind != PhotoCore::SHAPE_TYPE_SHAPED_ARROW;
    thicknessSlider->setVisible(!marker);
    // Set before SetValue below, so the thickness meets the range of its own kind: 200 fits a
    // line's 1 to 250 but not a rectangle's 1 to 50.
    thicknessSlider->SetConstraint(1, (kind & WIDE_LINE_KINDS) ? 250 : 50);
    lineTypeWidget->setVisible(outlined);
    outlinePropertiesBox->setVisible(outlined);
    lineLast->setVisible(outlined);
    // Lets the panel take the height of the controls that are now visible.
    adjustSize();

    const BaseSettings* base = GetRenderSettings<BaseSettings>(edited, false, ERROR_MESSAGE);
    // The picker is touched just when the colour really differs.
    if (ToQColor(base->color) != colorPicker->color())
        colorPicker->setColor(ToQColor(base->color));
    if (ToQColor(base->outlineColor) != outlineColorPicker->color())
        outlineColorPicker->setColor(ToQColor(base->outlineColor));
    opacitySlider->SetValue(opacityMapping.GetBackward(base->opacity));

    // With true the result may be null, for settings that have no line part. The three line
    // controls then keep their earlier values.
    if (const LineSettings* line = GetRenderSettings<LineSettings>(edited, true, ERROR_MESSAGE))
    {
        thicknessSlider->SetValue(line->thickness);
        // findData returns -1 for a style the box does not list, and setting row -1 leaves the box
        // without a selection.
        const int row = lineTypeComboBox->findData(line->style, Qt::UserRole, Qt::MatchExactly);
        if (row != lineTypeComboBox->currentIndex())
            lineTypeComboBox->setCurrentIndex(row);
        outlineThicknessSlider->SetValue(line->outlineThickness);
    }
}

// Writes what the controls show into target, which must already hold a shape. The tool identifier
// is the exception: it comes from edited, so Setup must have run. Controls hidden for the current
// kind are read too, and their values are stored when target has line settings.
void ShapeSettings::FillSettings(PhotoCore::ShapeInfo& target) const
{
    target->SetCurrentTool(edited->GetCurrentToolID());
    BaseSettings* base = GetRenderSettings<BaseSettings>(target, false, ERROR_MESSAGE);
    base->color = Opaque(colorPicker->color());
    base->outlineColor = Opaque(outlineColorPicker->color());
    // Opposite of GetBackward in Setup. A slider limited to 1 to 100 cannot stand for every byte
    // value, so an opacity may differ after passing through the panel.
    base->opacity = std::uint8_t(opacityMapping.GetForward(opacitySlider->GetValue()));
    if (LineSettings* line = GetRenderSettings<LineSettings>(target, true, ERROR_MESSAGE))
    {
        line->thickness = thicknessSlider->GetValue();
        line->style = lineTypeComboBox->currentData(Qt::UserRole).toInt();
        line->outlineThickness = outlineThicknessSlider->GetValue();
    }
}

// Reads the picker itself, so it also works before Setup, and returns the colour with full alpha.
Proc::Color ShapeSettings::GetCurrentColor(bool outline) const
{
    return Opaque(outline ? outlineColorPicker->color() : colorPicker->color());
}

// Ends a slider move. The value needs no reading here, because the valueChanging handlers have
// already written it into edited.
void ShapeSettings::OnItemStateChanged()
{
    emit itemStateChanged(edited);
}

void ShapeSettings::OnLineTypeChanged(int index)
{
    GetRenderSettings<LineSettings>(edited, false, ERROR_MESSAGE)->style =
        lineTypeComboBox->itemData(index, Qt::UserRole).toInt();
}

void ShapeSettings::changeEvent(QEvent* event)
{
    // The base class handles the event first; the captions are then set again in the new language.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetTexts();
}
}
