/*
 * Builds the text panel's widget tree from top to bottom and gives it its texts. BuildForm creates
 * and lays out the widgets, keeps those the panel works with in members and ends by calling
 * SetTexts. SetTexts creates no widgets, so it can run again for another language. The small
 * helpers name what they create, because a widget without a member, such as the size label, is
 * reached by its object name.
 */
#include <Korvel/VovudEro/VovudEroText/TextToolsWidget.h>

#include <Korvel/VovudEro/VovudEroText/FontFamilyCombobox.h>

#include <Korvel/VovudEro/PicKitUtil/AbstractSliderWidget.h>
#include <Korvel/VovudEro/PicKitUtil/ColorPickerWidget.h>
#include <Korvel/VovudEro/PicKitUtil/LinearConversionSlider.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

// The form of the text tools panel: its widgets by object name, and its texts in the context
// "TextToolsWidget".
namespace Korvel::VovudEro::VovudEroText
{
namespace
{
// Serves the texts that are looked up through a variable. Calls with a literal text spell the
// context out, because Qt's extraction tool reads both from the source.
const char* const FORM_CONTEXT = "TextToolsWidget";
// A slider's caption is its name translated again in the slider's own context.
[[maybe_unused]] const char* const SLIDER_NAMES[] = {
    QT_TRANSLATE_NOOP("Korvel::VovudEro::AbstractSliderWidget", "Text Rotation:"),
    QT_TRANSLATE_NOOP("Korvel::VovudEro::AbstractSliderWidget", "Opacity"),
    QT_TRANSLATE_NOOP("Korvel::VovudEro::AbstractSliderWidget", "Outline Thickness:"),
    QT_TRANSLATE_NOOP("Korvel::VovudEro::AbstractSliderWidget", "Background Opacity"),
    QT_TRANSLATE_NOOP("Korvel::VovudEro::AbstractSliderWidget", "Border Thickness:"),
    QT_TRANSLATE_NOOP("Korvel::VovudEro::AbstractSliderWidget", "Border Opacity:"),
};

// A text marked where it stands in a table.
QString FormText(const char* text)
{
    return QCoreApplication::translate(FORM_CONTEXT, text);
}

// The parent owns the button; its texts and style tags are left to SetTexts.
QToolButton* FormButton(const char* name, QWidget* parent, bool checkable)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(checkable);
    return button;
}

QFrame* FormLine(const char* name, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Returns the object with its own type, so that creating, naming and storing fit in one statement.
// Layouts can be named this way too, but spacer items cannot, since they are not QObjects.
template <class T>
T* FormNamed(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
}

// Has to run once, before anything uses the form's members, since each call would create a new set
// of widgets. Widgets belong to the parent passed to them or, for the tab pages, to the tab
// widget; nested layouts and spacers belong to the layout they are added to.
void TextToolsWidget::BuildForm()
{
    resize(341, 443);
    // Constructed with the panel as parent, this becomes the panel's own layout; the rows and
    // grids below stay without a parent until addLayout.
    auto* panelLayout = FormNamed(new QVBoxLayout(this), "verticalLayout_10");
    panelLayout->setSpacing(0);

    auto* topGrid = FormNamed(new QGridLayout, "gridLayout_2");
    topGrid->setHorizontalSpacing(3);
    topGrid->setVerticalSpacing(12);
    auto* addRow = FormNamed(new QHBoxLayout, "horizontalLayout_3");
    addRow->setSpacing(6);
    toolButtonAddText = FormButton("toolButtonAddText", this, false);
    toolButtonAddText->setAutoRepeat(false);
    toolButtonAddText->setAutoExclusive(false);
    addRow->addWidget(toolButtonAddText);
    // Spans both columns, so the row stands above the search button and the font family list.
    topGrid->addLayout(addRow, 0, 0, 1, 2);
    toolButtonTextSearch = FormButton("toolButtonTextSearch", this, true);
    topGrid->addWidget(toolButtonTextSearch, 1, 0);
    comboBoxFontFamily = FormNamed(new FontFamilyCombobox(this), "comboBoxFontFamily");
    comboBoxFontFamily->setFocusPolicy(Qt::WheelFocus);
    comboBoxFontFamily->setEditable(false);
    topGrid->addWidget(comboBoxFontFamily, 1, 1);
    panelLayout->addLayout(topGrid);

    auto* grid = FormNamed(new QGridLayout, "gridLayout");
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(6);
    // The top margin keeps its default, so it is read before the other three are replaced.
    const QMargins margins = grid->contentsMargins();
    grid->setContentsMargins(12, margins.top(), 12, 0);
    // No member holds this label: SetTexts finds it by its object name, so the name must be the
    // same in both places.
    auto* sizeLabel = FormNamed(new QLabel(this), "labelFontSize");
    sizeLabel->setIndent(0);
    sizeLabel->setObjectName(QStringLiteral("labelFontSize"));
    grid->addWidget(sizeLabel, 0, 0);
    auto* sizeHolder = FormNamed(new QWidget(this), "widget_2");
    auto* sizeLayout = FormNamed(new QVBoxLayout(sizeHolder), "verticalLayout_3");
    sizeLayout->setContentsMargins(0, 0, 0, 0);
    comboBoxFontSize = FormNamed(new QComboBox(sizeHolder), "comboBoxFontSize");
    comboBoxFontSize->setEditable(true);
    // The user may type a size that the list does not offer; NoInsert keeps it from becoming a new
    // row.
    comboBoxFontSize->setInsertPolicy(QComboBox::NoInsert);
    sizeLayout->addWidget(comboBoxFontSize);
    grid->addWidget(sizeHolder, 0, 1, 1, 2);
    // A gap of at least 26 pixels between the size box and the style buttons. The grid owns the
    // spacer once it is added, and the member only points to it.
    styleSpacer = new QSpacerItem(26, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    grid->addItem(styleSpacer, 0, 3);
    auto* styleRow = FormNamed(new QHBoxLayout, "horizontalLayoutFontStyle");
    styleRow->setSpacing(1);
    toolButtonFontStyleBold = FormButton("toolButtonFontStyleBold", this, true);
    toolButtonFontStyleItalic = FormButton("toolButtonFontStyleItalic", this, true);
    toolButtonFontStyleUnderline = FormButton("toolButtonFontStyleUnderline", this, true);
    styleRow->addWidget(toolButtonFontStyleBold);
    styleRow->addWidget(toolButtonFontStyleItalic);
    styleRow->addWidget(toolButtonFontStyleUnderline);
    grid->addLayout(styleRow, 0, 4);
    auto* alignmentRow = FormNamed(new QHBoxLayout, "horizontalLayoutAlignment");
    alignmentRow->setSpacing(1);
    toolButtonAlignmentLeft = FormButton("toolButtonAlignmentLeft", this, true);
    toolButtonAlignmentCenter = FormButton("toolButtonAlignmentCenter", this, true);
    toolButtonAlignmentRight = FormButton("toolButtonAlignmentRight", this, true);
    // Centre is the initial choice. The three buttons are merely checkable at this point; nothing
    // in this method ties them together.
    toolButtonAlignmentCenter->setChecked(true);
    alignmentRow->addWidget(toolButtonAlignmentLeft);
    alignmentRow->addWidget(toolButtonAlignmentCenter);
    alignmentRow->addWidget(toolButtonAlignmentRight);
    grid->addLayout(alignmentRow, 1, 4);
    sliderRotation = FormNamed(new AbstractSliderWidget(this), "sliderRotation");
    // A span of five covers columns 0 to 4, from the size label to the style buttons, so the
    // slider takes the full width of the grid.
    grid->addWidget(sliderRotation, 2, 0, 1, 5);
    panelLayout->addLayout(grid);
    panelLayout->addWidget(FormLine("line_2", this));

    textSettingsTabWidget = FormNamed(new QTabWidget(this), "textSettingsTabWidget");
    textSettingsTabWidget->setTabShape(QTabWidget::Rounded);
    // The page has no parent until addTab hands it to the tab widget.
    auto* textTab = FormNamed(new QWidget, "textTab");
    auto* textLayout = FormNamed(new QVBoxLayout(textTab), "verticalLayout_8");
    textLayout->setSpacing(0);
    auto* textTop = FormNamed(new QVBoxLayout, "verticalLayout");
    sliderTextOpacity = FormNamed(new AbstractSliderWidget(textTab), "sliderTextOpacity");
    textColorPicker = FormNamed(new ColorPickerWidget(textTab), "textColorPicker");
    textTop->addWidget(sliderTextOpacity);
    textTop->addWidget(textColorPicker);
    textLayout->addLayout(textTop);
    textLayout->addWidget(FormLine("line_4", textTab));
    auto* textBottom = FormNamed(new QVBoxLayout, "verticalLayout_2");
    outlineThicknessSlider = FormNamed(new LinearConversionSlider(textTab), "outlineThicknessSlider");
    outlineColorPicker = FormNamed(new ColorPickerWidget(textTab), "outlineColorPicker");
    textBottom->addWidget(outlineThicknessSlider);
    textBottom->addWidget(outlineColorPicker);
    textLayout->addLayout(textBottom);
    // Added first, so this page has index 0 and the background page index 1. SetTexts sets the
    // titles by these numbers, so a change of order here needs the same change there.
    textSettingsTabWidget->addTab(textTab, QString());

    auto* backgroundTab = FormNamed(new QWidget, "backgroundTab");
    auto* backgroundLayout = FormNamed(new QVBoxLayout(backgroundTab), "verticalLayout_4");
    backgroundLayout->setSpacing(0);
    auto* backgroundTop = FormNamed(new QVBoxLayout, "verticalLayout_6");
    sliderBgOpacity = FormNamed(new AbstractSliderWidget(backgroundTab), "sliderBgOpacity");
    bgColorPicker = FormNamed(new ColorPickerWidget(backgroundTab), "bgColorPicker");
    backgroundTop->addWidget(sliderBgOpacity);
    backgroundTop->addWidget(bgColorPicker);
    backgroundLayout->addLayout(backgroundTop);
    backgroundLayout->addWidget(FormLine("line_6", backgroundTab));
    auto* backgroundBottom = FormNamed(new QVBoxLayout, "verticalLayout_7");
    borderThicknessSlider = FormNamed(new LinearConversionSlider(backgroundTab), "borderThicknessSlider");
    // The border has an opacity slider of its own, unlike the text outline on the other page,
    // which has only thickness and colour.
    borderOpacitySlider = FormNamed(new AbstractSliderWidget(backgroundTab), "borderOpacitySlider");
    borderColorPicker = FormNamed(new ColorPickerWidget(backgroundTab), "borderColorPicker");
    backgroundBottom->addWidget(borderThicknessSlider);
    backgroundBottom->addWidget(borderOpacitySlider);
    backgroundBottom->addWidget(borderColorPicker);
    backgroundLayout->addLayout(backgroundBottom);
    textSettingsTabWidget->addTab(backgroundTab, QString());
    textSettingsTabWidget->setCurrentIndex(0);
    panelLayout->addWidget(textSettingsTabWidget);
    panelLayout->addWidget(FormLine("line_3", this));

    auto* removeRow = FormNamed(new QHBoxLayout, "horizontalLayout");
    removeRow->setSpacing(0);
    const QMargins removeMargins = removeRow->contentsMargins();
    removeRow->setContentsMargins(12, 0, 0, removeMargins.bottom());
    toolButtonRemoveAll = FormButton("toolButtonRemoveAll", this, false);
    removeRow->addWidget(toolButtonRemoveAll);
    // Takes up the spare width, so that the button stays at the left.
    removeRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    panelLayout->addLayout(removeRow);
    // Takes up the spare height, so that the controls stay together at the top when the panel is
    // taller than they need.
    panelLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Comes last because SetTexts uses the members and the two tab pages created above.
    SetTexts();
}

// Needs the finished form, since it uses the members without testing them. Each call sets every
// text anew from the current translation, leaving values and checked states alone.
void TextToolsWidget::SetTexts()
{
    toolButtonAddText->setToolTip(QCoreApplication::translate("TextToolsWidget", "Create a new text area."));
    toolButtonAddText->setText(QCoreApplication::translate("TextToolsWidget", "Add Text"));
    // The tag goes through translate like a visible text; when the catalogue has no entry for it,
    // translate returns the source string, here darkButton.
    toolButtonAddText->setProperty("styleTag", QCoreApplication::translate("TextToolsWidget", "darkButton"));
    toolButtonTextSearch->setToolTip(QCoreApplication::translate("TextToolsWidget", "Test search"));
    if (auto* label = findChild<QLabel*>(QStringLiteral("labelFontSize")))
        label->setText(QCoreApplication::translate("TextToolsWidget", "Size:"));
    // Each entry holds a button, its tooltip and its face text, so Bold is the tooltip and B the
    // face. QT_TRANSLATE_NOOP only marks the literals for extraction; the loop below does the
    // translating, which lets the table hold plain pointers.
    const std::pair<QToolButton*, std::pair<const char*, const char*>> buttons[] = {
        {toolButtonFontStyleBold,
         {QT_TRANSLATE_NOOP("TextToolsWidget", "Bold"), QT_TRANSLATE_NOOP("TextToolsWidget", "B")}},
        {toolButtonFontStyleItalic,
         {QT_TRANSLATE_NOOP("TextToolsWidget", "Italic"), QT_TRANSLATE_NOOP("TextToolsWidget", "I")}},
        {toolButtonFontStyleUnderline,
         {QT_TRANSLATE_NOOP("TextToolsWidget", "Underline"), QT_TRANSLATE_NOOP("TextToolsWidget", "U")}},
        {toolButtonAlignmentLeft,
         {QT_TRANSLATE_NOOP("TextToolsWidget", "Align Left"), QT_TRANSLATE_NOOP("TextToolsWidget", "Left")}},
        {toolButtonAlignmentCenter,
         {QT_TRANSLATE_NOOP("TextToolsWidget", "Align Center"), QT_TRANSLATE_NOOP("TextToolsWidget", "Center")}},
        {toolButtonAlignmentRight,
         {QT_TRANSLATE_NOOP("TextToolsWidget", "Align Right"), QT_TRANSLATE_NOOP("TextToolsWidget", "Right")}},
    };
    for (const auto& [button, texts] : buttons)
    {
        button->setToolTip(FormText(texts.first));
        button->setText(FormText(texts.second));
        button->setProperty("styleTag", QCoreApplication::translate("TextToolsWidget", "textToolButton"));
    }
    sliderRotation->setProperty("fillColor", QCoreApplication::translate("TextToolsWidget", "#FF80AB"));
    // This name is also the source of the slider's caption, so a changed text needs the same
    // change in SLIDER_NAMES, or the extraction tool misses it for the slider's own context. The
    // same holds for the other slider names below.
    sliderRotation->setAccessibleName(QCoreApplication::translate("TextToolsWidget", "Text Rotation:"));
    textSettingsTabWidget->setTabText(0, QCoreApplication::translate("TextToolsWidget", "Text"));
    textSettingsTabWidget->setTabText(1, QCoreApplication::translate("TextToolsWidget", "Background"));
    sliderTextOpacity->setAccessibleName(QCoreApplication::translate("TextToolsWidget", "Opacity"));
    textColorPicker->setToolTip(QCoreApplication::translate("TextToolsWidget", "Fill Color"));
    outlineThicknessSlider->setAccessibleName(QCoreApplication::translate("TextToolsWidget", "Outline Thickness:"));
    outlineColorPicker->setToolTip(QCoreApplication::translate("TextToolsWidget", "Outline Color"));
    sliderBgOpacity->setAccessibleName(QCoreApplication::translate("TextToolsWidget", "Background Opacity"));
    bgColorPicker->setToolTip(QCoreApplication::translate("TextToolsWidget", "Fill Color"));
    borderThicknessSlider->setAccessibleName(QCoreApplication::translate("TextToolsWidget", "Border Thickness:"));
    borderOpacitySlider->setAccessibleName(QCoreApplication::translate("TextToolsWidget", "Border Opacity:"));
    // Shares its source text with the outline picker, so in this context one catalogue entry
    // serves both.
    borderColorPicker->setToolTip(QCoreApplication::translate("TextToolsWidget", "Outline Color"));
    toolButtonRemoveAll->setToolTip(
        QCoreApplication::translate("TextToolsWidget", "Delete all text blocks from the image"));
    toolButtonRemoveAll->setText(QCoreApplication::translate("TextToolsWidget", "Remove All"));
    // This button is tagged through manageTag, where the other tagged buttons use styleTag.
    toolButtonRemoveAll->setProperty("manageTag", QCoreApplication::translate("TextToolsWidget", "reset"));
}
}
