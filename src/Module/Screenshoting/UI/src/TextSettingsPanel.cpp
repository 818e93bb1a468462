/*
 * Builds a panel for text settings (effects, family, size, background, outline and text colour)
 * and ties it both ways to the current tool settings. User input is written to the settings by the
 * handlers made in Connect; a change in the settings comes back through OnToolSettingsChanged, and
 * UpdatePanelSettings then reads all values into the widgets. A swatch that stands for two stored
 * values holds that reading back until both are written. The constructor fills the widgets before
 * it connects them, and the panel shows itself only while the text tool is active.
 */
#include "Screenshoting/UI/TextSettingsPanel.h"

#include "PanelLayouts.h"
#include "ScreenshotPanelTexts.h"
#include "Screenshoting/UI/WidgetColorControl.h"

#include <ScreenPainting/IPaintingController.h>

#include <Korvel/NotNull.h>
#include <KorvelWidget/KBoxLayout.h>
#include <KorvelWidget/KComboBox.h>

#include <QButtonGroup>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGraphicsProxyWidget>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QKeyEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QToolButton>

#include <functional>

#include <algorithm>
#include <vector>

namespace Korvel::Rv::UI
{
using Service::ScreenPainting::IPaintingController;
using Service::ScreenPainting::IPaintingControllerObserver;
using Service::ScreenPainting::IToolSettings;
using Service::ScreenPainting::IToolSettingsObserver;
using Service::ScreenPainting::ShapePreset;
using Service::ScreenPainting::ToolType;

// Shared by the background and the outline. The transparent entry has to stay first, because
// TRANSPARENT_SWATCH refers to it by index.
const QList<QColor>& DecorationColors()
{
    static const QList<QColor> colors{QColor(Qt::transparent), QColor("#ff9900"), QColor(Qt::green),
                                      QColor(Qt::red),         QColor(Qt::magenta), QColor("#2a58ff"),
                                      QColor(Qt::white),       QColor(Qt::black)};
    return colors;
}

// Has no transparent entry, so each choice for the text is a visible colour.
const QList<QColor>& TextColors()
{
    static const QList<QColor> colors{QColor(Qt::red),   QColor("#ff9900"),   QColor("#ffff04"),
                                      QColor(Qt::green), QColor(Qt::magenta), QColor("#2a58ff"),
                                      QColor(Qt::white), QColor(Qt::black)};
    return colors;
}

// Only the sizes offered in the list; another whole number can be typed into the field.
const QList<int>& FontSizes()
{
    static const QList<int> sizes{18, 24, 36, 48, 64, 72, 96, 144, 288};
    return sizes;
}

// Tried in this order by FamilyIndex when the stored family is not installed.
const QStringList& DefaultFonts()
{
    static const QStringList fonts{QStringLiteral("Arial"), QStringLiteral("Sans Serif")};
    return fonts;
}

namespace
{
// The effects are bits of one stored number: bold with underline is 1 + 4 = 5.
constexpr int BOLD = 1;
constexpr int ITALIC = 2;
constexpr int UNDERLINE = 4;
constexpr int STRIKETHROUGH = 8;
// Both the index in DecorationColors() and the id of the button in its group.
constexpr int TRANSPARENT_SWATCH = 0;
constexpr double OUTLINE_SIZE = 0.3;
// Lower limit for typed sizes; it also replaces the 0 that an empty field converts to.
constexpr int MIN_FONT_SIZE = 1;

// The result is never negative, so it can serve directly as a button id.
int IndexOrFirst(const QList<QColor>& colors, const QColor& color)
{
    const int index = colors.indexOf(color);
    return index < 0 ? 0 : index;
}

// The exclusive group unchecks the former button by itself. Checking a button that is already
// checked emits nothing, and an id without a button is ignored.
void Check(QButtonGroup* group, int id)
{
    if (QAbstractButton* button = group->button(id))
        button->setChecked(true);
}
}

namespace
{
// Calls back when Return is pressed in the field or the field loses the focus.
class SizeCommit : public QObject
{
public:
    // The combo box passes its keys on to its field without the field's event filters.
    SizeCommit(QComboBox* box, QLineEdit* field, std::function<void()> commit)
        : m_box(box)
        , m_field(field)
        , m_commit(std::move(commit))
    {
        // Both filters share one callback, so a single key press or loss of focus may commit
        // twice; the second run writes the same size again.
        box->installEventFilter(this);
        field->installEventFilter(this);
    }

