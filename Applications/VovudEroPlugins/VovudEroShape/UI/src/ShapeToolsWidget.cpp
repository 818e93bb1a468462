/*
 * Builds the tool panel for one kind of shape, chosen by the tool id: a preset list, an add button
 * and a settings panel. The presets supply copies of shapes, the settings panel supplies the
 * values the user has set, and the handlers merge the two before a shape is shown, handed out over
 * the event bus or put into the picture. Two file-level colours are shared by the instances; they
 * are read from the stored settings on construction and written back on destruction. The
 * constructor's order matters, since later steps use widgets and colours prepared by earlier ones.
 */
#include <Korvel/VovudEro/VovudEroShape/ShapeToolsWidget.h>

#include <Korvel/VovudEro/VovudEroShape/PresetWidget.h>
#include <Korvel/VovudEro/VovudEroShape/RenderSettings.h>
#include <Korvel/VovudEro/VovudEroShape/ShapeInfoMetaType.h>
#include <Korvel/VovudEro/VovudEroShape/ShapeSettings.h>

#include <Korvel/VovudEro/IObjectsConnectorID.h>
#include <Korvel/VovudEro/IPhotoPlugin.h>
#include <Korvel/VovudEro/IScene.h>
#include <Korvel/VovudEro/PaintTools.h>
#include <Korvel/VovudEro/PicKitUtil/GeometryUtils.h>
#include <Korvel/VovudEro/PicKitUtil/GuardedSlot.h>
#include <Korvel/VovudEro/PicKitUtil/SceneItemsConnectorID.h>
#include <Korvel/VovudEro/PicKitUtil/ToolActivator.h>

#include <Korvel/App/ISettingsManager.h>
#include <Korvel/Exception.h>
#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>
#include <Korvel/PhotoCore/IStatisticsEventHandler.h>
#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/PhotoUtil/Settings.h>
#include <Korvel/Proc/Color.h>
#include <Korvel/Util/ObjectsConnector.h>

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVariant>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <stdexcept>

