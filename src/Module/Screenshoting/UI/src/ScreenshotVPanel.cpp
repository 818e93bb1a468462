/*
 * Builds a tool panel with shape buttons, a colour popup, a thickness popup and an undo button,
 * and keeps it in step with a painting controller. User input goes to the controller or to its
 * current tool settings; their notifications come back through the observer methods of Impl, which
 * update the widgets. The settings can be null, so they are fetched again at each use and tested.
 * The constructor builds the widgets, registers the observers, shows the current state and
 * connects the signals last, so that showing the state is not taken for user input.
 */
#include "Screenshoting/UI/ScreenshotVPanel.h"

#include "PanelLayouts.h"
#include "ScreenshotPanelTexts.h"
#include "Screenshoting/UI/ShapeToolButton.h"
#include "Screenshoting/UI/WidgetColorControl.h"

#include <ScreenPainting/IPaintingController.h>

#include <Korvel/App/ICustomizationManager.h>
#include <Korvel/NotNull.h>
#include <KorvelWidget/KBoxLayout.h>

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <utility>
#include <vector>

namespace Korvel::Rv::UI
{
using Service::ScreenPainting::IPaintingController;
using Service::ScreenPainting::IPaintingControllerObserver;
using Service::ScreenPainting::IToolSettings;
using Service::ScreenPainting::IToolSettingsObserver;
using Service::ScreenPainting::ShapePreset;
using Service::ScreenPainting::ToolType;

// The position of a colour here is also the id of its button in the colour group, so reordering
// the list moves the swatches but keeps the two in step.
const QList<QColor>& PaintingColors()
{
    static const QList<QColor> colors{QColor(Qt::red),     QColor("#ff9900"),     QColor("#ffff04"),
                                      QColor(Qt::green),   QColor(Qt::magenta),   QColor("#2a58ff"),
                                      QColor(Qt::white),   QColor(Qt::black)};
    return colors;
}

namespace
{
// Thickness 0 would draw invisible caps and hairlines.
constexpr int MIN_THICKNESS = 1;
// QSlider clamps to its range, so a stored thickness of 120 would be shown as 99.
constexpr int MAX_THICKNESS = 99;

// A colour outside the palette gives 0, so the result can index PaintingColors() without a check.
// QColor's equality includes alpha: a half transparent blue is not found and becomes red, the
// first entry.
int PaletteIndex(const QColor& color)
{
    const int index = PaintingColors().indexOf(color);
    return index < 0 ? 0 : index;
}
}

// Does the work of the panel and receives the notifications. The widget pointers are owned by
// their Qt parents, not by this class.
class ScreenshotVPanel::Impl : public IPaintingControllerObserver, public IToolSettingsObserver
{
public:
    Impl(ScreenshotVPanel& panel, const std::shared_ptr<IPaintingController>& paintingController,
         const std::shared_ptr<App::ICustomizationManager>& customizationManager)
        : panel(panel)
        , painting(paintingController)
        , customization(customizationManager)
    {
    }

    // The observers are registered as raw pointers, so a notification after this point would reach
    // a destroyed object. The shared pointer held in painting keeps the controller alive for these
    // calls.
    ~Impl() override
    {
        painting->UnregisterEventHandler(this);
        if (auto settings = painting->GetSettings())
            settings->UnregisterEventHandler(this);
    }