    ~SizeCommit() override
    {
        // The widgets belong to the panel and may be gone before this object; the QPointer members
        // are null in that case.
        if (m_box)
            m_box->removeEventFilter(this);
        if (m_field)
            m_field->removeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_field || watched == m_box)
        {
            if (event->type() == QEvent::FocusOut)
                m_commit();
            else if (event->type() == QEvent::KeyPress)
            {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter)
                    m_commit();
            }
        }
        // The event is watched, not consumed: the field and the combo box still handle it as
        // usual.
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QComboBox> m_box;
    QPointer<QLineEdit> m_field;
    std::function<void()> m_commit;
};
}

// Holds the widgets, which their Qt parents own, and receives the notifications of the controller
// and the settings.
class TextSettingsPanel::Impl : public IPaintingControllerObserver, public IToolSettingsObserver
{
public:
    Impl(TextSettingsPanel& panel, const std::shared_ptr<IPaintingController>& paintingController)
        : panel(panel)
        , painting(paintingController)
    {
    }

    // Ends the registrations made by the panel's constructor with a raw pointer to this object, so
    // that no later notification reaches it.
    ~Impl() override
    {
        painting->UnregisterEventHandler(this);
        if (auto settings = painting->GetSettings())
            settings->UnregisterEventHandler(this);
    }

