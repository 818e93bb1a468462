// The shape tools panel as a photo-editor host gets it from the shape plug-in's widget factories,
// under openbox, with the program's INI settings store and a workspace over the real undo storage.

#include <PluginHostTesting/HostWorkspace.h>
#include <PluginHostTesting/PluginHost.h>

#include "CatalogueSupport.h"
#include "ControlsSupport.h"

#include <Korvel/VovudEro/VovudEroShape/PresetWidget.h>
#include <Korvel/VovudEro/VovudEroShape/ShapePresetListWidget.h>
#include <Korvel/VovudEro/VovudEroShape/ShapeSettings.h>
#include <Korvel/VovudEro/VovudEroShape/ShapeToolsWidget.h>

#include <Korvel/VovudEro/IObjectsConnectorID.h>
#include <Korvel/VovudEro/PaintTools.h>
#include <Korvel/VovudEro/PicKitUtil/ColorPickerWidget.h>
#include <Korvel/VovudEro/PicKitUtil/SceneItemsConnectorID.h>
#include <Korvel/VovudEro/PluginNames.h>

#include <Korvel/Core/Property.h>
#include <Korvel/Core/PropertySerializer.h>
#include <Korvel/Gui/RColorPicker.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>
#include <Korvel/Testing/LogCapture.h>
#include <Korvel/Util/ObjectsConnector.h>
#include <Native/Testing/XServerFixture.h>

#include <QApplication>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace VovudEro = Korvel::VovudEro;
namespace PhotoCore = Korvel::PhotoCore;
using PicKitUtilTesting::WaitFor;
using PluginHostTesting::HostWorkspace;
using PluginHostTesting::LoadedPlugin;
using PluginHostTesting::PluginHost;
using VovudEro::VovudEroShape::ShapeSettings;
using VovudEro::VovudEroShape::ShapeToolsWidget;

namespace
{
// The plug-in's tools stay registered for the whole process.
LoadedPlugin& Loaded()
{
    // Built on first use and shared by all tests, together with its host's paint tool, so records
    // left by one test are still there in the next.
    static LoadedPlugin loaded("PicKitShape", VovudEro::PluginNames::SHAPE);
    return loaded;
}

// The panel of one tool, made by the plug-in's widget factory.
std::unique_ptr<ShapeToolsWidget> MakePanel(PhotoCore::IToolsId::Value toolId)
{
    // The factory returns a raw pointer, and the unique_ptr takes over its ownership. A widget of
    // another class gives a null panel; a tool id without an item throws.
    for (const auto& item : Loaded().plugin->GetItems())
        if (item.toolId == toolId)
            return std::unique_ptr<ShapeToolsWidget>(dynamic_cast<ShapeToolsWidget*>(item.widgetFactory()));
    throw std::logic_error("no panel for the tool");
}

// Refers into the shape, so assignments through it change the shape itself. A cast to a reference
// throws std::bad_cast when the settings have another base.
PhotoCore::RenderingTypeBase& Base(PhotoCore::ShapeInfo& shape)
{
    return dynamic_cast<PhotoCore::RenderingTypeBase&>(shape->RenderingSettings());
}

QColor FillColour(const ShapeToolsWidget& panel)
{
    return panel.findChild<VovudEro::ColorPickerWidget*>(QStringLiteral("colorPicker"))->color();
}

// As the user picks a colour in the panel's fill colour picker.
void PickFillColour(ShapeToolsWidget& panel, const QColor& colour)
{
    // Emitting the inner picker's own signal runs the same connections as a real choice, so the
    // panel updates itself as it would for the user.
    emit panel.findChild<VovudEro::ColorPickerWidget*>(QStringLiteral("colorPicker"))->GetColorPicker()->changedColor(
        colour);
}

// Announces a selected shape and asks for settings over the event bus, as the drawing tools do.
class ToolOnBus : public QObject
{
    Q_OBJECT
public:
    // The signatures are the strings the SIGNAL macro would produce: the leading 2 marks a signal,
    // and the rest must match the declared signal text, including PhotoCore::ShapeInfo&. The class
    // needs Q_OBJECT for its signals, and because it is defined in a .cpp, the moc output is
    // included at the end.
    ToolOnBus()
    {
        using Bus = Korvel::Util::ObjectsConnector;
        Bus::registerEmitter(VovudEro::PicKitShapes::IObjectsConnectorID::SHAPE_ITEM_SELECTED, this,
                             "2itemSelected(int)", false);
        Bus::registerEmitter(VovudEro::PicKitShapes::IObjectsConnectorID::SHAPE_REQUEST_SETTINGS, this,
                             "2RequestSettings(PhotoCore::ShapeInfo&)", false);
        Bus::registerEmitter(VovudEro::VovudEroInt::IObjectsConnectorID::ACTIVATE_TOOL_WIDGET, this,
                             "2activateToolWidget(int)", false);
    }
signals:
    void itemSelected(int index);
    // Passes the shape by reference: a listener fills the caller's object during the emit, so the
    // answer is there when emit returns, and an unanswered request leaves it empty.
    void RequestSettings(PhotoCore::ShapeInfo& shape);
    void activateToolWidget(int toolId);
};

class ShapeToolsWidgetTest : public testing::Test
{
protected:
    // A skip or a fatal failure here keeps the test body from running. Without a display the tests
    // are thus reported as skipped, while a display without openbox is a failure.
    void SetUp() override
    {
        if (!Native::Testing::XServerFixture::DisplayAvailable())
            GTEST_SKIP() << "no X display";
        ASSERT_TRUE(m_server.StartWindowManager()) << "openbox did not start";
    }