namespace Korvel::VovudEro::VovudEroShape
{
namespace
{
// The same text is repeated as a literal in each QT_TRANSLATE_NOOP below, because Qt's extraction
// tool cannot read a variable. The two must stay equal, or the lookup in UpdateTitles finds no
// translation and shows the source text.
const char* const CLASS_CONTEXT = "Korvel::VovudEro::VovudEroShape::ShapeToolsWidget";
const std::string COLOR = "Color";
const std::string OUTLINE_COLOR = "OutlineColor";
const std::string ERROR_MESSAGE = "Settings must represent RenderType for this widget!";

using BaseSettings = PhotoCore::RenderingTypeBase;
using LineSettings = PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase;

// The button texts, translated in CLASS_CONTEXT.
const std::map<int, const char*> g_tabTranslations{
    {PhotoCore::IToolsId::SHAPE_ARROW, QT_TRANSLATE_NOOP("Korvel::VovudEro::VovudEroShape::ShapeToolsWidget", "Add arrow")},
    {PhotoCore::IToolsId::SHAPE_LINE, QT_TRANSLATE_NOOP("Korvel::VovudEro::VovudEroShape::ShapeToolsWidget", "Add line")},
    {PhotoCore::IToolsId::SHAPE_MARKER, QT_TRANSLATE_NOOP("Korvel::VovudEro::VovudEroShape::ShapeToolsWidget", "Add marker")},
    {PhotoCore::IToolsId::SHAPE_FRAME, QT_TRANSLATE_NOOP("Korvel::VovudEro::VovudEroShape::ShapeToolsWidget", "Add frame")},
};

// Preset documents by tool id. The keys match those of g_tabTranslations; a new tool needs an
// entry in both tables and a case in PaintToolName.
const std::map<int, std::string> g_configs{
    {PhotoCore::IToolsId::SHAPE_ARROW, "Shape-Arrows-utf8.json"},
    {PhotoCore::IToolsId::SHAPE_LINE, "Shape-Lines-utf8.json"},
    {PhotoCore::IToolsId::SHAPE_MARKER, "Shape-Markers-utf8.json"},
    {PhotoCore::IToolsId::SHAPE_FRAME, "Shape-Frames-utf8.json"},
};

// Shared by every shape tool of the process: a tool without stored colours starts with the ones
// last loaded or saved by any shape tool. Transparent means that no colour has been chosen yet.
Proc::Color lastUsedColor = Proc::Color::Transparent();
Proc::Color lastUsedOutlineColor = Proc::Color::Black(0);

const std::string& PaintToolName(PhotoCore::IToolsId::Value toolId)
{
    // The result is a reference, so the fallback for unlisted ids needs static storage; a
    // temporary would be gone once the function returned.
    static const std::string none;
    switch (toolId)
    {
    case PhotoCore::IToolsId::SHAPE_ARROW:
        return PaintTools::SHAPE_ARROW;
    case PhotoCore::IToolsId::SHAPE_LINE:
        return PaintTools::SHAPE_LINE;
    case PhotoCore::IToolsId::SHAPE_MARKER:
        return PaintTools::SHAPE_MARKER;
    case PhotoCore::IToolsId::SHAPE_FRAME:
        return PaintTools::SHAPE_FRAME;
    default:
        return none;
    }
}

// An id without a document gives an empty name instead of an exception. The constructor calls this
// after UpdateTitles, which has by then thrown for ids missing from the button texts.
std::string DocumentOf(PhotoCore::IToolsId::Value toolId)
{
    const auto document = g_configs.find(toolId);
    return document == g_configs.end() ? std::string() : document->second;
}
}

ShapeToolsWidget::ShapeToolsWidget(PhotoCore::IToolsId::Value toolId, std::weak_ptr<IPaintTool> paintTool,
                                   QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , ToolWidget(toolId, std::move(paintTool))
{
    activator = new ToolActivator(this);
    activator->hide();
    BuildForm();
    UpdateTitles();
    presetsWidget->Initialize(DocumentOf(GetId()));
    // Has to come before FillWithDefaultSettings, which reads the shared colours this call loads.
    LoadSettings();

    // The defaults go into the caller's own copy of the preset, and Setup carries them to the
    // settings panel. From there FillSettings passes them on to presets picked later.
    PhotoCore::ShapeInfo first = presetsWidget->GetCurrentPreset();
    FillWithDefaultSettings(first);
    settingsWidget->Initialize(first->GetShapeType());
    settingsWidget->Setup(first);

    // Connected only now because Initialize of the preset panel already emits presetChanged once;
    // OnPresetChanged would then work on a settings panel that has not been initialized.
    connect(addButton, &QToolButton::clicked, this, &ShapeToolsWidget::OnAddShape);
    connect(presetsWidget, &PresetWidget::presetChanged, this, &ShapeToolsWidget::OnPresetChanged);
    connect(settingsWidget, &ShapeSettings::pipetteClicked, this, &ShapeToolsWidget::TrackPipetteClicked);

    GetPaintTool()->AddToolActivator(QPointer<QToolButton>(activator.data()), PaintToolName());

    RegisterShapeInfoMetaType();
    using Bus = Util::ObjectsConnector;
    using Ids = VovudEroInt::IObjectsConnectorID;
    using ShapeIds = PicKitShapes::IObjectsConnectorID;
    // The leading digits are what Qt's SIGNAL and SLOT macros prepend: 2 marks a signal, 1 a slot.
    // These are plain strings, so renaming a slot or changing its parameters must be repeated
    // here; the compiler does not notice a difference.
    Bus::registerEmitter(Ids::SET_WORKSPACE_FOCUS, this, "2setWorkspaceFocus(bool)", false);
    Bus::registerReceiver(Ids::REQUEST_TOOL_CHANGE, this, "1OnRequestToolChange()", false);
    Bus::registerReceiver(Ids::ACTIVATE_TOOL_WIDGET, this, "1OnCurrentToolsChanged(int)", false);
    Bus::registerReceiver(Ids::ABOUT_TO_SAVE_SESSION, this, "1OnSaveSession()", false);
    Bus::registerReceiver(ShapeIds::SHAPE_ITEM_SELECTED, this, "1OnShapeItemSelected(int)", false);
    Bus::registerReceiver(ShapeIds::SHAPE_REQUEST_SETTINGS, this, "1OnRequestSettings(PhotoCore::ShapeInfo&)", false);
}

ShapeToolsWidget::~ShapeToolsWidget()
{
    // The settings panel can still be read here: child widgets are deleted by the QWidget base
    // destructor, which runs after this body.
    SaveSettings();
    // The workspace may outlive the panel: it must not call a handler that is gone.
    if (const std::shared_ptr<IWorkspaceController> controller = GetWorkspaceController(false))
        controller->UnregisterDrawerEventHandler(this);
}

void ShapeToolsWidget::BuildForm()
{
    resize(324, 677);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    presetsWidget = new PresetWidget(this);
    presetsWidget->setObjectName(QStringLiteral("presetsWidget"));
    layout->addWidget(presetsWidget);

    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    addButton = new QToolButton(this);
    addButton->setObjectName(QStringLiteral("addButton"));
    row->addWidget(addButton);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(row);

    settingsWidget = new ShapeSettings(this);
    settingsWidget->setObjectName(QStringLiteral("settingsWidget"));
    // Maximum makes the size hint the upper limit of the height, so spare room goes elsewhere.
    settingsWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(settingsWidget);
    // The spacer takes the room left below the settings; a tall preferred height of its own would
    // squeeze the settings panel (whose policy lets it shrink) until its colour picker is cut off.
    layout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    SetTexts();
}

void ShapeToolsWidget::SetTexts()
{
    addButton->setText(QCoreApplication::translate("ShapeToolsWidget", "Add element"));
    addButton->setProperty("styleTag", QCoreApplication::translate("ShapeToolsWidget", "darkButton"));
}

// Looks the text up again on each call, so a language change takes effect. An id without an entry
// raises std::logic_error.
void ShapeToolsWidget::UpdateTitles()
{
    const auto text = g_tabTranslations.find(GetId());
    if (text == g_tabTranslations.end())
        boost::throw_exception(
            AddStack(std::logic_error("Translation must exist for tab with toolID " + std::to_string(int(GetId())))),
            BOOST_CURRENT_LOCATION);
    addButton->setText(QCoreApplication::translate(CLASS_CONTEXT, text->second));
}

const std::string& ShapeToolsWidget::PaintToolName() const
{
    // Qualified because the member of the same name hides the namespace's function.
    return VovudEroShape::PaintToolName(GetId());
}

// The paint tool name is part of the key, so each tool stores its own pair of colours although the
// running values are shared.
std::string ShapeToolsWidget::ColourKey(const std::string& suffix) const
{
    return PhotoUtil::Settings::Name(PaintToolName(), suffix, className(this));
}

// Writes starting values straight into the shape through pointers to its rendering settings. With
// no colour chosen yet, an arrow gets thickness 4 and colour (255, 0, 0, 255), a marker opacity
// 128 and (255, 255, 0, 255); once a colour has been chosen, both take that colour instead.
void ShapeToolsWidget::FillWithDefaultSettings(PhotoCore::ShapeInfo& shape) const
{
    const PhotoCore::ShapeType kind = shape->GetShapeType();
    switch (kind)
    {
    case PhotoCore::SHAPE_TYPE_LINE:
    case PhotoCore::SHAPE_TYPE_ARROW:
    case PhotoCore::SHAPE_TYPE_RECTANGLE:
    case PhotoCore::SHAPE_TYPE_ELLIPSE:
        if (LineSettings* line = GetRenderSettings<LineSettings>(shape, true, ERROR_MESSAGE))
            line->thickness = 4;
        break;
    case PhotoCore::SHAPE_TYPE_MARKER:
        if (BaseSettings* base = GetRenderSettings<BaseSettings>(shape, true, ERROR_MESSAGE))
            base->opacity = 128;
        break;
    default:
        break;
    }
    BaseSettings* base = GetRenderSettings<BaseSettings>(shape, true, ERROR_MESSAGE);
    if (!base)
        return;
    if (lastUsedColor == Proc::Color::Transparent())
        base->color = kind == PhotoCore::SHAPE_TYPE_MARKER ? Proc::Color(255, 255, 0, 255) : Proc::Color(255, 0, 0, 255);
    else
        base->color = lastUsedColor;
    base->outlineColor = lastUsedOutlineColor;
}

void ShapeToolsWidget::LoadSettings()
{
    // The current shared colour is the fallback for a missing key. The packed value is stored as
    // 64 bits because an unsigned 32-bit value can reach 4294967295, beyond a signed 32-bit
    // integer; the cast back restores it.
    lastUsedColor =
        Proc::Color::FromRGBA(std::uint32_t(m_settings->GetInt64(ColourKey(COLOR), std::int64_t(lastUsedColor.rgba()))));
    lastUsedOutlineColor = Proc::Color::FromRGBA(
        std::uint32_t(m_settings->GetInt64(ColourKey(OUTLINE_COLOR), std::int64_t(lastUsedOutlineColor.rgba()))));
}

void ShapeToolsWidget::SaveSettings() const
{
    // False asks for the main colour, true for the outline. The method can be const because the
    // shared variables are not members.
    lastUsedColor = settingsWidget->GetCurrentColor(false);
    lastUsedOutlineColor = settingsWidget->GetCurrentColor(true);
    m_settings->SetInt64(ColourKey(COLOR), std::int64_t(lastUsedColor.rgba()));
    m_settings->SetInt64(ColourKey(OUTLINE_COLOR), std::int64_t(lastUsedOutlineColor.rgba()));
}

void ShapeToolsWidget::SetWorkspaceController(const std::weak_ptr<IWorkspaceController>& controller)
{
    // Must run before the new controller is stored, since afterwards GetWorkspaceController no
    // longer returns the old one and this panel would stay registered there.
    if (const std::shared_ptr<IWorkspaceController> previous = GetWorkspaceController(false))
        previous->UnregisterDrawerEventHandler(this);
    StoreWorkspaceController(controller);
    // The panel keeps nothing in the workspace document, so there is nothing to read from it.
    if (const std::shared_ptr<IWorkspaceController> alive = controller.lock())
        alive->RegisterDrawerEventHandler(this);
}

void ShapeToolsWidget::OnRequestToolChange() {}

void ShapeToolsWidget::OnCurrentToolsChanged(int toolId)
{
    RunGuardedSlot("ShapeToolsWidget::OnCurrentToolsChanged", [&] {
        if (toolId == int(GetId()))
            GetPaintTool()->ActivatePaintTool(PaintToolName());
    });
}

// The panel writes nothing into the workspace document.
void ShapeToolsWidget::OnSaveSession() {}

void ShapeToolsWidget::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>&) const {}

void ShapeToolsWidget::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>&) {}