    // Sets the widget pointers that the other methods use without a null check, so it has to run
    // before the observers are registered and before Connect.
    void BuildWidgets()
    {
        auto* layout = BareLayout<KHBoxLayout>(&panel);
        auto* centralFrame = Named<KFrame>("centralFrame", &panel);
        layout->addWidget(centralFrame);
        auto* column = BareLayout<KVBoxLayout>(centralFrame);

        dragAreaButton = Named<ShapeToolButton>("dragAreaButton", ToolType::DragArea, centralFrame);
        textButton = Named<ShapeToolButton>("textButton", ToolType::Text, centralFrame);
        classicArrowsButton = Named<ShapeToolButton>("classicArrowsButton", ToolType::ClassicArrows, centralFrame);
        linesButton = Named<ShapeToolButton>("linesButton", ToolType::Lines, centralFrame);
        markersButton = Named<ShapeToolButton>("markersButton", ToolType::Markers, centralFrame);
        framesButton = Named<ShapeToolButton>("framesButton", ToolType::Frames, centralFrame);
        colorSettingsButton = Named<ColorSettingsButton>("colorSettingsButton", centralFrame);
        thicknessSettingsButton = Named<ButtonWithPopUpContainer>("thicknessSettingsButton", centralFrame);
        undoButton = Named<QToolButton>("undoButton", centralFrame);
        // This order is the order on the panel, from top to bottom. The list type is spelled out
        // because the pointers have different classes and no common type could be deduced.
        for (QWidget* control : std::initializer_list<QWidget*>{dragAreaButton, textButton, classicArrowsButton,
                                                                linesButton, markersButton, framesButton,
                                                                colorSettingsButton, thicknessSettingsButton,
                                                                undoButton})
            column->addWidget(control);

        // The frame is filled while it is a plain child of its button and becomes the popup's
        // content only with AppendWidget at the end.
        colorFrame = Named<KFrame>("colorFrame", colorSettingsButton);
        auto* grid = BareLayout<QGridLayout>(colorFrame);
        colorGroup = Named<QButtonGroup>("colorGroup", colorFrame);
        colorGroup->setExclusive(true);
        // The group id must equal the palette index, since ChooseColor and SnapColorToPalette use
        // one as the other. With four swatches a row, id 5 is named colorButton6 and sits in row 5
        // / 4 = 1, column 5 % 4 = 1.
        for (int id = 0; id < PaintingColors().size(); ++id)
        {
            auto* button = new ColorButton(colorFrame);
            button->setObjectName(QStringLiteral("colorButton%1").arg(id + 1));
            button->setCheckable(true);
            button->SetColor(PaintingColors()[id]);
            colorGroup->addButton(button, id);
            grid->addWidget(button, id / 4, id % 4);
        }

        thicknessFrame = Named<KFrame>("thicknessFrame", thicknessSettingsButton);
        auto* thicknessRow = BareLayout<KHBoxLayout>(thicknessFrame);
        minThicknessLabel = Named<WidgetColorControl<QLabel>>("minThicknessLabel", thicknessFrame);
        thicknessSlider = Named<QSlider>("thicknessSlider", Qt::Horizontal, thicknessFrame);
        // A new slider stands at 0, so this moves it to 1 and emits valueChanged; nothing is
        // connected yet, so the settings are not touched.
        thicknessSlider->setRange(MIN_THICKNESS, MAX_THICKNESS);
        maxThicknessLabel = Named<WidgetColorControl<QLabel>>("maxThicknessLabel", thicknessFrame);
        thicknessRow->addWidget(minThicknessLabel);
        thicknessRow->addWidget(thicknessSlider);
        thicknessRow->addWidget(maxThicknessLabel);

        // Activation, highlighting and presets all run over this list: a new tool button has to be
        // added here as well as to the column.
        toolButtons = {dragAreaButton, linesButton, classicArrowsButton, framesButton, markersButton, textButton};
        // The widgets that take on the chosen colour, reached through their common IColorControl
        // interface.
        colorControls = {colorSettingsButton, minThicknessLabel, maxThicknessLabel};
        Retranslate();
        thicknessSettingsButton->AppendWidget(thicknessFrame);
        colorSettingsButton->AppendWidget(colorFrame);
    }

    // QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves it unchanged; the
    // lookup happens in ScreenshotPanelTr. The context in the macro must equal the one used there,
    // or the text stays untranslated.
    void Retranslate()
    {
        dragAreaButton->setToolTip(ScreenshotPanelTr(QT_TRANSLATE_NOOP("Korvel::Rv::UI::ScreenshotPanel", "Drag area")));
        textButton->setToolTip(ScreenshotPanelTr(QT_TRANSLATE_NOOP("Korvel::Rv::UI::ScreenshotPanel", "Paint text")));
        classicArrowsButton->setToolTip(
            ScreenshotPanelTr(QT_TRANSLATE_NOOP("Korvel::Rv::UI::ScreenshotPanel", "Paint arrow")));
        linesButton->setToolTip(ScreenshotPanelTr(QT_TRANSLATE_NOOP("Korvel::Rv::UI::ScreenshotPanel", "Paint line")));
        markersButton->setToolTip(
            ScreenshotPanelTr(QT_TRANSLATE_NOOP("Korvel::Rv::UI::ScreenshotPanel", "Paint marker")));
        framesButton->setToolTip(ScreenshotPanelTr(QT_TRANSLATE_NOOP("Korvel::Rv::UI::ScreenshotPanel", "Paint frame")));
        colorSettingsButton->setToolTip(ScreenshotPanelTr(QT_TRANSLATE_NOOP("Korvel::Rv::UI::ScreenshotPanel", "Color")));
        thicknessSettingsButton->setToolTip(
            ScreenshotPanelTr(QT_TRANSLATE_NOOP("Korvel::Rv::UI::ScreenshotPanel", "Thickness")));
        undoButton->setToolTip(ScreenshotPanelTr(QT_TRANSLATE_NOOP("Korvel::Rv::UI::ScreenshotPanel", "Undo")));
    }