    // Has to run before the observers are registered and before Connect, which use the widget
    // pointers without a null check.
    void BuildWidgets()
    {
        auto* layout = BareLayout<KHBoxLayout>(&panel);
        auto* frame = Named<KFrame>("textSettingsFrame", &panel);
        layout->addWidget(frame);
        auto* rows = BareLayout<KVBoxLayout>(frame);

        auto* fontSettingsFrame = Named<KFrame>("fontSettingsFrame", frame);
        auto* effectsRow = BareLayout<KHBoxLayout>(fontSettingsFrame);
        boldFontButton = Named<QToolButton>("boldFontButton", fontSettingsFrame);
        italicFontButton = Named<QToolButton>("italicFontButton", fontSettingsFrame);
        strikethroughFontButton = Named<QToolButton>("strikethroughFontButton", fontSettingsFrame);
        underlineFontButton = Named<QToolButton>("underlineFontButton", fontSettingsFrame);
        // This stretch and the one after the loop take equal shares of the spare width and keep
        // the buttons in the middle.
        effectsRow->addStretch();
        for (QToolButton* button : effectButtons())
        {
            button->setCheckable(true);
            effectsRow->addWidget(button);
        }
        effectsRow->addStretch();
        rows->addWidget(fontSettingsFrame);

        auto* comboBoxesFrame = Named<KFrame>("fontComboBoxesFrame", frame);
        auto* comboBoxes = BareLayout<KVBoxLayout>(comboBoxesFrame);
        fontSelectingComboBox = Named<KComboBox>("fontSelectingComboBox", comboBoxesFrame);
        fontSizeSelectingComboBox = Named<KComboBox>("fontSizeSelectingComboBox", comboBoxesFrame);
        fontSizeSelectingComboBox->setEditable(true);
        // A typed size such as 37 is used without being added to the list.
        fontSizeSelectingComboBox->setInsertPolicy(QComboBox::NoInsert);
        fontSizeSelectingLineEdit = Named<QLineEdit>("fontSizeSelectingLineEdit", fontSizeSelectingComboBox);
        // The combo box takes over the field and shows its current entry in it.
        fontSizeSelectingComboBox->setLineEdit(fontSizeSelectingLineEdit);
        // Lets through digits only, so a sign or a decimal point cannot be typed. An empty field
        // is still possible while editing and is dealt with in WriteFontSize.
        fontSizeSelectingLineEdit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("^[0-9]+$")), fontSizeSelectingLineEdit));
        // Without this the combo box would complete what is typed from its list: a 1 could turn
        // into 18 before the next digit.
        fontSizeSelectingComboBox->setCompleter(nullptr);
        fontSelectingComboBox->addItems(QFontDatabase().families());
        for (int size : FontSizes())
            fontSizeSelectingComboBox->addItem(QString::number(size));
        comboBoxes->addWidget(fontSelectingComboBox);
        comboBoxes->addWidget(fontSizeSelectingComboBox);
        rows->addWidget(comboBoxesFrame);

        textBackgroundLabel = AddColorRows(frame, rows, "textBackgroundLabel", "textBackgroundLabelSeparator",
                                           "textBackgroundColorFrame", "textBackgroundColorButtonGroup",
                                           DecorationColors(), textBackgroundColorButtonGroup);
        outlineColorLabel = AddColorRows(frame, rows, "outlineColorLabel", "outlineColorLabelSeparator",
                                         "outlineColorFrame", "outlineColorButtonGroup", DecorationColors(),
                                         outlineColorButtonGroup);
        textColorLabel = AddColorRows(frame, rows, "textColorLabel", "textColorLabelSeparator",
                                      "textColorButtonFrame", "textColorButtonGroup", TextColors(),
                                      textColorButtonGroup);
        Retranslate();
    }

    std::vector<QToolButton*> effectButtons() const
    {
        return {boldFontButton, italicFontButton, strikethroughFontButton, underlineFontButton};
    }

    // Adds a label, a separator and a grid of swatches to the rows, top to bottom. The group is
    // handed back through the reference, which sets the caller's member pointer; the label is
    // returned without a text, which Retranslate supplies.
    static QLabel* AddColorRows(KFrame* frame, QBoxLayout* rows, const char* labelName, const char* separatorName,
                                const char* gridName, const char* groupName, const QList<QColor>& colors,
                                QButtonGroup*& group)
    {
        auto* label = Named<QLabel>(labelName, frame);
        auto* separator = Named<KFrame>(separatorName, frame);
        auto* gridFrame = Named<KFrame>(gridName, frame);
        group = Named<QButtonGroup>(groupName, gridFrame);
        FillColorGrid(gridFrame, group, colors);
        rows->addWidget(label);
        rows->addWidget(separator);
        rows->addWidget(gridFrame);
        return label;
    }

    // Names count from 1 and ids from 0, so that an id can index the colour list. The sixth colour
    // has n = 6: name colorButton6, id 5, row 5 / 4 = 1, column 5 % 4 = 1.
    static void FillColorGrid(KFrame* frame, QButtonGroup* group, const QList<QColor>& colors)
    {
        auto* grid = BareLayout<QGridLayout>(frame);
        group->setExclusive(true);
        for (int n = 1; n <= colors.size(); ++n)
        {
            auto* button = new ColorButton(frame);
            button->setObjectName(QStringLiteral("colorButton%1").arg(n));
            button->setCheckable(true);
            button->SetColor(colors[n - 1]);
            group->addButton(button, n - 1);
            grid->addWidget(button, (n - 1) / 4, (n - 1) % 4);
        }
    }

    // Runs at the end of BuildWidgets and again at each change of language. The context in the
    // macros must equal the one in TextSettingsPanelTr, or the lookup finds no translation.
    void Retranslate()
    {
        textBackgroundLabel->setText(
            TextSettingsPanelTr(QT_TRANSLATE_NOOP("Korvel::Rv::UI::TextSettingsPanel", "Fill background")));
        outlineColorLabel->setText(
            TextSettingsPanelTr(QT_TRANSLATE_NOOP("Korvel::Rv::UI::TextSettingsPanel", "Outline color")));
        textColorLabel->setText(TextSettingsPanelTr(QT_TRANSLATE_NOOP("Korvel::Rv::UI::TextSettingsPanel", "Text color")));
        boldFontButton->setToolTip(TextSettingsPanelTr(QT_TRANSLATE_NOOP("Korvel::Rv::UI::TextSettingsPanel", "Bold")));
        italicFontButton->setToolTip(
            TextSettingsPanelTr(QT_TRANSLATE_NOOP("Korvel::Rv::UI::TextSettingsPanel", "Italic")));
        strikethroughFontButton->setToolTip(
            TextSettingsPanelTr(QT_TRANSLATE_NOOP("Korvel::Rv::UI::TextSettingsPanel", "Strikethrough")));
        underlineFontButton->setToolTip(
            TextSettingsPanelTr(QT_TRANSLATE_NOOP("Korvel::Rv::UI::TextSettingsPanel", "Underline")));
    }

    // Reads the stored values into the widgets. It also runs after the panel's own writes; the
    // buttons and the family list signal only real changes, so a value that is already shown is
    // not written again.
    void UpdatePanelSettings()
    {
        const auto settings = painting->GetSettings();
        // While a swatch is writing its two values the settings are half changed; WriteColorPair
        // calls this method again afterwards.
        if (!settings || writingColor)
            return;
        // Each button tests its own bit: a stored 5 checks bold (1) and underline (4) and unchecks
        // the other two.
        const int effects = settings->GetTextFontEffects();
        boldFontButton->setChecked((effects & BOLD) != 0);
        italicFontButton->setChecked((effects & ITALIC) != 0);
        strikethroughFontButton->setChecked((effects & STRIKETHROUGH) != 0);
        underlineFontButton->setChecked((effects & UNDERLINE) != 0);

        // Once connected, a change of the selected family also writes it to the settings.
        fontSelectingComboBox->setCurrentIndex(FamilyIndex(QString::fromStdString(settings->GetTextFontName())));
        ShowFontSize(*settings);

        // Colours are stored without alpha: the transparent choice lives on as a zero opacity
        // (background) or a zero outline size.
        Check(textBackgroundColorButtonGroup,
              settings->GetTextBackgroundOpacity() == 0
                  ? TRANSPARENT_SWATCH
                  : IndexOrFirst(DecorationColors(), settings->GetTextBackgroundColor()));
        // The exact comparison is enough, because the transparent swatch stores precisely 0.0.
        Check(outlineColorButtonGroup, settings->GetTextOutlineSize() == 0.0
                                           ? TRANSPARENT_SWATCH
                                           : IndexOrFirst(DecorationColors(), settings->GetOutlineColor()));
        // The text colour is a single value with no transparent choice, so the stored colour alone
        // decides.
        Check(textColorButtonGroup, IndexOrFirst(TextColors(), settings->GetColor()));
    }

    // The stored family, else the first default that is installed, else the system's general
    // font, else the first family.
    int FamilyIndex(const QString& stored) const
    {
        // The order of this list is the order of preference, with the stored family first.
        QStringList candidates{stored};
        // The general font's family as the system resolves it ("Sans Serif" is only an alias).
        candidates << DefaultFonts() << QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
        for (const QString& candidate : candidates)
        {
            // An exact match is required, so that a stored "Arial" does not select a longer name
            // such as "Arial Black".
            const int index = fontSelectingComboBox->findText(candidate, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index >= 0)
                return index;
        }
        return 0;
    }

    // The text is drawn in the stored family: one the list does not hold (none stored yet, or
    // one not installed) would be drawn in whatever the font system makes of it, while the
    // list shows another. The family shown becomes the stored one.
    void AdoptShownFamily()
    {
        // Called once, after Connect. The family was selected before the signals were connected,
        // so that selection has not reached the settings by itself.
        const auto settings = painting->GetSettings();
        const QString shown = fontSelectingComboBox->currentText();
        // The shown text is empty when the list holds no families; a stored name is then left as
        // it is.
        if (settings && !shown.isEmpty() && QString::fromStdString(settings->GetTextFontName()) != shown)
            settings->SetTextFontName(shown.toStdString());
    }

    // The text is replaced only if it differs, since setText moves the cursor to the end and drops
    // the selection.
    void ShowFontSize(const IToolSettings& settings)
    {
        const QString text = QString::number(settings.GetTextFontSize());
        if (fontSizeSelectingLineEdit->text() != text)
            fontSizeSelectingLineEdit->setText(text);
    }

    // Runs once, after the first UpdatePanelSettings, so that filling the widgets does not write
    // to the settings.
    void Connect()
    {
        const std::vector<std::pair<QToolButton*, int>> bits{
            {boldFontButton, BOLD}, {italicFontButton, ITALIC}, {strikethroughFontButton, STRIKETHROUGH},
            {underlineFontButton, UNDERLINE}};
        // The bit is copied under its own name because a C++17 lambda cannot capture a structured
        // binding directly.
        for (const auto& [button, bit] : bits)
            QObject::connect(button, &QToolButton::toggled, &panel, [this, bit = bit](bool on) {
                if (auto settings = painting->GetSettings())
                {
                    const int effects = settings->GetTextFontEffects();
                    // Only the button's own bit changes. With 5 stored, switching bold off gives 5
                    // & ~1 = 4, so underline stays; switching italic on gives 5 | 2 = 7.
                    settings->SetTextFontEffects(on ? (effects | bit) : (effects & ~bit));
                }
            });
        // A size is written once it is complete: on Return, when the field loses the focus and
        // when one is chosen from the list, never while digits are being typed.
        // The field's own editingFinished skips an empty text (the validator holds it
        // incomplete): Return and the loss of the focus are watched directly.
        sizeCommit = std::make_unique<SizeCommit>(fontSizeSelectingComboBox, fontSizeSelectingLineEdit,
                                                  [this] { WriteFontSize(); });
        // activated reports only choices made by the user, and the field already holds the chosen
        // entry by then. Entries selected by code do not write a size.
        QObject::connect(fontSizeSelectingComboBox, qOverload<int>(&QComboBox::activated), &panel,
                         [this](int) { WriteFontSize(); });
        // Unlike the size, the family is written at each change, as this box is not editable and
        // its text is a whole family name.
        QObject::connect(fontSelectingComboBox, &QComboBox::currentTextChanged, &panel, [this](const QString& text) {
            if (auto settings = painting->GetSettings())
                settings->SetTextFontName(text.toStdString());
        });
        QObject::connect(textBackgroundColorButtonGroup, &QButtonGroup::idToggled, &panel,
                         [this](int id, bool checked) {
                             auto settings = painting->GetSettings();
                             // The swatch being switched off is reported as well and must not
                             // write its colour.
                             if (!checked || !settings)
                                 return;
                             // Capturing by reference is fine here, because WriteColorPair runs
                             // the function before it returns.
                             WriteColorPair([&] {
                                 // Swatch 3 stores opacity 255 and red; swatch 0 stores opacity 0,
                                 // which is how UpdatePanelSettings recognises the transparent
                                 // choice later.
                                 settings->SetTextBackgroundOpacity(id == TRANSPARENT_SWATCH ? 0 : 255);
                                 settings->SetTextBackgroundColor(DecorationColors()[id]);
                             });
                         });
        QObject::connect(outlineColorButtonGroup, &QButtonGroup::idToggled, &panel,
                         [this](int id, bool checked) {
                             auto settings = painting->GetSettings();
                             if (!checked || !settings)
                                 return;
                             WriteColorPair([&] {
                                 // The outline has no opacity of its own, so its size takes that
                                 // part: 0.0 for the transparent swatch and OUTLINE_SIZE for the
                                 // others.
                                 settings->SetTextOutlineSize(id == TRANSPARENT_SWATCH ? 0.0 : OUTLINE_SIZE);
                                 settings->SetOutlineColor(DecorationColors()[id]);
                             });
                         });
        // One value is written here, so there is no half finished state to hide and WriteColorPair
        // is not needed.
        QObject::connect(textColorButtonGroup, &QButtonGroup::idToggled, &panel,
                         [this](int id, bool checked) {
                             auto settings = painting->GetSettings();
                             if (checked && settings)
                                 settings->SetColor(TextColors()[id]);
                         });
    }

    // A swatch writes two values; the panel shows the settings once both are in, so that the
    // first of them never meets the colour chosen before and checks another swatch.
    template <class Write>
    void WriteColorPair(Write write)
    {
        {
            // The flag returns to its former value at the end of this inner block, even if the
            // write throws. The block has to end before UpdatePanelSettings, which would otherwise
            // return at once.
            const QScopedValueRollback<bool> guard(writingColor, true);
            write();
        }
        UpdatePanelSettings();
    }

    // Reached from Return, the loss of the focus and a choice from the list.
    void WriteFontSize()
    {
        auto settings = painting->GetSettings();
        if (!settings)
            return;
        // "36" stores 36. An empty field, "0" and a number too large for int all convert to 0 and
        // are stored as 1.
        settings->SetTextFontSize(std::max(MIN_FONT_SIZE, fontSizeSelectingLineEdit->text().toInt()));
        // An emptied or clamped field shows the stored size again.
        ShowFontSize(*settings);
    }

    // Shows the panel for the text tool and hides it for the others; the constructor calls it for
    // the tool active at that time.
    void OnToolActivated(ToolType tool) override
    {
        const bool visible = tool == ToolType::Text;
        // Inside a graphics scene the proxy is the item on show, so the visibility is set there
        // and not on the panel.
        if (QGraphicsProxyWidget* proxy = panel.graphicsProxyWidget())
            proxy->setVisible(visible);
        else if (!visible)
            panel.hide();
        else if (!panel.isWindow())
            panel.show();
        // A panel without a parent waits for its proxy: shown on its own it would be a window.
    }

    void OnPresetChanged(ToolType, int, const ShapePreset&) override {}
    void OnUndoAvailabilityChanged(bool) override {}
    void OnRedoAvailabilityChanged(bool) override {}
    void OnReset() override {}
    void OnShapeAdded(const QString&) override {}
    void OnShapeRemoved(const QString&) override {}
    // Also reached by the panel's own writes, which is why writingColor exists.
    void OnToolSettingsChanged() override { UpdatePanelSettings(); }

    TextSettingsPanel& panel;
    // Shared ownership keeps the controller alive until the destructor has unregistered.
    NotNull<std::shared_ptr<IPaintingController>> painting;

    QToolButton* boldFontButton = nullptr;
    QToolButton* italicFontButton = nullptr;
    QToolButton* strikethroughFontButton = nullptr;
    QToolButton* underlineFontButton = nullptr;
    KComboBox* fontSelectingComboBox = nullptr;
    KComboBox* fontSizeSelectingComboBox = nullptr;
    QLineEdit* fontSizeSelectingLineEdit = nullptr;
    QLabel* textBackgroundLabel = nullptr;
    QLabel* outlineColorLabel = nullptr;
    QLabel* textColorLabel = nullptr;
    QButtonGroup* textBackgroundColorButtonGroup = nullptr;
    QButtonGroup* outlineColorButtonGroup = nullptr;
    QButtonGroup* textColorButtonGroup = nullptr;
    // True only while WriteColorPair is writing.
    bool writingColor = false;
    // Created in Connect. As the last member it is destroyed first, so its callback, which uses
    // this object, is gone before the other members are.
    std::unique_ptr<QObject> sizeCommit;
};