void ShapeToolsWidget::OnPresetChanged()
{
    PhotoCore::ShapeInfo preset = presetsWidget->GetCurrentPreset();
    if (!preset)
        return;
    // Filled before Setup so that the user's current values move into the new preset; in the
    // reverse order Setup would first replace them with the preset's own.
    settingsWidget->FillSettings(preset);
    settingsWidget->Setup(preset);
}

// Answers through the reference parameter. A hidden panel, or one without a preset, leaves it
// untouched, so that among several panels on the same bus only a visible one supplies its shape.
void ShapeToolsWidget::OnRequestSettings(PhotoCore::ShapeInfo& shape)
{
    if (!isVisible())
        return;
    PhotoCore::ShapeInfo preset = presetsWidget->GetCurrentPreset();
    if (!preset)
        return;
    settingsWidget->FillSettings(preset);
    shape = preset;
}

void ShapeToolsWidget::OnAddShape()
{
    RunGuardedSlot("ShapeToolsWidget::OnAddShape", [&] {
        // Without a workspace the click is ignored. A workspace without a picture is treated as an
        // error further down.
        if (!GetWorkspaceController(false))
            return;
        // A separate copy per click, so the position set below does not reach the stored preset.
        PhotoCore::ShapeInfo shape = presetsWidget->GetCurrentPreset();
        if (!shape)
            return;
        settingsWidget->FillSettings(shape);
        const std::shared_ptr<IWorkspaceController> controller = GetWorkspaceController(true);
        const boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer = controller->GetPhotoCoreDrawer();
        if (!drawer)
            boost::throw_exception(AddStack(std::logic_error("The workspace has no picture.")), BOOST_CURRENT_LOCATION);
        const QPointF centre = GetVisibleCenter(qobject_cast<IScene*>(controller->GetSceneObject()));
        shape->GetPosition().SetX(centre.x());
        shape->GetPosition().SetY(centre.y());
        emit setWorkspaceFocus(true);
        drawer->SetShape(shape, nullptr);
    });
}

