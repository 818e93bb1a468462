// The text tools panel under openbox with the program's INI settings store, the real font
// database and the host's workspace over the photo core's undo storage.

#include <PluginHostTesting/HostWorkspace.h>
#include <PluginHostTesting/PluginHost.h>

#include "CatalogueSupport.h"
#include "ControlsSupport.h"

#include <Korvel/VovudEro/VovudEroText/FontFamilyCombobox.h>
#include <Korvel/VovudEro/VovudEroText/FontSizeSteps.h>
#include <Korvel/VovudEro/VovudEroText/TextEditItem.h>
#include <Korvel/VovudEro/VovudEroText/TextToolsWidget.h>

#include <Korvel/VovudEro/PicKitUtil/AbstractSliderWidget.h>
#include <Korvel/VovudEro/PicKitUtil/ColorPickerWidget.h>
#include <Korvel/VovudEro/PicKitUtil/SceneItemsConnectorID.h>

#include <Korvel/App/Application.h>
#include <Korvel/App/ISettingsManager.h>
#include <Korvel/Gui/RColorPicker.h>
#include <Korvel/PhotoCore/IStatisticsEventHandler.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/Testing/LogCapture.h>
#include <Korvel/Util/ObjectsConnector.h>
#include <Native/Testing/XServerFixture.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

#include <functional>
#include <set>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VovudEro = Korvel::VovudEro;
namespace PhotoCore = Korvel::PhotoCore;
using PicKitUtilTesting::WaitFor;
using PluginHostTesting::HostWorkspace;
using VovudEro::VovudEroText::TextToolsWidget;

namespace
{
constexpr const char* SecondProcess = "PICKIT_TEXT_COLOURS_SECOND_PROCESS";

std::shared_ptr<PluginHostTesting::HostPaintTool> PaintTool()
{
    static const auto tool = std::make_shared<PluginHostTesting::HostPaintTool>();
    return tool;
}

template <class T>
T& Child(const QWidget& panel, const char* name)
{
    T* child = panel.findChild<T*>(QString::fromLatin1(name));
    if (!child)
        throw std::logic_error(std::string("no child ") + name);
    return *child;
}

// Announces a selected shape over the event bus, as the drawing tools do.
class SelectionOnBus : public QObject
{
    Q_OBJECT
public:
    SelectionOnBus()
    {
        Korvel::Util::ObjectsConnector::registerEmitter(VovudEro::PicKitShapes::IObjectsConnectorID::SHAPE_ITEM_SELECTED,
                                                        this, "2itemSelected(int)", false);
    }
signals:
    void itemSelected(int index);
};

PhotoCore::TextInfo Text()
{
    return PhotoCore::TextInfo(PhotoCore::IToolsId::TEXT);
}

// The shapes the panel sends to the selected text box.
struct Sent
{
    explicit Sent(TextToolsWidget& panel)
    {
        QObject::connect(&panel, &TextToolsWidget::itemPreview, &context,
                         [this](PhotoCore::ShapeInfo s) { previews.push_back(s); });
        QObject::connect(&panel, &TextToolsWidget::itemStateChanged, &context,
                         [this](PhotoCore::ShapeInfo s) { commits.push_back(s); });
    }
    QObject context;
    std::vector<PhotoCore::ShapeInfo> previews;
    std::vector<PhotoCore::ShapeInfo> commits;
};

int FontSize(const PhotoCore::ShapeInfo& shape)
{
    return dynamic_cast<const PhotoCore::TextInfo&>(shape.GetImpl()).Settings().fontSize;
}

class TextToolsWidgetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!Native::Testing::XServerFixture::DisplayAvailable())
            GTEST_SKIP() << "no X display";
        if (!std::getenv(SecondProcess))
        {
            ASSERT_TRUE(m_server.StartWindowManager()) << "openbox did not start";
        }
        m_panel = std::make_unique<TextToolsWidget>(PaintTool());
    }

    void Show()
    {
        m_panel->move(700, 40);
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
        m_panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_panel.get()));
    }

    // A workspace holding one stored text shape (index 0), which is selected on the canvas.
    void SelectStoredText(const PhotoCore::TextInfo& text)
    {
        m_workspace = std::make_shared<HostWorkspace>(QSize(400, 300));
        m_panel->SetWorkspaceController(m_workspace);
        m_workspace->drawer->SetShape(PhotoCore::ShapeInfo(text), nullptr);
        emit m_bus.itemSelected(0);
    }

    Native::Testing::XServerFixture m_server;
    std::unique_ptr<TextToolsWidget> m_panel;
    std::shared_ptr<HostWorkspace> m_workspace;
    SelectionOnBus m_bus;
};
}