    // Visibility decides whether the panel reacts to selections and settings requests, so tests
    // wait here until the window is exposed. The fatal assertion leaves just this helper, not the
    // calling test.
    void Show(QWidget& panel)
    {
        panel.move(700, 40);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }

    Native::Testing::XServerFixture m_server;
};
}

TEST_F(ShapeToolsWidgetTest, EachFactoryGivesThePanelOfItsToolWhichHandsItsActivatorToThePaintTool)
{
    struct Case
    {
        PhotoCore::IToolsId::Value toolId;
        const char* button;
        const std::string& paintTool;
        PhotoCore::ShapeType kind;
    };
    const Case cases[] = {
        {PhotoCore::IToolsId::SHAPE_ARROW, "Add arrow", VovudEro::PaintTools::SHAPE_ARROW, PhotoCore::SHAPE_TYPE_ARROW},
        {PhotoCore::IToolsId::SHAPE_LINE, "Add line", VovudEro::PaintTools::SHAPE_LINE, PhotoCore::SHAPE_TYPE_LINE},
        {PhotoCore::IToolsId::SHAPE_MARKER, "Add marker", VovudEro::PaintTools::SHAPE_MARKER, PhotoCore::SHAPE_TYPE_MARKER},
        {PhotoCore::IToolsId::SHAPE_FRAME, "Add frame", VovudEro::PaintTools::SHAPE_FRAME,
         PhotoCore::SHAPE_TYPE_RECTANGLE},
    };
    auto& paintTool = *Loaded().host.paintTool;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        // The paint tool is shared, and the panel registers its activator while it is built, so
        // the records have to be emptied before MakePanel.
        paintTool.activators.clear();
        paintTool.activated.clear();
        std::unique_ptr<ShapeToolsWidget> panel = MakePanel(c.toolId);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->GetId(), c.toolId);
        EXPECT_EQ(panel->findChild<QToolButton*>(QStringLiteral("addButton"))->text(), QString::fromLatin1(c.button));
        // A new panel already has a preset, and the preset list and the settings must agree on its
        // kind. For frames it is a rectangle, although the same tool also offers an ellipse.
        EXPECT_EQ(panel->Presets().GetCurrentPreset()->GetShapeType(), c.kind);
        EXPECT_EQ(panel->Settings().GetSettings()->GetShapeType(), c.kind);
        ASSERT_EQ(paintTool.activators.size(), 1u);
        EXPECT_EQ(paintTool.activators[0].first, c.paintTool);
        EXPECT_TRUE(paintTool.activators[0].second);

        // Asked for its own tool the panel names it to the paint tool; other tools are not its business.
        ToolOnBus bus;
        // The foreign request is sent first; the list compared below must hold exactly one name,
        // so answering for the text tool would show as an extra entry.
        emit bus.activateToolWidget(PhotoCore::IToolsId::TEXT);
        emit bus.activateToolWidget(c.toolId);
        EXPECT_EQ(paintTool.activated, std::vector<std::string>{c.paintTool});
    }

    try
    {
        // The text tool has no tab text, so the constructor itself must throw; FAIL is reached
        // when it does not.
        ShapeToolsWidget panel(PhotoCore::IToolsId::TEXT, Loaded().host.paintTool);
        FAIL() << "a panel for the text tool was built";
    }
    catch (const std::logic_error& error)
    {
        // rfind with position 0 is a starts-with test: the message may go on after its first line.
        EXPECT_EQ(std::string(error.what()).rfind("Translation must exist for tab with toolID 8\n", 0), 0u)
            << error.what();
    }
}

