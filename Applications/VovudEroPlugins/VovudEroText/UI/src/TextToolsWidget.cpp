/*
 * Drives the settings panel for text shapes: control signals write into one held text shape,
 * current, and signals then pass it on as a preview while a value is being changed or as a
 * committed state afterwards. In the other direction, Setup copies a selected shape into current
 * and the controls with their signals blocked, so that showing a shape does not edit it. Previews
 * and commits are sent while the selected kind is text; otherwise an edit stays in current, from
 * which the add button takes the style of the next shape. Construction order matters: the form is
 * built, settings are loaded and shown, and the bus and control connections follow. The workspace
 * controller supplies the drawer used to read, add and remove shapes, and may be absent or
 * replaced.
 */
#include <Korvel/VovudEro/VovudEroText/TextToolsWidget.h>

#include <Korvel/VovudEro/VovudEroText/DrawingToolText.h>
#include <Korvel/VovudEro/VovudEroText/FontFamilyCombobox.h>
#include <Korvel/VovudEro/VovudEroText/FontSizeSteps.h>
#include <Korvel/VovudEro/VovudEroText/IObjectsConnectorID.h>

#include <Korvel/VovudEro/IObjectsConnectorID.h>
#include <Korvel/VovudEro/IPhotoPlugin.h>
#include <Korvel/VovudEro/IScene.h>
#include <Korvel/VovudEro/PaintTools.h>
#include <Korvel/VovudEro/PicKitUtil/AbstractSliderWidget.h>
#include <Korvel/VovudEro/PicKitUtil/ColorPickerWidget.h>
#include <Korvel/VovudEro/PicKitUtil/GeometryUtils.h>
#include <Korvel/VovudEro/PicKitUtil/GuardedSlot.h>
#include <Korvel/VovudEro/PicKitUtil/LinearConversionSlider.h>
#include <Korvel/VovudEro/PicKitUtil/SceneItemsConnectorID.h>
#include <Korvel/VovudEro/PicKitUtil/StyleProvider.h>
#include <Korvel/VovudEro/PicKitUtil/ToolActivator.h>

#include <Korvel/App/ISettingsManager.h>
#include <Korvel/Exception.h>
#include <Korvel/Gui/RColorPicker.h>
#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>
#include <Korvel/PhotoCore/IStatisticsEventHandler.h>
#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/PhotoUtil/Settings.h>
#include <Korvel/Proc/Color.h>
#include <Korvel/Util/ObjectsConnector.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <glog/logging.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <typeinfo>