TEST_F(TextToolsWidgetTest, AddTextPutsACentredEmptyBoxOfTheCurrentSettingsWhichAnUnselectedSliderOnlyChanges)
{
    Show();
    const Sent sent(*m_panel);
    Child<VovudEro::AbstractSliderWidget>(*m_panel, "sliderTextOpacity").ApplySliderValue(50);
    EXPECT_EQ(m_panel->CurrentSettings().Settings().opacity, 137);
    EXPECT_TRUE(sent.previews.empty());
    EXPECT_TRUE(sent.commits.empty());

    m_workspace = std::make_shared<HostWorkspace>(QSize(400, 300));
    m_panel->SetWorkspaceController(m_workspace);
    QSignalSpy focus(m_panel.get(), &TextToolsWidget::setWorkspaceFocus);
    Child<QToolButton>(*m_panel, "toolButtonAddText").click();
    EXPECT_GE(focus.count(), 1);
    ASSERT_EQ(m_workspace->storage.undo->GetShapeItemCount(PhotoCore::SHAPE_TYPE_ALL), 1);
    const PhotoCore::ShapeInfo stored = m_workspace->storage.undo->GetShapeItemInfo(0, PhotoCore::NO_INDEX);
    ASSERT_EQ(stored->GetShapeType(), PhotoCore::SHAPE_TYPE_TEXT);
    const auto& text = dynamic_cast<const PhotoCore::TextInfo&>(stored.GetImpl()).Settings();
    EXPECT_EQ(text.opacity, 137);
    EXPECT_EQ(text.text, "");
    EXPECT_EQ(text.width, 0.0);
    EXPECT_EQ(text.height, 0.0);
    EXPECT_EQ(text.fontSize, m_panel->CurrentSettings().Settings().fontSize);
    EXPECT_EQ(text.font, m_panel->CurrentSettings().Settings().font);
    EXPECT_EQ(stored->GetPosition().GetAngle(), 0.0);
    EXPECT_NEAR(stored->GetPosition().GetX(), 0.5, 0.01);
    EXPECT_NEAR(stored->GetPosition().GetY(), 0.5, 0.01);
    // As the user sees it: the program's style sheet.
    PicKitUtilTesting::UseProgramStyleSheet();
    PicKitUtilTesting::RunEvents(400);
    PicKitUtilTesting::SaveShot(QStringLiteral("text-tools-panel"));
    qApp->setStyleSheet(QString());
}

TEST_F(TextToolsWidgetTest, RemoveAllLocksTheDrawerAroundTheRemovalAndTheUsageEventInThisOrder)
{
    std::vector<std::string> order;
    QObject::connect(m_panel.get(), &TextToolsWidget::setCoreDrawerLock,
                     [&](bool on) { order.push_back(on ? "lock" : "unlock"); });
    QObject::connect(m_panel.get(), &TextToolsWidget::resetModeActivated,
                     [&](VovudEro::ResetMode mode, bool on) {
                         order.push_back(std::string(on ? "reset " : "end reset ") + std::to_string(int(mode)));
                     });
    QObject::connect(m_panel.get(), &TextToolsWidget::setWorkspaceFocus, [&](bool) { order.push_back("focus"); });
    QObject::connect(m_panel.get(), &TextToolsWidget::trackEventString,
                     [&](const std::string& name, const PhotoCore::ParamListString& parameters) {
                         order.push_back("event " + name + (parameters.empty() ? "" : " with parameters"));
                     });
    auto& removeAll = Child<QToolButton>(*m_panel, "toolButtonRemoveAll");

    // Without a workspace the locks are still released, and nothing escapes the button.
    Korvel::Testing::LogCapture log;
    EXPECT_NO_THROW(removeAll.click());
    EXPECT_EQ(order, (std::vector<std::string>{"lock", "reset 1", "focus", "end reset 1", "unlock"}));
    EXPECT_EQ(log.Count("The WorkspaceController is not defined."), 1);

    order.clear();
    Show();
    SelectStoredText(Text());
    m_workspace->drawer->SetShape(PhotoCore::ShapeInfo(PhotoCore::BalloonInfo(PhotoCore::IToolsId::TEXT)), nullptr);
    m_workspace->drawer->SetShape(PhotoCore::ShapeInfo(PhotoCore::ArrowInfo(PhotoCore::IToolsId::SHAPE_ARROW)), nullptr);
    // The button follows the store's undo steps: enabled while there is text to remove.
    ASSERT_TRUE(WaitFor([&] { return removeAll.isEnabled(); }));
    order.clear();
    removeAll.click();
    const std::string event =
        "event " + PhotoCore::IStatisticsEventHandler::NAME_TEXT + PhotoCore::IStatisticsEventHandler::SUFFIX_RESETED;
    EXPECT_EQ(order, (std::vector<std::string>{"lock", "reset 1", "focus", event, "end reset 1", "unlock"}));
    EXPECT_EQ(m_workspace->storage.undo->GetShapeActiveItemCount(PhotoCore::ShapeType(513)), 0);
    EXPECT_EQ(m_workspace->storage.undo->GetShapeActiveItemCount(PhotoCore::SHAPE_TYPE_ARROW), 1);
    EXPECT_TRUE(WaitFor([&] { return !removeAll.isEnabled(); }));
}