TEST_F(ShapeToolsWidgetTest, AnotherPresetKeepsTheUsersColourAndTheDrawingToolGetsItOnlyFromAVisiblePanel)
{
    std::unique_ptr<ShapeToolsWidget> panel = MakePanel(PhotoCore::IToolsId::SHAPE_ARROW);
    // Picked while a classic arrow is current, so the checks below can tell a kept colour from one
    // that belongs to the new preset.
    PickFillColour(*panel, QColor(0, 128, 255));
    ToolOnBus bus;

    // Hidden, the panel leaves the request alone.
    PhotoCore::ShapeInfo request;
    // request is an empty handle that tests false; it stays so when nobody answers, and the same
    // object is used again once the panel is shown.
    emit bus.RequestSettings(request);
    EXPECT_FALSE(request);

    Show(*panel);
    // The user switches to the shaped arrows: their first preset is applied with the panel's values.
    QSignalSpy changed(&panel->Presets(), &VovudEro::VovudEroShape::PresetWidget::presetChanged);
    // Switches to the second group, whose first preset replaces the current one. The kind changes
    // from arrow to shaped arrow while the colour stays 0, 128, 255.
    panel->Presets().List().setCurrentIndex(1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(panel->Presets().GetCurrentPreset()->GetPresetId(), "shapedarrow1");
    PhotoCore::ShapeInfo shown = panel->Settings().GetSettings();
    EXPECT_EQ(shown->GetShapeType(), PhotoCore::SHAPE_TYPE_SHAPED_ARROW);
    EXPECT_EQ(Base(shown).color, Korvel::Proc::Color(0, 128, 255, 255));

    emit bus.RequestSettings(request);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->GetPresetId(), "shapedarrow1");
    EXPECT_EQ(Base(request).color, Korvel::Proc::Color(0, 128, 255, 255));
    EXPECT_EQ(request->GetIndex(), -1);
    // As the user sees it: the program's style sheet.
    PicKitUtilTesting::UseProgramStyleSheet();
    PicKitUtilTesting::RunEvents(400);
    PicKitUtilTesting::SaveShot(QStringLiteral("shape-tools-panel"));
    // The style sheet belongs to the application object and would carry over into later tests.
    qApp->setStyleSheet(QString());
}

TEST_F(ShapeToolsWidgetTest, AddPutsTheCurrentPresetInTheMiddleOfTheVisibleCanvasAndNeedsAWorkspace)
{
    std::unique_ptr<ShapeToolsWidget> panel = MakePanel(PhotoCore::IToolsId::SHAPE_FRAME);
    Show(*panel);
    QSignalSpy focus(panel.get(), &ShapeToolsWidget::setWorkspaceFocus);
    auto* add = panel->findChild<QToolButton*>(QStringLiteral("addButton"));

    // Without a workspace nothing happens.
    add->click();
    EXPECT_EQ(focus.count(), 0);

    auto workspace = std::make_shared<HostWorkspace>(QSize(400, 300));
    panel->SetWorkspaceController(workspace);
    add->click();
    ASSERT_EQ(focus.count(), 1);
    EXPECT_TRUE(focus[0][0].toBool());
    ASSERT_EQ(workspace->storage.undo->GetShapeItemCount(PhotoCore::SHAPE_TYPE_ALL), 1);
    PhotoCore::ShapeInfo stored = workspace->storage.undo->GetShapeItemInfo(0, PhotoCore::NO_INDEX);
    EXPECT_EQ(stored->GetShapeType(), PhotoCore::SHAPE_TYPE_RECTANGLE);
    EXPECT_EQ(stored->GetPresetId(), panel->Presets().GetCurrentPreset()->GetPresetId());
    // Positions are fractions of the canvas, so the middle is 0.5 in both directions. The
    // tolerance of 0.01 allows 4 pixels across 400 and 3 across 300.
    EXPECT_NEAR(stored->GetPosition().GetX(), 0.5, 0.01);
    EXPECT_NEAR(stored->GetPosition().GetY(), 0.5, 0.01);
    // Read from the panel instead of written as a constant, because the starting colour can come
    // from the settings store.
    const QColor fill = FillColour(*panel);
    EXPECT_EQ(Base(stored).color, Korvel::Proc::Color(std::uint8_t(fill.red()), std::uint8_t(fill.green()),
                                                      std::uint8_t(fill.blue()), 255));

    // The workspace gone, the button does nothing again.
    panel->SetWorkspaceController({});
    // The test's own reference goes too, after the panel has let go of its controller. The count
    // below stays at 1, the one from the earlier add.
    workspace.reset();
    add->click();
    EXPECT_EQ(focus.count(), 1);
}