TextSettingsPanel::TextSettingsPanel(const std::shared_ptr<IPaintingController>& painting, QWidget* parent)
    : KFrame(parent)
{
    m_impl = std::make_unique<Impl>(*this, painting);
    // The widgets must exist before the registration below, as a notification would use them at
    // once.
    m_impl->BuildWidgets();
    m_impl->painting->RegisterEventHandler(m_impl.get());
    // The controller and the settings report separately: tool changes come from the first, changed
    // values from the second.
    if (auto settings = m_impl->painting->GetSettings())
        settings->RegisterEventHandler(m_impl.get());
    m_impl->OnToolActivated(m_impl->painting->ActiveTool());
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("TextSettingsPanel"));
    // Applies the style first, so that adjustSize works with the final size hints.
    ensurePolished();
    adjustSize();
    // These three steps depend on their order: the stored values are shown while nothing is
    // connected, then the signals are connected, and last the family shown is stored if it differs
    // from the stored one.
    m_impl->UpdatePanelSettings();
    m_impl->Connect();
    m_impl->AdoptShownFamily();
}

TextSettingsPanel::~TextSettingsPanel() = default;

void TextSettingsPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_impl)
    {
        m_impl->Retranslate();
        // Translated labels can be longer or shorter than before, so the panel is fitted to them
        // again.
        adjustSize();
    }
    KFrame::changeEvent(event);
}
}