    // Must run only once: a second call would double the connections, and one click on undo would
    // then take back two steps.
    void Connect()
    {
        QObject::connect(undoButton, &QToolButton::clicked, &panel, [this] { painting->Undo(); });
        // The click only asks for the tool. The highlight follows when the controller reports the
        // activation to OnToolActivated.
        for (ShapeToolButton* button : toolButtons)
            QObject::connect(button, &ShapeToolButton::ActivateToolRequested, &panel,
                             [this](ToolType type) { painting->ActivateTool(type); });
        // idToggled also reports swatches checked by code, while idClicked below reports only
        // clicks, so showing a stored colour does not close the popup.
        QObject::connect(colorGroup, &QButtonGroup::idToggled, &panel,
                         [this](int id, bool checked) {
                             // A change in the exclusive group is reported twice, for the swatch
                             // switched off and for the one switched on; only the second carries
                             // the new colour.
                             if (checked)
                                 ChooseColor(id);
                         });
        // A pick ends the choice: the palette open over the thickness and undo buttons would
        // take the next click there for another colour.
        QObject::connect(colorGroup, &QButtonGroup::idClicked, &panel, [this](int) { colorSettingsButton->HidePopup(); });
        // The slider's range keeps the value between 1 and 99, so the cast to unsigned cannot
        // wrap.
        QObject::connect(thicknessSlider, &QSlider::valueChanged, &panel, [this](int value) {
            if (auto settings = painting->GetSettings())
                settings->SetLineThickness(std::uint32_t(value));
        });
    }

    // The id is a valid palette index because the group holds only the swatches numbered in
    // BuildWidgets. The controls take the colour even when there are no settings to store it in.
    void ChooseColor(int id)
    {
        const QColor color = PaintingColors()[id];
        if (auto settings = painting->GetSettings())
            settings->SetColor(color);
        ShowColor(color);
    }

    // Changes only the display; neither the settings nor the checked swatch is touched.
    void ShowColor(const QColor& color)
    {
        for (IColorControl* control : colorControls)
            control->SetColor(color);
    }

    // Makes the stored colour, the checked swatch and the coloured controls agree. A stored
    // #123456 is not in the palette: the index becomes 0, red is written to the settings, swatch 0
    // is checked and the controls turn red.
    void SnapColorToPalette(IToolSettings& settings)
    {
        const int index = PaletteIndex(settings.GetColor());
        const QColor color = PaintingColors()[index];
        settings.SetColor(color);
        // Once connected, checking another swatch also runs ChooseColor, which writes the same
        // palette colour again.
        if (QAbstractButton* button = colorGroup->button(index))
            button->setChecked(true);
        ShowColor(color);
    }

    // The constructor calls this too, for the first display. Without settings both popup buttons
    // are disabled and the method stops, so the slider and the swatches keep their former values.
    void OnToolActivated(ToolType tool) override
    {
        for (ShapeToolButton* button : toolButtons)
            button->UpdateStyles(button->GetToolType() == tool);
        const auto settings = painting->GetSettings();
        thicknessSettingsButton->setEnabled(settings != nullptr);
        colorSettingsButton->setEnabled(settings != nullptr);
        if (!settings)
            return;
        SnapColorToPalette(*settings);
        // The stored thickness is only shown here and must not come back as a user's choice. The
        // former blocking state is restored at the end, so that a block set by a caller would stay
        // in force.
        const bool wasBlocked = thicknessSlider->blockSignals(true);
        thicknessSlider->setValue(int(settings->GetLineThickness()));
        // The panel offers no controls for these three values; they are reset at each activation,
        // so values set elsewhere do not outlast a change of tool.
        settings->SetOpacity(255);
        settings->SetLineOutlineThickness(0.0);
        settings->SetLineStyle(0);
        thicknessSlider->blockSignals(wasBlocked);
    }