void ShapeToolsWidget::OnShapeItemSelected(int index)
{
    RunGuardedSlot("ShapeToolsWidget::OnShapeItemSelected", [&] {
        // Negative indexes carry no shape to show, and a hidden panel leaves the event to the
        // visible one.
        if (index < 0 || !isVisible())
            return;
        const std::shared_ptr<IWorkspaceController> controller = GetWorkspaceController(true);
        const boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer = controller->GetPhotoCoreDrawer();
        if (!drawer)
            return;
        const PhotoCore::ShapeInfo shape = drawer->GetShapeItemInfo(index, PhotoCore::NO_INDEX);
        // Shown first: a shape the panel cannot show leaves the preset panel as it was.
        PhotoCore::ShapeInfo shown(shape.GetImpl());
        settingsWidget->Setup(shown);
        // SetCurrentPreset does not emit presetChanged, so OnPresetChanged does not run and the
        // values of the selected shape remain in the settings panel.
        presetsWidget->SetCurrentPreset(shape->GetPresetId());
    });
}

void ShapeToolsWidget::TrackPipetteClicked()
{
    RunGuardedSlot("ShapeToolsWidget::TrackPipetteClicked", [&] {
        const std::shared_ptr<IWorkspaceController> controller = GetWorkspaceController(true);
        // The statistics handler is optional; with none, the click goes uncounted.
        if (PhotoCore::IStatisticsEventHandler* statistics = controller->GetStatisticsEventHandler())
            statistics->HandleStatisticsEvent(
                PhotoCore::IStatisticsEventHandler::NAME_PIPETTE_TOOL_APPLIED,
                {{PhotoCore::IStatisticsEventHandler::KEY_TAB_NAME, PhotoCore::IToolsId::GetToolName(GetId())}});
    });
}

void ShapeToolsWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
    {
        // Both calls set the text of addButton, so UpdateTitles has to come second: the tool's own
        // text, such as "Add arrow", must replace the general "Add element". The constructor keeps
        // the same order.
        SetTexts();
        UpdateTitles();
    }
}
}