namespace Korvel::VovudEro::VovudEroText
{
namespace
{
using TextSettings = PhotoCore::TextInfoDetails::RenderingType;
// Combined bit mask, so one call counts or removes both kinds of shape.
constexpr auto TEXT_AND_BALLOON = PhotoCore::ShapeType(PhotoCore::SHAPE_TYPE_TEXT | PhotoCore::SHAPE_TYPE_BALLOON);

// Drops the alpha of the picked colour. Transparency lives in the separate opacity fields, so
// colours taken from the pickers are stored with alpha 255.
Proc::Color Opaque(const QColor& colour)
{
    return Proc::Color(std::uint8_t(colour.red()), std::uint8_t(colour.green()), std::uint8_t(colour.blue()), 255);
}

// Forces alpha 255, so that a stored colour with another alpha is compared with, and shown in, a
// picker by its red, green and blue alone.
QColor ToQColor(const Proc::Color& colour)
{
    return QColor(colour.red(), colour.green(), colour.blue(), 255);
}

// Halves away from zero.
int RoundHalfAway(double value)
{
    // The int cast truncates toward zero, so the half has to be added with the sign of the value:
    // 2.5 becomes 3.0 and then 3, and -2.5 becomes -3.0 and then -3.
    return value >= 0 ? int(value + 0.5) : int(value - 0.5);
}

// The angle as the rotation slider shows it, in (-180, 180].
double SliderAngle(double angle)
{
    // The small tolerance returns angles at either end unchanged, so that a value such as 180 plus
    // a rounding error does not jump to the opposite end of the slider.
    if (angle > -180.00001 && angle < 180.00001)
        return angle;
    // fmod keeps the sign of its first operand, so negative angles are raised first: -270 becomes
    // 90.
    while (angle < -180)
        angle += 360;
    // Shifting by 180 before and after the remainder centres the range on zero: for 270, 450
    // modulo 360 is 90, and 90 less 180 gives -90.
    return std::fmod(angle + 180, 360) - 180;
}

// A decimal integer, 0 when the text is none.
std::int64_t ToSize(const QString& text)
{
    bool ok = false;
    // Surrounding blanks are accepted, so " 12 " gives 12. Empty text, "12.5" and numbers too
    // large for 64 bits fail the conversion and give 0, which the font size handlers ignore as
    // below 10.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// Blocks the signals of one object for a scope. It restores the earlier state instead of just
// unblocking, so blocks nest: an inner one on an already blocked object leaves it blocked. The
// object must be non-null and must outlive the block.
class SignalBlock
{
public:
    explicit SignalBlock(QObject* object) : object(object), was(object->blockSignals(true)) {}
    ~SignalBlock() { object->blockSignals(was); }
    // A copy would restore the signals a second time, at the wrong moment. The array in Setup
    // still works because each element is constructed in place from its temporary expression.
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;

private:
    QObject* object;
    bool was;
};
}

// Builds and fills the panel before connecting it, so that the initial values do not pass through
// the edit handlers. The paint tool must still be alive here, because it is dereferenced to add
// the activator button.
TextToolsWidget::TextToolsWidget(std::weak_ptr<IPaintTool> paintTool, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , ToolWidget(PhotoCore::IToolsId::TEXT, std::move(paintTool))
    , current(TextShape(PhotoCore::IToolsId::TEXT))
    , opacityMapping(0, 100, 15, 255)
    , backgroundOpacityMapping(0, 100, 0, 255)
{
    activator = new ToolActivator(this);
    activator->hide();
    alignmentGroup = new QButtonGroup(this);
    BuildForm();

    GetPaintTool()->AddToolActivator(QPointer<QToolButton>(activator.data()), PaintTools::TEXT);

    styleSpacer->changeSize(StyleProvider::Option(StyleProvider::TextSpacer).toInt(), 0, QSizePolicy::Minimum,
                            QSizePolicy::Minimum);
    if (auto* grid = findChild<QGridLayout*>(QStringLiteral("gridLayout_2")))
        grid->setContentsMargins(12, 12, 12, StyleProvider::Option(StyleProvider::TextBottomMargin).toInt());

    textColorPicker->GetColorPicker()->setDefaultColor(Qt::white);
    borderColorPicker->GetColorPicker()->setDefaultColor(Qt::white);
    outlineColorPicker->GetColorPicker()->setDefaultColor(Qt::black);
    bgColorPicker->GetColorPicker()->setDefaultColor(Qt::black);

    // The text and border sliders stop at 1, while the background slider goes down to 0; its
    // mapping is also set up from 0, where the shared text and border mapping starts at 15.
    sliderTextOpacity->SetConstraint(1, 100);
    sliderBgOpacity->SetConstraint(0, 100);
    borderOpacitySlider->SetConstraint(1, 100);
    sliderRotation->SetConstraint(-180, 180);
    outlineThicknessSlider->Initialize(0, 0.0, 25, 0.5, 0);
    borderThicknessSlider->Initialize(0, 0.0, 25, 0.25, 0);

    // The button ids are the values stored in the alignment setting: 0 left, 1 centre, 2 right.
    // OnAlignmentChanged stores the id directly and Setup looks the button up by it.
    alignmentGroup->addButton(toolButtonAlignmentLeft, 0);
    alignmentGroup->addButton(toolButtonAlignmentCenter, 1);
    alignmentGroup->addButton(toolButtonAlignmentRight, 2);

    LoadSettings();
    Settings().backgroundColor = Proc::Color(0, 0, 0, 255);
    Settings().borderColor = Proc::Color(255, 255, 255, 255);
    Settings().font = comboBoxFontFamily->currentText().toStdString();
    // Centre, by the button ids given above.
    Settings().alignment = 1;
    {
        // The controls still show their own defaults: show the current settings whatever differs.
        const TextShape shown = Current();
        // The shape equals the current settings, so neither group of settings counts as changed
        // and the open tab stays as it is.
        Setup(shown);
    }

    RegisterOnBus();
    ConnectControls();
    // currentChanged reports later tab switches only, so the tab that is already open has to be
    // sized once by hand.
    SizeTabs(textSettingsTabWidget->currentIndex());

    // The validator admits sizes from 1, but the handlers apply nothing below 10. Text from 1 to 9
    // can therefore stand in the field while typing without reaching the shape.
    comboBoxFontSize->lineEdit()->setValidator(new QIntValidator(1, 9999, this));
    comboBoxFontSize->lineEdit()->setStyleSheet(QStringLiteral("QLineEdit{}"));
    comboBoxFontSize->setItemDelegate(new QStyledItemDelegate(this));
    // The two filters route the wheel, key and focus events of these controls to eventFilter.
    comboBoxFontSize->installEventFilter(this);
    toolButtonAddText->installEventFilter(this);
}

// Writes the colours back and removes this widget from the controller's event handlers, so that
// the controller does not keep a pointer to a destroyed object. The controller may already be
// gone, which is why it is tested first.
TextToolsWidget::~TextToolsWidget()
{
    SaveSettings();
    if (const std::shared_ptr<IWorkspaceController> controller = GetWorkspaceController(false))
        controller->UnregisterDrawerEventHandler(this);
}

// The reference cast throws std::bad_cast if current holds another kind of shape. The constructor
// and Setup put only text shapes into it, and any new assignment to current must keep to that.
TextToolsWidget::TextShape& TextToolsWidget::Current()
{
    return dynamic_cast<TextShape&>(current.GetImpl());
}

const TextToolsWidget::TextShape& TextToolsWidget::CurrentSettings() const
{
    return dynamic_cast<const TextShape&>(current.GetImpl());
}

TextSettings& TextToolsWidget::Settings()
{
    return Current().Settings();
}

// Signals and slots are named by text here: the leading 2 and 1 are the codes that Qt's SIGNAL and
// SLOT macros put before a signature. The compiler does not check these strings, so renaming a
// method or changing its parameters means changing its string too.
void TextToolsWidget::RegisterOnBus()
{
    using Bus = Util::ObjectsConnector;
    using Ids = VovudEroInt::IObjectsConnectorID;
    using ShapeIds = PicKitShapes::IObjectsConnectorID;
    Bus::registerEmitter(Ids::TRACK_EVENT_STRING, this,
                         "2trackEventString(const std::string&, const PhotoCore::ParamListString&)", false);
    Bus::registerEmitter(Ids::SET_WORKSPACE_FOCUS, this, "2setWorkspaceFocus(bool)", false);
    Bus::registerEmitter(Ids::DISABLE_REDO, this, "2disableRedo(bool)", false);
    Bus::registerEmitter(ShapeIds::SHAPE_ITEM_STATE_CHANGED, this, "2itemStateChanged(PhotoCore::ShapeInfo)", false);
    Bus::registerEmitter(ShapeIds::SHAPE_ITEM_STATE_PREVIEW, this, "2itemPreview(PhotoCore::ShapeInfo)", false);
    Bus::registerEmitter(ShapeIds::SHAPE_ITEM_STATE_PREVIEW_START, this, "2itemPreviewStart()", false);
    Bus::registerEmitter(Ids::REQUEST_CURRENT_DRAWING_TOOL, this,
                         "2requestDrawingTool(IRequestCurrentDrawingTool&)", false);
    Bus::registerEmitter(Ids::CORE_DRAWER_LOCK, this, "2setCoreDrawerLock(bool)", false);
    Bus::registerEmitter(Ids::RESET_MODE_ACTIVATED, this, "2resetModeActivated(ResetMode, bool)", false);
    Bus::registerReceiver(Ids::REQUEST_TOOL_CHANGE, this, "1OnRequestToolChange ()", false);
    Bus::registerReceiver(Ids::ACTIVATE_TOOL_WIDGET, this, "1OnCurrentToolsChanged (int)", false);
    Bus::registerReceiver(ShapeIds::SHAPE_ITEM_SELECTED, this, "1OnShapeItemChanged (int)", false);
    Bus::registerReceiver(IObjectsConnectorID::TEXT_ITEM_FONT_SIZE_PREVIEW_TO_TAB, this, "1OnFontSizePreview (int)",
                          false);
    Bus::registerReceiver(IObjectsConnectorID::TEXT_ITEM_ROTATION_PREVIEW_TO_TAB, this,
                          "1OnRotationPreview (double)", false);
    Bus::registerReceiver(Ids::STATISTIC_ERROR, this,
                          "1OnStatisticError (const std::string &, const std::string &)", false);
}

void TextToolsWidget::ConnectControls()
{
    connect(toolButtonAddText, &QToolButton::clicked, this, &TextToolsWidget::OnAddText);
    connect(toolButtonRemoveAll, &QToolButton::clicked, this, &TextToolsWidget::OnRemoveAllClicked);
    connect(comboBoxFontFamily, &FontFamilyCombobox::updateFontSizes, this, &TextToolsWidget::UpdateFontSizeCombobox);
    // Passes on the text of the row. For index -1 itemText is empty, which OnFontFamilyChanged
    // ignores, so an emptied list does not erase the stored font.
    connect(comboBoxFontFamily, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { OnFontFamilyChanged(comboBoxFontFamily->itemText(index)); });
    connect(comboBoxFontSize, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TextToolsWidget::OnFontSizeEditFinished);
    // Typing previews the size through textChanged; finishing the edit commits the settings that
    // the typing has already updated.
    connect(comboBoxFontSize->lineEdit(), &QLineEdit::textChanged, this, &TextToolsWidget::OnFontSizeTextChanged);
    connect(comboBoxFontSize->lineEdit(), &QLineEdit::editingFinished, this, &TextToolsWidget::OnItemStateChanged);
    for (QToolButton* button : {toolButtonFontStyleBold, toolButtonFontStyleItalic, toolButtonFontStyleUnderline})
        connect(button, &QToolButton::toggled, this, &TextToolsWidget::OnFontStyleChanged);
    // idClicked answers user clicks and not setChecked, so selecting a button from code does not
    // come back as an edit.
    connect(alignmentGroup, &QButtonGroup::idClicked, this,
            &TextToolsWidget::OnAlignmentChanged);
    connect(sliderRotation, &AbstractSliderWidget::valueChanging, this, &TextToolsWidget::OnSliderRotationChanged);
    // The opacity handlers store the mapped value, not the slider's own. Setup uses the reverse
    // mapping to place the slider.
    connect(sliderTextOpacity, &AbstractSliderWidget::valueChanging, this, [this](int value) {
        Settings().opacity = std::uint8_t(opacityMapping.GetForward(value));
        EmitTextItemPreview();
    });
    connect(sliderBgOpacity, &AbstractSliderWidget::valueChanging, this, [this](int value) {
        Settings().backgroundOpacity = std::uint8_t(backgroundOpacityMapping.GetForward(value));
        EmitTextItemPreview();
    });
    connect(borderOpacitySlider, &AbstractSliderWidget::valueChanging, this, [this](int value) {
        Settings().borderOpacity = std::uint8_t(opacityMapping.GetForward(value));
        EmitTextItemPreview();
    });
    connect(outlineThicknessSlider, &AbstractSliderWidget::valueChanging, this, &TextToolsWidget::OnOutlineWidthChanged);
    connect(borderThicknessSlider, &AbstractSliderWidget::valueChanging, this, &TextToolsWidget::OnBorderWidthChanged);
    connect(textColorPicker, &ColorPickerWidget::changedColor, this, [this](QColor colour) {
        Settings().color = Opaque(colour);
        OnItemStateChanged();
    });
    connect(outlineColorPicker, &ColorPickerWidget::changedColor, this, [this](QColor colour) {
        Settings().outlineColor = Opaque(colour);
        OnItemStateChanged();
    });
    connect(bgColorPicker, &ColorPickerWidget::changedColor, this, [this](QColor colour) {
        Settings().backgroundColor = Opaque(colour);
        OnItemStateChanged();
    });
    connect(borderColorPicker, &ColorPickerWidget::changedColor, this, [this](QColor colour) {
        Settings().borderColor = Opaque(colour);
        OnItemStateChanged();
    });
    connect(toolButtonTextSearch, &QToolButton::toggled, comboBoxFontFamily, &FontFamilyCombobox::OnSearchModeChanged);
    connect(comboBoxFontFamily, &FontFamilyCombobox::exitSearchMode, this,
            [this] { toolButtonTextSearch->setChecked(false); });
    for (ColorPickerWidget* picker : {textColorPicker, outlineColorPicker, bgColorPicker, borderColorPicker})
        connect(picker, &ColorPickerWidget::pipetteClicked, this, &TextToolsWidget::TrackPipetteClicked);
    // Gives the sliders one shared cycle: the start of a drag announces a preview, each
    // valueChanging updates and previews the shape, and the end commits it. The search covers the
    // sliders that exist at this moment; one added later would need its own connections.
    for (AbstractSliderWidget* slider : findChildren<AbstractSliderWidget*>())
    {
        connect(slider, &AbstractSliderWidget::valueChangeStarted, this, &TextToolsWidget::itemPreviewStart);
        connect(slider, &AbstractSliderWidget::valueChangeFinished, this, &TextToolsWidget::OnItemStateChanged);
    }
    connect(textSettingsTabWidget, &QTabWidget::currentChanged, this, &TextToolsWidget::SizeTabs);
}

// Fixes the tab widget to the size of the open page instead of the largest one. With a bar hint of
// 200 by 30 and a page hint of 260 by 180, the result is 260 by 210. An index without a page, such
// as -1, changes nothing.
void TextToolsWidget::SizeTabs(int index)
{
    QWidget* page = textSettingsTabWidget->widget(index);
    if (!page)
        return;
    QTabBar* bar = textSettingsTabWidget->tabBar();
    page->adjustSize();
    bar->adjustSize();
    const QSize pageSize = page->sizeHint();
    const QSize barSize = bar->sizeHint();
    textSettingsTabWidget->setFixedSize(std::max(barSize.width(), pageSize.width()),
                                        barSize.height() + pageSize.height());
}

// Makes the given shape the current one and brings the controls into line with it. Controls that
// already show the right value are mostly left untouched.
void TextToolsWidget::Setup(const TextShape& shape)
{
    // Without these blocks each setter below could run an edit handler and send a half-loaded
    // shape back as a change. The blocks last until the method returns.
    SignalBlock blocks[] = {
        SignalBlock(comboBoxFontFamily),      SignalBlock(textColorPicker),         SignalBlock(outlineColorPicker),
        SignalBlock(bgColorPicker),           SignalBlock(borderColorPicker),       SignalBlock(outlineThicknessSlider),
        SignalBlock(borderThicknessSlider),   SignalBlock(sliderTextOpacity),       SignalBlock(sliderBgOpacity),
        SignalBlock(borderOpacitySlider),     SignalBlock(sliderRotation),          SignalBlock(alignmentGroup),
        SignalBlock(toolButtonFontStyleBold), SignalBlock(toolButtonFontStyleItalic),
        SignalBlock(toolButtonFontStyleUnderline)};
    (void)blocks;

    // Both names are references, and the second one looks into current. The comparisons therefore
    // have to be finished before current is replaced below.
    const TextSettings& next = shape.Settings();
    const TextSettings& now = Settings();
    const bool textDiffers = next.color != now.color || next.opacity != now.opacity
                             || next.outlineColor != now.outlineColor
                             || std::abs(next.outlineSize - now.outlineSize) > 0.00001;
    const bool backgroundDiffers = next.backgroundColor != now.backgroundColor
                                   || next.backgroundOpacity != now.backgroundOpacity
                                   || next.borderColor != now.borderColor
                                   || std::abs(next.borderSize - now.borderSize) > 0.00001;
    // Opens the tab that holds the change, but only if the change lies in one group. If a shape
    // differs in both text colour and border size, or in neither group, the user's tab stays open.
    if (textDiffers && !backgroundDiffers)
        textSettingsTabWidget->setCurrentIndex(0);
    else if (backgroundDiffers && !textDiffers)
        textSettingsTabWidget->setCurrentIndex(1);

    current = PhotoCore::ShapeInfo(shape);
    const TextSettings& s = Settings();
    comboBoxFontFamily->SetCurrentFont(s.font);
    // Also records the size as the last good one, to which the field returns after unusable input.
    OnFontSizePreview(s.fontSize);

    if (textColorPicker->color() != ToQColor(s.color))
        textColorPicker->setColor(ToQColor(s.color));
    if (sliderTextOpacity->GetValue() != opacityMapping.GetBackward(s.opacity))
        sliderTextOpacity->SetValue(opacityMapping.GetBackward(s.opacity));
    if (outlineColorPicker->color() != ToQColor(s.outlineColor))
        outlineColorPicker->setColor(ToQColor(s.outlineColor));
    if (std::abs(outlineThicknessSlider->GetValue() - s.outlineSize) > 0.00001)
        outlineThicknessSlider->SetValue(s.outlineSize);
    if (bgColorPicker->color() != ToQColor(s.backgroundColor))
        bgColorPicker->setColor(ToQColor(s.backgroundColor));
    if (sliderBgOpacity->GetValue() != backgroundOpacityMapping.GetBackward(s.backgroundOpacity))
        sliderBgOpacity->SetValue(backgroundOpacityMapping.GetBackward(s.backgroundOpacity));
    if (borderColorPicker->color() != ToQColor(s.borderColor))
        borderColorPicker->setColor(ToQColor(s.borderColor));
    if (std::abs(borderThicknessSlider->GetValue() - s.borderSize) > 0.00001)
        borderThicknessSlider->SetValue(s.borderSize);
    if (borderOpacitySlider->GetValue() != opacityMapping.GetBackward(s.borderOpacity))
        borderOpacitySlider->SetValue(opacityMapping.GetBackward(s.borderOpacity));

    // A shape may hold any angle, while the slider covers -180 to 180 in whole degrees: 269.7
    // wraps to about -90.3 and is shown as -90.
    const int rotation = RoundHalfAway(SliderAngle(CurrentSettings().GetPosition().GetAngle()));
    if (sliderRotation->GetValue() != rotation)
        sliderRotation->SetValue(rotation);

    // The lookup returns null for an alignment without a button, in which case the present choice
    // stays.
    if (s.alignment != alignmentGroup->checkedId())
        if (QAbstractButton* button = alignmentGroup->button(s.alignment))
            button->setChecked(true);
    // The same bits are combined in OnFontStyleChanged, so the two places have to change together.
    const std::pair<QToolButton*, int> effects[] = {
        {toolButtonFontStyleBold, 1}, {toolButtonFontStyleItalic, 2}, {toolButtonFontStyleUnderline, 4}};
    for (const auto& [button, bit] : effects)
        if (button->isChecked() != bool(s.fontEffects & bit))
            button->setChecked(bool(s.fontEffects & bit));
}

void TextToolsWidget::Setup(const BalloonShape&)
{
    // No balloon is placed below the selected text unless a placement is pending; none is then.
    balloonPlacement = false;
}

void TextToolsWidget::OnRequestToolChange() {}

// The bus announces tool changes with the id of the chosen tool, so ids other than this widget's
// are ignored. The remove-all button is refreshed here because undo events are skipped while the
// widget is hidden.
void TextToolsWidget::OnCurrentToolsChanged(int index)
{
    RunGuardedSlot("TextToolsWidget::OnCurrentToolsChanged", [&] {
        if (index != int(GetId()))
            return;
        GetPaintTool()->ActivatePaintTool(PaintTools::TEXT);
        UpdateRemoveAllState();
    });
}

void TextToolsWidget::OnShapeItemChanged(int index)
{
    RunGuardedSlot("TextToolsWidget::OnShapeItemChanged", [&] {
        // A negative index means that nothing is selected. Kind 0 stops previews and commits, yet
        // the tabs stay enabled so that the style of the next text can be set.
        if (index < 0)
        {
            selectedIndex = index;
            selectedKind = 0;
            textSettingsTabWidget->setEnabled(true);
            return;
        }
        if (!isVisible())
        {
            // A hidden panel records the index alone and does not ask the drawer for the shape.
            selectedIndex = index;
            return;
        }
        const std::shared_ptr<IWorkspaceController> controller = GetWorkspaceController(true);
        const boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer = controller->GetPhotoCoreDrawer();
        if (!drawer)
            boost::throw_exception(AddStack(std::logic_error("The workspace has no picture.")), BOOST_CURRENT_LOCATION);
        const PhotoCore::ShapeInfo shape = drawer->GetShapeItemInfo(index, PhotoCore::NO_INDEX);
        const int kind = shape->GetShapeType();
        // Cast before anything changes: a shape that is neither a text nor a balloon changes nothing.
        if (kind == int(PhotoCore::SHAPE_TYPE_TEXT))
            Setup(dynamic_cast<const TextShape&>(shape.GetImpl()));
        else
            Setup(dynamic_cast<const BalloonShape&>(shape.GetImpl()));
        // Assigned after the steps that can throw, so a failed lookup or cast leaves the earlier
        // selection in force.
        selectedIndex = index;
        selectedKind = kind;
        // The tabs edit text settings, which a balloon does not offer here, so they are disabled
        // for it.
        textSettingsTabWidget->setEnabled(kind != int(PhotoCore::SHAPE_TYPE_BALLOON));
    });
}

// Sends an intermediate state during a drag or while typing. Without a selected text it does
// nothing, but the caller has already changed current, and OnAddText will use that value.
void TextToolsWidget::EmitTextItemPreview()
{
    if (selectedKind != int(PhotoCore::SHAPE_TYPE_TEXT))
        return;
    emit disableRedo(true);
    emit itemPreview(PhotoCore::ShapeInfo(current.GetImpl()));
}

// Commits the whole of current, not just the field that changed. Handlers must therefore store
// their value before calling this.
void TextToolsWidget::OnItemStateChanged()
{
    if (selectedKind != int(PhotoCore::SHAPE_TYPE_TEXT))
        return;
    emit itemStateChanged(PhotoCore::ShapeInfo(current.GetImpl()));
}

void TextToolsWidget::OnFontFamilyChanged(const QString& family)
{
    if (family.isEmpty())
        return;
    Settings().font = family.toStdString();
    OnItemStateChanged();
}

void TextToolsWidget::OnFontStyleChanged()
{
    emit setWorkspaceFocus(true);
    // Rebuilds the full mask from the three buttons, whichever was toggled: bold with underline
    // gives 1 + 4 = 5.
    Settings().fontEffects = (toolButtonFontStyleBold->isChecked() ? 1 : 0)
                             + (toolButtonFontStyleItalic->isChecked() ? 2 : 0)
                             + (toolButtonFontStyleUnderline->isChecked() ? 4 : 0);
    OnItemStateChanged();
}

void TextToolsWidget::OnAlignmentChanged(int id)
{
    emit setWorkspaceFocus(true);
    Settings().alignment = id;
    OnItemStateChanged();
}

void TextToolsWidget::OnSliderRotationChanged(int value)
{
    Current().GetPosition().SetAngle(value);
    EmitTextItemPreview();
}

void TextToolsWidget::OnOutlineWidthChanged()
{
    Settings().outlineSize = outlineThicknessSlider->GetValue();
    EmitTextItemPreview();
}

void TextToolsWidget::OnBorderWidthChanged()
{
    Settings().borderSize = borderThicknessSlider->GetValue();
    EmitTextItemPreview();
}

void TextToolsWidget::OnFontSizeTextChanged(const QString& text)
{
    const std::int64_t size = ToSize(text);
    // Small numbers are usually the start of a longer one. When 24 is typed, "2" is passed over
    // and "24" is previewed; passing it over also keeps the last good size intact.
    if (size <= 9)
        return;
    Settings().fontSize = std::int32_t(size);
    EmitTextItemPreview();
    lastFontSize = size;
}

// Commits a size when a row is chosen. The limit matches the one in OnFontSizeTextChanged.
void TextToolsWidget::OnFontSizeEditFinished()
{
    const std::int64_t size = ToSize(comboBoxFontSize->currentText());
    if (size < 10)
        return;
    Settings().fontSize = std::int32_t(size);
    OnItemStateChanged();
}

void TextToolsWidget::OnRotationPreview(double angle)
{
    // The angle is rounded but not wrapped here, so it is expected within the slider's range:
    // -12.6 is shown as -13.
    sliderRotation->SetValue(RoundHalfAway(angle));
}

void TextToolsWidget::OnStatisticError(const std::string& text, const std::string& description)
{
    LOG(ERROR) << text << description;
}

// Refills the size list for the current font while keeping what the user sees in the field.
// Signals are blocked because clearing and refilling would otherwise look like size edits.
void TextToolsWidget::UpdateFontSizeCombobox()
{
    SignalBlock boxBlock(comboBoxFontSize);
    SignalBlock editBlock(comboBoxFontSize->lineEdit());
    // Read before clear, which also empties the edit field.
    const QString text = comboBoxFontSize->currentText();
    comboBoxFontSize->clear();
    const std::set<int>* sizes = comboBoxFontFamily->CurrentFontSizes();
    if (sizes)
        for (const int size : *sizes)
            comboBoxFontSize->addItem(QString::number(size));
    if (!text.isEmpty())
    {
        const std::int64_t n = ToSize(text);
        lastFontSize = n;
        // The row is only a matching position in the list and may differ from the size in the
        // field. The pointer is null when the font has no size list, and then no row is selected.
        const std::optional<int> shown = sizes ? RowSizeFor(*sizes, n) : std::nullopt;
        comboBoxFontSize->setCurrentIndex(shown ? comboBoxFontSize->findText(QString::number(*shown)) : -1);
    }
    // Selecting a row overwrites the field with that row's text. If 13 was typed and the chosen
    // row is 12, this puts 13 back.
    if (comboBoxFontSize->currentText() != text)
        comboBoxFontSize->lineEdit()->setText(text);
}

// Shows a size that comes from the shape itself, so it must not be sent back as an edit; both the
// box and its field are blocked. A size outside the list appears in the field without a change of
// row.
void TextToolsWidget::OnFontSizePreview(int size)
{
    SignalBlock boxBlock(comboBoxFontSize);
    SignalBlock editBlock(comboBoxFontSize->lineEdit());
    lastFontSize = size;
    const QString text = QString::number(size);
    if (comboBoxFontSize->lineEdit()->text() != text)
        comboBoxFontSize->lineEdit()->setText(text);
    const int row = comboBoxFontSize->findText(text);
    if (row >= 0 && row != comboBoxFontSize->currentIndex())
    {
        comboBoxFontSize->setCurrentIndex(row);
        comboBoxFontSize->lineEdit()->setText(text);
    }
}

// Steps to the next size up or down from the one in the field. Signals stay active on purpose
// here, since the step has to reach the shape.
void TextToolsWidget::SetNeighbourFontSize(bool up)
{
    const std::set<int>* sizes = comboBoxFontFamily->CurrentFontSizes();
    const std::optional<std::int64_t> next =
        NeighbourSize(sizes ? *sizes : std::set<int>(), ToSize(comboBoxFontSize->currentText()), up);
    if (!next)
        return;
    const std::int64_t target = *next;
    const QString text = QString::number(target);
    const int row = comboBoxFontSize->findText(text);
    if (row >= 0)
    {
        // Changing the row triggers currentIndexChanged, so this step is committed by
        // OnFontSizeEditFinished.
        comboBoxFontSize->setCurrentIndex(row);
        return;
    }
    // validate takes its text by non-const reference, hence the copy. A step beyond the
    // validator's range, such as 10000, is dropped. An accepted one changes the field and so
    // passes through OnFontSizeTextChanged, which previews it.
    QString candidate = text;
    int position = 0;
    if (comboBoxFontSize->lineEdit()->validator()
        && comboBoxFontSize->lineEdit()->validator()->validate(candidate, position) == QValidator::Acceptable)
        comboBoxFontSize->lineEdit()->setText(text);
}

// Replaces the wheel and arrow handling of the size box and repairs its text when focus leaves.
// Returning true consumes the event, so the box does not step through its rows a second time;
// other events go on to the base class.
bool TextToolsWidget::eventFilter(QObject* object, QEvent* event)
{
    if (object == toolButtonAddText)
    {
        if (event->type() == QEvent::FocusIn)
            emit setWorkspaceFocus(true);
        return QWidget::eventFilter(object, event);
    }
    if (object != comboBoxFontSize)
        return QWidget::eventFilter(object, event);
    switch (event->type())
    {
    case QEvent::Wheel:
        SetNeighbourFontSize(static_cast<QWheelEvent*>(event)->angleDelta().y() > 0);
        return true;
    case QEvent::KeyPress:
    {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
        {
            SetNeighbourFontSize(key == Qt::Key_Up);
            return true;
        }
        break;
    }
    case QEvent::FocusOut:
    {
        QString text = comboBoxFontSize->currentText();
        int position = 0;
        const QValidator* validator = comboBoxFontSize->lineEdit()->validator();
        // Empty or out-of-range text is replaced by the last good size. The local text still holds
        // what was read before this repair.
        if (validator && validator->validate(text, position) != QValidator::Acceptable)
            OnFontSizePreview(int(lastFontSize));
        const std::set<int>* sizes = comboBoxFontFamily->CurrentFontSizes();
        // Catches numbers that the validator accepts but the font's list does not reach. With a
        // smallest size of 8 and a last good size of 24, a typed 7 turns back into 24. The field
        // is blocked because the shape already has that size.
        if (sizes && !sizes->empty() && ToSize(text) < *sizes->begin())
        {
            SignalBlock editBlock(comboBoxFontSize->lineEdit());
            comboBoxFontSize->lineEdit()->setText(QString::number(lastFontSize));
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(object, event);
}

// Adds an empty text at the centre of the visible area, styled like the current settings. Only the
// settings are copied, so the rotation held in current is not carried over.
void TextToolsWidget::OnAddText()
{
    RunGuardedSlot("TextToolsWidget::OnAddText", [&] {
        const std::shared_ptr<IWorkspaceController> controller = GetWorkspaceController(true);
        const boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer = controller->GetPhotoCoreDrawer();
        if (!drawer)
            boost::throw_exception(AddStack(std::logic_error("The workspace has no picture.")), BOOST_CURRENT_LOCATION);
        emit setWorkspaceFocus(true);
        const QPointF centre = GetVisibleCenter(qobject_cast<IScene*>(controller->GetSceneObject()));

        TextShape shape(GetId());
        shape.Settings() = CurrentSettings().Settings();
        // The copied settings may belong to a selected text, so its wording and box size are
        // cleared; otherwise the new shape would start as a duplicate of it.
        shape.Settings().text.clear();
        shape.Settings().width = 0;
        shape.Settings().height = 0;
        shape.GetPosition().SetX(centre.x());
        shape.GetPosition().SetY(centre.y());
        try
        {
            drawer->SetShape(PhotoCore::ShapeInfo(shape), nullptr);
        }
        catch (const Exception& error)
        {
            LOG(ERROR) << error.what() << GetDescription(error);
        }
    });
}

// Removes texts and balloons together. The lock and reset signals enclose the guarded body, so a
// failure logged inside it still reaches the closing pair; the two are released in reverse order.
void TextToolsWidget::OnRemoveAllClicked()
{
    emit setCoreDrawerLock(true);
    emit resetModeActivated(ResetMode::RemoveAll, true);
    emit setWorkspaceFocus(true);
    RunGuardedSlot("TextToolsWidget::OnRemoveAllClicked", [&] {
        try
        {
            const std::shared_ptr<IWorkspaceController> controller = GetWorkspaceController(true);
            const boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer = controller->GetPhotoCoreDrawer();
            if (!drawer)
                boost::throw_exception(AddStack(std::logic_error("The workspace has no picture.")),
                                       BOOST_CURRENT_LOCATION);
            drawer->RemoveShapeAll(TEXT_AND_BALLOON);
            // Reached only when the removal did not throw, so failed attempts are not counted.
            emit trackEventString(PhotoCore::IStatisticsEventHandler::NAME_TEXT
                                      + PhotoCore::IStatisticsEventHandler::SUFFIX_RESETED,
                                  PhotoCore::ParamListString());
        }
        catch (const Exception& error)
        {
            LOG(ERROR) << error.what() << "\n" << GetDescription(error);
        }
    });
    emit resetModeActivated(ResetMode::RemoveAll, false);
    emit setCoreDrawerLock(false);
}

// Enables the button only if there is something to remove. A workspace without a picture has no
// drawer, and the test order keeps it from being dereferenced.
void TextToolsWidget::UpdateRemoveAllState()
{
    const std::shared_ptr<IWorkspaceController> controller = GetWorkspaceController(true);
    const boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer = controller->GetPhotoCoreDrawer();
    toolButtonRemoveAll->setEnabled(drawer && drawer->GetShapeActiveItemCount(TEXT_AND_BALLOON) != 0);
}

void TextToolsWidget::HandleUndoInternal(const DrawerEventUndo&)
{
    // A hidden panel skips the refresh; OnCurrentToolsChanged makes up for it when the tool is
    // chosen again.
    if (!isVisible())
        return;
    RunGuardedSlot("TextToolsWidget::HandleUndoInternal", [&] { UpdateRemoveAllState(); });
}

void TextToolsWidget::HandleChangeShapeItemInternal(const DrawerEventShapeItem&)
{
    textChangePending = false;
}

// Moves the event registration from the old controller to the new one. The old one has to be
// fetched before the new one is stored, because the getter reads the stored value.
void TextToolsWidget::SetWorkspaceController(const std::weak_ptr<IWorkspaceController>& controller)
{
    if (const std::shared_ptr<IWorkspaceController> previous = GetWorkspaceController(false))
        previous->UnregisterDrawerEventHandler(this);
    StoreWorkspaceController(controller);
    const std::shared_ptr<IWorkspaceController> alive = controller.lock();
    // An expired controller is stored all the same, but there is nothing to register with.
    if (!alive)
        return;
    alive->RegisterDrawerEventHandler(this);
    RunGuardedSlot("TextToolsWidget::SetWorkspaceController", [&] { UpdateRemoveAllState(); });
    // Shape indexes refer to the previous workspace, so the selection is dropped and edits are not
    // sent until a text is selected again.
    selectedKind = 0;
    selectedIndex = -1;
}

void TextToolsWidget::SetDrawingTool(IDrawingTool& tool)
{
    // The pointer form of the cast yields null for a tool of another type instead of throwing.
    drawingTool = dynamic_cast<DrawingToolText*>(&tool);
}

void TextToolsWidget::TrackPipetteClicked()
{
    RunGuardedSlot("TextToolsWidget::TrackPipetteClicked", [&] {
        const std::shared_ptr<IWorkspaceController> controller = GetWorkspaceController(true);
        // The statistics handler is optional, and without it the click goes unrecorded.
        if (PhotoCore::IStatisticsEventHandler* statistics = controller->GetStatisticsEventHandler())
            statistics->HandleStatisticsEvent(
                PhotoCore::IStatisticsEventHandler::NAME_PIPETTE_TOOL_APPLIED,
                {{PhotoCore::IStatisticsEventHandler::KEY_TAB_NAME, PhotoCore::IToolsId::GetToolName(GetId())}});
    });
}

// Reads the picker colours, using the given fallback for a key with no stored value. The picker
// names and the class name prefix form the key and must stay the same as in SaveSettings, or
// stored colours are no longer found.
void TextToolsWidget::LoadSettings()
{
    const std::string prefix = className(this);
    const auto load = [&](const char* picker, const Proc::Color& fallback) {
        const std::string key = PhotoUtil::Settings::Name(picker, IRestorable::VALUE, prefix);
        // The colour is 32 bits unsigned but is stored as 64 bits, so a value with its top bit
        // set, such as 4278190080, stays positive and survives the round trip.
        return Proc::Color::FromRGBA(std::uint32_t(m_settings->GetInt64(key, std::int64_t(fallback.rgba()))));
    };
    Settings().color = load("textColorPicker", Proc::Color::White(0));
    Settings().outlineColor = load("outlineColorPicker", Proc::Color::Black(0));
    Settings().backgroundColor = load("bgColorPicker", Proc::Color::White(0));
    Settings().borderColor = load("borderColorPicker", Proc::Color::Black(0));
}

// Called from the destructor, so it takes the colours from current and not from the picker
// widgets.
void TextToolsWidget::SaveSettings() const
{
    const std::string prefix = className(this);
    const TextSettings& s = CurrentSettings().Settings();
    const auto save = [&](const char* picker, const Proc::Color& colour) {
        m_settings->SetInt64(PhotoUtil::Settings::Name(picker, IRestorable::VALUE, prefix), std::int64_t(colour.rgba()));
    };
    save("textColorPicker", s.color);
    save("outlineColorPicker", s.outlineColor);
    save("bgColorPicker", s.backgroundColor);
    save("borderColorPicker", s.borderColor);
}

void TextToolsWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends this event when a translator is installed or removed, and the visible texts have to
    // be set again for the new language.
    if (event->type() == QEvent::LanguageChange)
        SetTexts();
}
}