TEST_F(TextToolsWidgetTest, TheSizeBoxPreviewsTypedSizesFromTenCommitsOnReturnAndRestoresAnEmptyBox)
{
    Show();
    PhotoCore::TextInfo text = Text();
    text.Settings().fontSize = 40;
    SelectStoredText(text);
    ASSERT_EQ(m_panel->SelectedKind(), 1);
    auto& box = Child<QComboBox>(*m_panel, "comboBoxFontSize");
    QLineEdit& edit = *box.lineEdit();
    EXPECT_EQ(edit.text(), "40");
    const Sent sent(*m_panel);

    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, "8");
    EXPECT_EQ(m_panel->CurrentSettings().Settings().fontSize, 40);
    EXPECT_TRUE(sent.previews.empty());

    edit.selectAll();
    QTest::keyClicks(&edit, "12");
    EXPECT_EQ(m_panel->CurrentSettings().Settings().fontSize, 12);
    ASSERT_FALSE(sent.previews.empty());
    EXPECT_EQ(FontSize(sent.previews.back()), 12);
    EXPECT_TRUE(sent.commits.empty());
    QTest::keyClick(&edit, Qt::Key_Return);
    ASSERT_FALSE(sent.commits.empty());
    EXPECT_EQ(FontSize(sent.commits.back()), 12);

    // Emptied, the box shows the last size again when the focus leaves it.
    edit.clear();
    Child<QToolButton>(*m_panel, "toolButtonAddText").setFocus();
    ASSERT_TRUE(WaitFor([&] { return !edit.hasFocus(); }));
    EXPECT_EQ(edit.text(), "12");
}

TEST(TextToolsSizeSteps, TheRowShownAndTheArrowKeysStepThroughTheOfferedSizes)
{
    const std::set<int> sizes{10, 12, 14};
    const std::pair<int, int> rows[] = {{12, 10}, {11, 10}, {9, 10}, {14, 12}, {20, 14}};
    for (const auto& [typed, row] : rows)
        EXPECT_EQ(VovudEro::VovudEroText::RowSizeFor(sizes, typed), std::optional<int>(row)) << typed;
    EXPECT_EQ(VovudEro::VovudEroText::RowSizeFor({}, 12), std::nullopt);

    struct Step
    {
        int typed;
        bool up;
        std::optional<std::int64_t> target;
    };
    const Step steps[] = {{12, true, 14}, {11, true, 14}, {14, true, 15}, {11, false, 10},
                          {10, false, std::nullopt}, {20, false, 19}, {13, false, 12}};
    for (const Step& step : steps)
        EXPECT_EQ(VovudEro::VovudEroText::NeighbourSize(sizes, step.typed, step.up), step.target)
            << step.typed << (step.up ? " up" : " down");
    EXPECT_EQ(VovudEro::VovudEroText::NeighbourSize({}, 11, false), std::nullopt);
}

TEST_F(TextToolsWidgetTest, TheArrowKeysInTheSizeBoxGoToTheNextOfferedSize)
{
    Show();
    auto& family = Child<VovudEro::VovudEroText::FontFamilyCombobox>(*m_panel, "comboBoxFontFamily");
    ASSERT_TRUE(WaitFor([&] { return family.CurrentFontSizes() && family.CurrentFontSizes()->size() > 2; }));
    const std::vector<int> offered(family.CurrentFontSizes()->begin(), family.CurrentFontSizes()->end());
    auto& box = Child<QComboBox>(*m_panel, "comboBoxFontSize");
    ASSERT_TRUE(WaitFor([&] { return box.count() == int(offered.size()); }));
    // Sizes below 10 are offered but never applied: start from the first one that is.
    std::size_t first = 0;
    while (first < offered.size() && offered[first] < 10)
        ++first;
    ASSERT_LT(first + 1, offered.size());
    box.setCurrentIndex(int(first));
    EXPECT_EQ(m_panel->CurrentSettings().Settings().fontSize, offered[first]);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.currentText(), QString::number(offered[first + 1]));
    EXPECT_EQ(m_panel->CurrentSettings().Settings().fontSize, offered[first + 1]);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.currentText(), QString::number(offered[first]));
    EXPECT_EQ(m_panel->CurrentSettings().Settings().fontSize, offered[first]);
    // From the smallest size down does nothing.
    box.setCurrentIndex(0);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.currentText(), QString::number(offered[0]));
}