TEST_F(ShapeToolsWidgetTest, ASelectedShapeIsShownInBothPanelsOnlyWhileThePanelIsVisible)
{
    std::unique_ptr<ShapeToolsWidget> panel = MakePanel(PhotoCore::IToolsId::SHAPE_ARROW);
    auto workspace = std::make_shared<HostWorkspace>(QSize(400, 300));
    panel->SetWorkspaceController(workspace);

    PhotoCore::ShapeInfo arrow = panel->Presets().GetCurrentPreset();
    // Edits the handle taken from the panel. ASSERT_NE below makes sure the panel's own preset did
    // not change with it, as otherwise the later comparison with arrow12 would prove nothing.
    arrow->SetPresetId("arrow12");
    Base(arrow).color = Korvel::Proc::Color(10, 200, 30, 255);
    workspace->drawer->SetShape(arrow, nullptr);
    const std::string before = panel->Presets().GetCurrentPreset()->GetPresetId();
    ASSERT_NE(before, "arrow12");

    ToolOnBus bus;
    QSignalSpy presetChanged(&panel->Presets(), &VovudEro::VovudEroShape::PresetWidget::presetChanged);
    // Hidden, or no selection: nothing changes.
    emit bus.itemSelected(0);
    emit bus.itemSelected(-1);
    EXPECT_EQ(panel->Presets().GetCurrentPreset()->GetPresetId(), before);
    EXPECT_NE(FillColour(*panel), QColor(10, 200, 30));

    Show(*panel);
    emit bus.itemSelected(0);
    EXPECT_EQ(panel->Presets().GetCurrentPreset()->GetPresetId(), "arrow12");
    EXPECT_EQ(FillColour(*panel), QColor(10, 200, 30));
    // Showing a selected shape sets the controls without announcing a preset, so a selection is
    // not mistaken for a choice by the user.
    EXPECT_EQ(presetChanged.count(), 0);
}

// A slot that meets no workspace, or no stored shape at the index, logs the failure and changes
// nothing: the exception must not reach Qt's event loop, which would end the program.
TEST_F(ShapeToolsWidgetTest, SlotsWithoutAWorkspaceOrAShapeLogAnErrorAndChangeNothing)
{
    std::unique_ptr<ShapeToolsWidget> panel = MakePanel(PhotoCore::IToolsId::SHAPE_LINE);
    Show(*panel);
    const std::string preset = panel->Presets().GetCurrentPreset()->GetPresetId();
    const QColor colour = FillColour(*panel);
    ToolOnBus bus;
    Korvel::Testing::LogCapture log;

    // The slots run inside the emit, so an exception leaving one would arrive here and fail the
    // check.
    EXPECT_NO_THROW(emit bus.itemSelected(3));
    EXPECT_NO_THROW(emit panel->Settings().pipetteClicked());
    EXPECT_EQ(log.Count("The WorkspaceController is not defined."), 2);

    auto workspace = std::make_shared<HostWorkspace>(QSize(200, 100));
    panel->SetWorkspaceController(workspace);
    EXPECT_NO_THROW(emit bus.itemSelected(5));
    // The capture keeps counting: the first entry comes from index 3 without a workspace, the
    // second from index 5 in a workspace that holds no shapes.
    EXPECT_EQ(log.Count("ShapeToolsWidget::OnShapeItemSelected failed"), 2);
    EXPECT_EQ(panel->Presets().GetCurrentPreset()->GetPresetId(), preset);
    EXPECT_EQ(FillColour(*panel), colour);

    // With a workspace the pipette is a usage event naming the tool.
    emit panel->Settings().pipetteClicked();
    // Exactly one event, so the click made before there was a workspace was not kept and sent
    // later.
    ASSERT_EQ(workspace->statistics.events.size(), 1u);
    EXPECT_EQ(workspace->statistics.events[0].first, PhotoCore::IStatisticsEventHandler::NAME_PIPETTE_TOOL_APPLIED);
}