    // All buttons are restyled, since UpdateStyles also asks the presets which of them is applied
    // now.
    void OnPresetChanged(ToolType tool, int, const ShapePreset&) override
    {
        for (ShapeToolButton* button : toolButtons)
            button->UpdateStyles(button->GetToolType() == tool);
    }

    void OnUndoAvailabilityChanged(bool available) override { undoButton->setEnabled(available); }
    // The panel has no redo button and shows no list of shapes, so the next four notifications
    // need no action.
    void OnRedoAvailabilityChanged(bool) override {}
    void OnReset() override {}
    void OnShapeAdded(const QString&) override {}
    void OnShapeRemoved(const QString&) override {}

    // Follows the colour and the presence of settings; the slider takes its value in
    // OnToolActivated.
    void OnToolSettingsChanged() override
    {
        const auto settings = painting->GetSettings();
        colorSettingsButton->setEnabled(settings != nullptr);
        if (settings)
            SnapColorToPalette(*settings);
    }

    ScreenshotVPanel& panel;
    NotNull<std::shared_ptr<IPaintingController>> painting;
    NotNull<std::shared_ptr<App::ICustomizationManager>> customization;

    // Null until BuildWidgets has run.
    ShapeToolButton* dragAreaButton = nullptr;
    ShapeToolButton* textButton = nullptr;
    ShapeToolButton* classicArrowsButton = nullptr;
    ShapeToolButton* linesButton = nullptr;
    ShapeToolButton* markersButton = nullptr;
    ShapeToolButton* framesButton = nullptr;
    ColorSettingsButton* colorSettingsButton = nullptr;
    KFrame* colorFrame = nullptr;
    QButtonGroup* colorGroup = nullptr;
    ButtonWithPopUpContainer* thicknessSettingsButton = nullptr;
    KFrame* thicknessFrame = nullptr;
    WidgetColorControl<QLabel>* minThicknessLabel = nullptr;
    QSlider* thicknessSlider = nullptr;
    WidgetColorControl<QLabel>* maxThicknessLabel = nullptr;
    QToolButton* undoButton = nullptr;
    std::vector<ShapeToolButton*> toolButtons;
    std::vector<IColorControl*> colorControls;
};

ScreenshotVPanel::ScreenshotVPanel(const std::shared_ptr<IPaintingController>& painting,
                                   const std::shared_ptr<App::ICustomizationManager>& customization, QWidget* parent)
    : KFrame(parent)
{
    // The null checks come before any widget exists.
    m_impl = std::make_unique<Impl>(*this, painting, customization);
    // The widgets come before the registration, because a notification would use them at once.
    m_impl->BuildWidgets();
    m_impl->painting->RegisterEventHandler(m_impl.get());
    if (auto settings = m_impl->painting->GetSettings())
        settings->RegisterEventHandler(m_impl.get());
    // The presets go in before OnToolActivated: SetPresetGroup ends by styling its button as
    // inactive and would otherwise wipe out the active mark.
    for (ShapeToolButton* button : m_impl->toolButtons)
        button->SetPresetGroup(m_impl->painting->GetPresets(button->GetToolType()));
    m_impl->OnToolActivated(m_impl->painting->ActiveTool());
    // The observer hears only of changes, so the starting state has to be asked for.
    m_impl->undoButton->setEnabled(m_impl->painting->IsUndoAvailable());
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("ScreenshotVPanel"));
    m_impl->customization->UpdateControls(this);
    // The style has to be applied before adjustSize, as it can change the size hints.
    ensurePolished();
    adjustSize();
    m_impl->Connect();
}

ScreenshotVPanel::~ScreenshotVPanel() = default;

// The texts belong to Impl, so there is nothing to translate without it. The event goes on to the
// base class in either case.
void ScreenshotVPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_impl)
    {
        m_impl->Retranslate();
        m_impl->customization->UpdateControls(this);
        adjustSize();
    }
    KFrame::changeEvent(event);
}
}