TEST_F(TextToolsWidgetTest, TheRotationSliderShowsTheAngleTurnedIntoMinus180To180)
{
    auto& slider = Child<VovudEro::AbstractSliderWidget>(*m_panel, "sliderRotation");
    const std::pair<double, int> cases[] = {{540, -180}, {-190, 170}, {179.5, 180}, {-179.5, -180}, {90, 90}};
    for (const auto& [angle, shown] : cases)
    {
        PhotoCore::TextInfo text = Text();
        text.GetPosition().SetAngle(angle);
        m_panel->Setup(text);
        EXPECT_EQ(slider.GetValue(), shown) << angle;
    }
}

TEST_F(TextToolsWidgetTest, TheTabFollowsThePartThatDiffersAndABalloonDisablesBoth)
{
    auto& tabs = Child<QTabWidget>(*m_panel, "textSettingsTabWidget");
    const PhotoCore::TextInfo base = m_panel->CurrentSettings();
    struct Case
    {
        const char* name;
        std::function<void(PhotoCore::TextInfoDetails::RenderingType&)> change;
        int from;
        int to;
    };
    const Case cases[] = {
        {"border colour", [](auto& s) { s.borderColor = Korvel::Proc::Color(1, 2, 3, 255); }, 0, 1},
        {"background opacity", [](auto& s) { s.backgroundOpacity = 77; }, 0, 1},
        {"text colour", [](auto& s) { s.color = Korvel::Proc::Color(9, 9, 9, 255); }, 1, 0},
        {"outline size", [](auto& s) { s.outlineSize += 0.1; }, 1, 0},
        {"both parts", [](auto& s) { s.color = Korvel::Proc::Color(9, 9, 9, 255); s.borderSize += 0.1; }, 1, 1},
        {"border opacity only", [](auto& s) { s.borderOpacity = 20; }, 0, 0},
        {"nothing", [](auto&) {}, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_panel->Setup(base);
        tabs.setCurrentIndex(c.from);
        PhotoCore::TextInfo next = base;
        c.change(next.Settings());
        m_panel->Setup(next);
        EXPECT_EQ(tabs.currentIndex(), c.to);
    }

    Show();
    m_workspace = std::make_shared<HostWorkspace>(QSize(400, 300));
    m_panel->SetWorkspaceController(m_workspace);
    m_workspace->drawer->SetShape(PhotoCore::ShapeInfo(PhotoCore::BalloonInfo(PhotoCore::IToolsId::TEXT)), nullptr);
    emit m_bus.itemSelected(0);
    EXPECT_EQ(m_panel->SelectedKind(), 512);
    EXPECT_FALSE(tabs.isEnabled());
    emit m_bus.itemSelected(-1);
    EXPECT_EQ(m_panel->SelectedKind(), 0);
    EXPECT_TRUE(tabs.isEnabled());
}

// A slot that meets no workspace, or a selected shape that is neither a text nor a balloon, logs
// the failure and changes nothing: the exception must not reach Qt's event loop.
TEST_F(TextToolsWidgetTest, SlotsWithoutAWorkspaceOrWithAnotherShapeSelectedLogAnErrorAndChangeNothing)
{
    Show();
    Korvel::Testing::LogCapture log;
    EXPECT_NO_THROW(emit m_bus.itemSelected(0));
    EXPECT_NO_THROW(Child<QToolButton>(*m_panel, "toolButtonAddText").click());
    EXPECT_NO_THROW(emit Child<VovudEro::ColorPickerWidget>(*m_panel, "textColorPicker").pipetteClicked());
    EXPECT_EQ(log.Count("The WorkspaceController is not defined."), 3);
    EXPECT_EQ(m_panel->SelectedKind(), 0);

    m_workspace = std::make_shared<HostWorkspace>(QSize(400, 300));
    m_panel->SetWorkspaceController(m_workspace);
    PhotoCore::ArrowInfo arrow(PhotoCore::IToolsId::SHAPE_ARROW);
    m_workspace->drawer->SetShape(PhotoCore::ShapeInfo(arrow), nullptr);
    auto& tabs = Child<QTabWidget>(*m_panel, "textSettingsTabWidget");
    const auto before = m_panel->CurrentSettings().Settings();
    EXPECT_NO_THROW(emit m_bus.itemSelected(0));
    EXPECT_EQ(log.Count("TextToolsWidget::OnShapeItemChanged failed"), 2);
    EXPECT_EQ(m_panel->SelectedKind(), 0);
    EXPECT_TRUE(tabs.isEnabled());
    EXPECT_TRUE(m_panel->CurrentSettings().Settings() == before);

    // With the workspace the pipette is a usage event naming the tool.
    emit Child<VovudEro::ColorPickerWidget>(*m_panel, "textColorPicker").pipetteClicked();
    ASSERT_EQ(m_workspace->statistics.events.size(), 1u);
    EXPECT_EQ(m_workspace->statistics.events[0].second.at(PhotoCore::IStatisticsEventHandler::KEY_TAB_NAME),
              PhotoCore::IToolsId::GetToolName(PhotoCore::IToolsId::TEXT));
}

// The text and outline colours come back in the next run; the background and border colours
// start black and white whatever was stored.
TEST_F(TextToolsWidgetTest, TheTextAndOutlineColoursAreKeptBetweenRuns)
{
    const auto colour = [&](const char* picker) {
        return Child<VovudEro::ColorPickerWidget>(*m_panel, picker).color();
    };
    if (std::getenv(SecondProcess))
    {
        EXPECT_EQ(colour("textColorPicker"), QColor(0, 0, 255));
        EXPECT_EQ(colour("outlineColorPicker"), QColor(0, 200, 0));
        EXPECT_EQ(colour("bgColorPicker"), QColor(0, 0, 0));
        EXPECT_EQ(colour("borderColorPicker"), QColor(255, 255, 255));
        EXPECT_EQ(m_panel->CurrentSettings().Settings().color, Korvel::Proc::Color(0, 0, 255, 255));
        return;
    }
    const auto pick = [&](const char* picker, const QColor& c) {
        emit Child<VovudEro::ColorPickerWidget>(*m_panel, picker).GetColorPicker()->changedColor(c);
    };
    pick("textColorPicker", QColor(0, 0, 255));
    pick("outlineColorPicker", QColor(0, 200, 0));
    pick("bgColorPicker", QColor(200, 0, 0));
    pick("borderColorPicker", QColor(100, 100, 100));
    m_panel.reset();
    const auto stored = [](const char* picker) {
        return Korvel::App::Application::Instance()->GetSettingsManager()->GetInt64(
            std::string("Korvel::VovudEro::VovudEroText::TextToolsWidget_") + picker + "Value", -1);
    };
    EXPECT_EQ(stored("textColorPicker"), std::int64_t(Korvel::Proc::Color(0, 0, 255, 255).rgba()));
    EXPECT_EQ(stored("bgColorPicker"), std::int64_t(Korvel::Proc::Color(200, 0, 0, 255).rgba()));
    QTest::qWait(800);
    PicKitUtilTesting::RunTestInSecondProcess(SecondProcess,
                                              QStringLiteral("TextToolsWidgetTest.TheTextAndOutlineColoursAreKeptBetweenRuns"));
}

// Every text the panel shows, and the texts a new text box starts with, is one the program's
// English catalogue holds under the context it is asked in, so that a language can translate it.
TEST_F(TextToolsWidgetTest, EveryTextOfThePanelAndOfATextBoxIsInTheCatalogue)
{
    PicKitUtilTesting::AskedTexts asked;
    QCoreApplication::installTranslator(&asked);
    QCoreApplication::processEvents();
    VovudEro::VovudEroText::TextEditItem::GetDefaultText();
    VovudEro::VovudEroText::TextEditItem::GetNullText();
    QCoreApplication::removeTranslator(&asked);
    for (const char* expected : {"TextToolsWidget|Add Text", "TextToolsWidget|Bold",
                                 "Korvel::VovudEro::VovudEroText::TextEditItem|Double click to edit"})
        EXPECT_TRUE(asked.Asked().contains(QString::fromUtf8(expected))) << expected;
    PicKitUtilTesting::ExpectAskedTextsInTheEnglishCatalogue(asked);
}

#include "TextToolsWidgetX11Test.moc"