TEST_F(ShapeToolsWidgetTest, TheButtonTextFollowsTheLanguage)
{
    std::unique_ptr<ShapeToolsWidget> panel = MakePanel(PhotoCore::IToolsId::SHAPE_MARKER);
    PicKitUtilTesting::OneTextTranslator translator("Korvel::VovudEro::VovudEroShape::ShapeToolsWidget", "Add marker",
                                                    QStringLiteral("Marker hinzufügen"));
    QCoreApplication::installTranslator(&translator);
    // The change of language reaches widgets as an event, so the button has its new text after the
    // queue has run. Removing the translator works the same way.
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->findChild<QToolButton*>(QStringLiteral("addButton"))->text(), QStringLiteral("Marker hinzufügen"));
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->findChild<QToolButton*>(QStringLiteral("addButton"))->text(), QStringLiteral("Add marker"));
}

// Every text the four panels show, their preset tabs and settings panels with them, is one the
// program's English catalogue holds under the context it is asked in, so that a language can
// translate it.
TEST_F(ShapeToolsWidgetTest, EveryTextOfThePanelsIsInTheCatalogue)
{
    // All four panels must be alive when the translator is installed: the language change makes
    // them ask for their texts again, and the translator records the requests.
    std::vector<std::unique_ptr<ShapeToolsWidget>> panels;
    for (const auto toolId : {PhotoCore::IToolsId::SHAPE_ARROW, PhotoCore::IToolsId::SHAPE_LINE,
                              PhotoCore::IToolsId::SHAPE_MARKER, PhotoCore::IToolsId::SHAPE_FRAME})
        panels.push_back(MakePanel(toolId));
    PicKitUtilTesting::AskedTexts asked;
    QCoreApplication::installTranslator(&asked);
    QCoreApplication::processEvents();
    QCoreApplication::removeTranslator(&asked);
    // Known samples, written as context and source text joined by a bar. Without them an empty
    // recording would pass the catalogue check with nothing to compare.
    for (const char* expected : {"ShapeSettings|Color:", "ShapeToolsWidget|darkButton",
                                 "Korvel::VovudEro::VovudEroShape::ShapeToolsWidget|Add frame",
                                 "Korvel::VovudEro::VovudEroShape::ShapePresetListWidget|Classic Arrows"})
        EXPECT_TRUE(asked.Asked().contains(QString::fromUtf8(expected))) << expected;
    PicKitUtilTesting::ExpectAskedTextsInTheEnglishCatalogue(asked);
}

// The panel is a serialisable object and a statistics observer list for its host, and keeps
// nothing in the workspace document: it writes nothing and a document with keys changes nothing.
TEST_F(ShapeToolsWidgetTest, ThePanelSerializesNothing)
{
    static_assert(std::is_base_of_v<Korvel::PhotoUtil::ISerializable, ShapeToolsWidget>);
    static_assert(std::is_base_of_v<Korvel::Core::EventHandlerList<PhotoCore::IStatisticsEventHandler,
                                                                    Korvel::Core::SyncExecutePolicy>,
                                    ShapeToolsWidget>);
    std::unique_ptr<ShapeToolsWidget> panel = MakePanel(PhotoCore::IToolsId::SHAPE_ARROW);
    // An untouched property of the same name is the yardstick, so the check does not depend on how
    // an empty document is written as JSON.
    Korvel::Core::Property empty("root");
    Korvel::Core::Property written("root");
    panel->Serialize(Korvel::PhotoUtil::SerializerProperty::Create(written));
    EXPECT_EQ(Korvel::Core::PropertySerializer::ToJson(written, false),
              Korvel::Core::PropertySerializer::ToJson(empty, false));

    Korvel::Core::Property document("root");
    const auto serializer = Korvel::PhotoUtil::SerializerProperty::Create(document);
    // Gives the document some content, so that Deserialize has a key it could read; neither the
    // document nor the current preset may change.
    serializer->Set("Color", static_cast<long long>(0x11223344));
    const std::string before = Korvel::Core::PropertySerializer::ToJson(document, false);
    const PhotoCore::ShapeInfo preset = panel->Presets().GetCurrentPreset();
    panel->Deserialize(serializer);
    EXPECT_EQ(Korvel::Core::PropertySerializer::ToJson(document, false), before);
    EXPECT_EQ(panel->Presets().GetCurrentPreset(), preset);
}

#include "ShapeToolsWidgetX11Test.moc"
