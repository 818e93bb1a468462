/*
 * Exercises text boxes on a real view: sizing, editing, dragging, painting and pasting. A box
 * reports a changed shape on the event bus; ToolOnTheBus records the text, stores the shape in the
 * undo storage and hands the stored version back to the box through Setup. Tests compare the box's
 * live settings with the stored ones. An undo changes the storage alone, so a test calls Setup
 * itself to show the result. Mouse and key input goes through the X server, which is why events
 * are run before most checks.
 */
#include "TextItemsSupport.h"
#include "PinnedFont.h"

#include <Korvel/VovudEro/VovudEroText/IObjectsConnectorID.h>
#include <Korvel/VovudEro/VovudEroText/TextMetrics.h>

#include <Korvel/Util/ObjectsConnector.h>
#include <Korvel/VovudEro/IObjectsConnectorID.h>
#include <Korvel/VovudEro/PicKitUtil/BorderResizer.h>
#include <Korvel/VovudEro/PicKitUtil/CloseItem.h>
#include <Korvel/VovudEro/PicKitUtil/SceneItemsConnectorID.h>

#include <Lumetra/Testing/ClipboardPeer.h>
#include <Lumetra/Testing/OnScreen.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace Korvel::VovudEro::VovudEroText::Testing
{
// Joins the bus as receiver of the box's reports and as emitter of the reset mode. The leading 1
// and 2 in the strings are the codes that Qt's SLOT() and SIGNAL() macros put before a signature.
// Qt matches signatures as text, so the parameter types must be spelled as in the class
// declaration.
ToolOnTheBus::ToolOnTheBus(PhotoCore::IPhotoCoreShape& store) : store(store)
{
    using Util::ObjectsConnector;
    ObjectsConnector::registerReceiver(PicKitShapes::IObjectsConnectorID::SHAPE_ITEM_STATE_CHANGED, this,
                                       "1OnItemStateChanged(PhotoCore::ShapeInfo)");
    ObjectsConnector::registerReceiver(VovudEroInt::IObjectsConnectorID::EDIT_TEXT_MODE_ACTIVATED, this,
                                       "1OnEditTextMode(bool)");
    ObjectsConnector::registerReceiver(IObjectsConnectorID::TEXT_ITEM_FONT_SIZE_PREVIEW_TO_TAB, this,
                                       "1OnFontSizePreview(int)");
    ObjectsConnector::registerReceiver(IObjectsConnectorID::TEXT_ITEM_ROTATION_PREVIEW_TO_TAB, this,
                                       "1OnRotationPreview(double)");
    ObjectsConnector::registerEmitter(VovudEroInt::IObjectsConnectorID::RESET_MODE_ACTIVATED, this,
                                      "2resetModeActivated(ResetMode, bool)");
}

void ToolOnTheBus::OnItemStateChanged(PhotoCore::ShapeInfo shape)
{
    // The cast to a reference throws std::bad_cast for any shape that is not a text.
    const auto& text = dynamic_cast<const PhotoCore::TextInfo&>(shape.GetImpl());
    storedTexts.push_back(text.Settings().text);
    store.SetShape(shape, nullptr);
    // Reading the shape back by its index gives the box what the storage holds, not what it sent.
    // With no group set, the shape is just stored.
    if (group)
        group->Setup(store.GetShapeItemInfo(static_cast<Index>(text.GetIndex()), PhotoCore::NO_INDEX).GetImpl());
}
}

namespace
{
using namespace Korvel;
using VovudEro::VovudEroText::TextEditItem;
using VovudEro::VovudEroText::TextGroupItem;
using VovudEro::VovudEroText::TextMetrics;
using VovudEro::VovudEroText::Testing::ToolOnTheBus;

const Conf::FrameInfo PICTURE{800, 600, 1, 1};

// Runs events for the whole time given, and at least one round even for 0 ms.
void RunEvents(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    while (timer.elapsed() < milliseconds);
}

bool WaitFor(const std::function<bool()>& condition, int milliseconds = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// A width and height of 0 mean that the box has to find its size from the text and the font.
PhotoCore::TextInfo TextShape(const std::string& text, double width = 0, double height = 0)
{
    PhotoCore::TextInfo shape(PhotoCore::IToolsId::TEXT);
    auto& box = shape.Settings();
    box.text = text;
    box.font = "DejaVu Sans";
    box.fontSize = 20;
    box.color = Proc::Color(0, 0, 255);
    box.width = width;
    box.height = height;
    return shape;
}

// An 800 x 600 picture shown at 100 % at the screen's top-left corner; text boxes on it.
class TextItems : public testing::Test
{
protected:
    // Runs once, before the first test, so that every box in the suite is measured with the
    // registered font.
    static void SetUpTestSuite()
    {
        ASSERT_GE(PinnedFont::Register(), 0);
    }

    void SetUp() override
    {
        m_storage.AddPicture(PICTURE.width, PICTURE.height);
        m_scene.setSceneRect(0, 0, PICTURE.width, PICTURE.height);
        m_scene.setBackgroundBrush(Qt::white);
        PicKitUtilTesting::ShowPlainView(m_view, QSize(PICTURE.width, PICTURE.height));
        m_view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_view));
    }

    // Stores the shape and builds its box on the scene.
    TextGroupItem& AddBox(const PhotoCore::TextInfo& shape,
                          VovudEro::ShapeGroupOption options = TextGroupItem::DefaultOptions())
    {
        // A new shape goes to the end, so the count before storing is its index: the first shape
        // of a test is stored at 0.
        const Index item = m_storage.undo->GetShapeItemCount(PhotoCore::SHAPE_TYPE_ALL);
        m_storage.undo->SetShape(PhotoCore::ShapeInfo(shape), nullptr);
        return Build(m_storage.Stored(item), options);
    }

    TextGroupItem& Build(const PhotoCore::ShapeInfo& shape,
                         VovudEro::ShapeGroupOption options = TextGroupItem::DefaultOptions())
    {
        auto* group = dynamic_cast<TextGroupItem*>(TextGroupItem::Create(m_scene, *m_storage.undo, shape, options));
        // The scene now owns the box and deletes it at the end of the test. A test that deletes a
        // box earlier either takes it off the scene first or leaves that to the item's destructor.
        m_scene.addItem(group);
        // Stored shapes are fed back to the box built last; earlier boxes on the scene no longer
        // get them.
        m_tool.group = group;
        return *group;
    }

    // Returns the settings inside the box, so a reference kept by a test follows later resizes.
    // StoredText below returns a copy of what the storage holds at that moment.
    static const PhotoCore::TextInfo& Text(const VovudEro::IShapeGroup& group)
    {
        return dynamic_cast<const PhotoCore::TextInfo&>(group.GetSettings());
    }

    PhotoCore::TextInfo StoredText(const TextGroupItem& group) const
    {
        return dynamic_cast<const PhotoCore::TextInfo&>(
            m_storage.Stored(static_cast<Index>(Text(group).GetIndex())).GetImpl());
    }

    QPoint Global(QPointF scenePoint) const { return m_view.viewport()->mapToGlobal(m_view.mapFromScene(scenePoint)); }

    QPoint CentreOf(const TextGroupItem& group) const
    {
        return Global(group.TextItem().mapToScene(group.TextItem().boundingRect().center()));
    }

    // Qt joins two clicks that follow quickly at the same point into a double click, so no events
    // are waited for between them.
    void DoubleClick(const QPoint& at, int button = 1)
    {
        m_input.Click(at, button);
        m_input.Click(at, button);
        RunEvents(150);
    }

    // Makes the box the selected one and starts editing it with a real double click.
    void StartEditing(TextGroupItem& group)
    {
        group.SetActive(true);
        group.SetEnabled(true);
        DoubleClick(CentreOf(group));
        // Both conditions matter: keys typed before the item has the focus would go elsewhere. A
        // failed ASSERT leaves this helper, not the calling test.
        ASSERT_TRUE(WaitFor([&] { return group.TextItem().IsEditable() && group.TextItem().hasFocus(); }));
    }

    void Type(std::initializer_list<std::uint32_t> keys)
    {
        for (std::uint32_t key : keys)
            m_input.PressKeys({key});
        RunEvents(100);
    }

    // Members are destroyed in reverse order, and that order counts: the tool leaves first, then
    // the view, then the scene with its boxes. The storage goes last because the boxes were
    // created with a reference to its undo manager.
    PicKitUtilTesting::Storage m_storage;
    QGraphicsScene m_scene;
    QGraphicsView m_view{&m_scene};
    Lumetra::Testing::UserInput m_input;
    ToolOnTheBus m_tool{*m_storage.undo};
};

TEST_F(TextItems, StoredShapeWithoutSizeGetsTheNaturalSizeOfItsTextWithoutAnUndoStep)
{
    // The empty text must get a size as well; it comes from the placeholder that is shown instead.
    for (const std::string text : {"Sized by its text", ""})
    {
        SCOPED_TRACE(text);
        TextGroupItem& group = AddBox(TextShape(text));
        const auto& box = Text(group).Settings();
        EXPECT_GT(box.width, 20);
        EXPECT_GT(box.height, 10);
        const auto stored = StoredText(group);
        EXPECT_DOUBLE_EQ(stored.Settings().width, box.width);
        EXPECT_DOUBLE_EQ(stored.Settings().height, box.height);
        EXPECT_EQ(stored.Settings().text, text);

        // One undo removes the box altogether: the size took no step of its own.
        m_storage.undo->Undo();
        EXPECT_EQ(m_storage.undo->GetShapeActiveItemCount(PhotoCore::SHAPE_TYPE_TEXT), 0u);
        // Taking the box off the scene hands its ownership back to the test, which then deletes
        // it.
        m_scene.removeItem(&group);
        delete &group;
    }
}

TEST_F(TextItems, ShapeNeverStoredKeepsItsNaturalSizeUntilStored)
{
    TextGroupItem* group = nullptr;
    // The shape was never stored, so there is no stored version whose size could be updated.
    // Building the box must neither throw nor store anything.
    ASSERT_NO_THROW(group = &Build(PhotoCore::ShapeInfo(TextShape("Not stored yet"))));
    EXPECT_GT(Text(*group).Settings().width, 20);
    EXPECT_EQ(m_storage.undo->GetShapeItemCount(PhotoCore::SHAPE_TYPE_ALL), 0u);
    EXPECT_TRUE(group->isVisible());
}

TEST_F(TextItems, EmptyTextShowsThePlaceholderOnlyWhileNotEditing)
{
    TextGroupItem& group = AddBox(TextShape(""));
    TextEditItem& item = group.TextItem();
    EXPECT_EQ(item.toPlainText(), "Double click to edit");
    const double placeholderWidth = Text(group).Settings().width;

    // The second call changes nothing: one report of edit mode is expected, not two.
    item.SetEditable(true);
    item.SetEditable(true);
    EXPECT_EQ(item.toPlainText(), "");
    EXPECT_EQ(m_tool.editModes, std::vector<bool>{true});
    // Editing removes the placeholder, and the box shrinks to its empty text.
    EXPECT_LT(Text(group).Settings().width, placeholderWidth);

    item.SetEditable(false);
    EXPECT_EQ(item.toPlainText(), "Double click to edit");
    EXPECT_EQ(m_tool.editModes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Text(group).Settings().text.empty());
    // The placeholder coming and going is not typing, so nothing was stored.
    EXPECT_TRUE(m_tool.storedTexts.empty());
}

TEST_F(TextItems, TypedCharactersAreStoredOneByOneAndNothingElseIsReportedAsTyping)
{
    TextGroupItem& group = AddBox(TextShape(""));
    StartEditing(group);
    Type({XK_a, XK_b, XK_c});
    // Every key stores the whole text so far, which makes each character an undo step of its own.
    // The undo below therefore goes from "abc" to "ab".
    EXPECT_EQ(m_tool.storedTexts, (std::vector<std::string>{"a", "ab", "abc"}));
    EXPECT_EQ(StoredText(group).Settings().text, "abc");
    EXPECT_EQ(group.TextItem().toPlainText(), "abc");

    // Settings, refits and the same stored text again change what is shown, never the text.
    TextEditItem& item = group.TextItem();
    item.UpdateSettings();
    item.UpdateFontSize();
    item.SetOpacity(128);
    // Setting up with the very text already shown must not be reported as a change, or box and
    // tool would keep answering each other.
    group.Setup(StoredText(group));
    EXPECT_EQ(m_tool.storedTexts.size(), 3u);

    // Undo goes through the store: the text box shows the stored text again.
    m_storage.undo->Undo();
    group.Setup(StoredText(group));
    EXPECT_EQ(group.TextItem().toPlainText(), "ab");
}

// The owner may remove a box at any time, also while its (still empty) text is edited: editing
// ends while the box is whole, and the tool hears of it.
TEST_F(TextItems, RemovingABoxWhileItIsEditedEndsEditing)
{
    for (const std::string text : {"", "Edited"})
    {
        SCOPED_TRACE(text);
        TextGroupItem* group = &AddBox(TextShape(text));
        StartEditing(*group);
        // Drops the report from StartEditing, so that the single false below comes from the
        // deletion.
        m_tool.editModes.clear();
        // The tool must not call Setup on a box that is being destroyed, should a shape be
        // reported during the deletion.
        m_tool.group = nullptr;
        delete group;
        EXPECT_EQ(m_tool.editModes, std::vector<bool>{false});
        EXPECT_EQ(m_scene.focusItem(), nullptr);
    }
}

TEST_F(TextItems, LosingFocusEndsEditingExceptInResetMode)
{
    TextGroupItem& group = AddBox(TextShape("Focus"));
    StartEditing(group);

    // While a reset mode is active, a lost focus does not end the edit. After it is switched off,
    // the focus has to be set and lost again to end it.
    emit m_tool.resetModeActivated(VovudEro::ResetMode::RemoveAll, true);
    group.TextItem().clearFocus();
    EXPECT_TRUE(group.TextItem().IsEditable());

    emit m_tool.resetModeActivated(VovudEro::ResetMode::RemoveAll, false);
    group.TextItem().setFocus();
    group.TextItem().clearFocus();
    EXPECT_FALSE(group.TextItem().IsEditable());
    EXPECT_EQ(m_tool.editModes.back(), false);
}

TEST_F(TextItems, OnlyALeftDoubleClickOnTheSelectedBoxStartsEditing)
{
    TextGroupItem& group = AddBox(TextShape("Click me"));
    group.SetEnabled(true);
    DoubleClick(CentreOf(group)); // not selected
    EXPECT_FALSE(group.TextItem().IsEditable());

    group.SetActive(true);
    group.SetEnabled(true);
    // Button 3 is the right button in X. The left double click that follows on the same box does
    // start the edit, so it was the button that made the difference here.
    DoubleClick(CentreOf(group), 3);
    EXPECT_FALSE(group.TextItem().IsEditable());

    DoubleClick(CentreOf(group));
    EXPECT_TRUE(WaitFor([&] { return group.TextItem().IsEditable(); }));
}

TEST_F(TextItems, CornerDragKeepsTheAspectAndRefitsTheFontNeverBelowTenPoints)
{
    // Corner handles are not taken for granted, so their flag is added to the defaults. Combining
    // the flags gives an integer, hence the cast.
    TextGroupItem& group = AddBox(TextShape("Corner"), static_cast<VovudEro::ShapeGroupOption>(
                                                             TextGroupItem::DefaultOptions() | VovudEro::HasCornerResizers));
    group.SetActive(true);
    group.SetEnabled(true);
    RunEvents(50);
    const auto& box = Text(group).Settings();
    const double aspect = box.height / box.width;
    const int fontBefore = box.fontSize;

    QGraphicsItem* corner = nullptr;
    group.ForeachItem([&](QGraphicsItem* item) {
        auto* resizer = dynamic_cast<QGraphicsWidget*>(item);
        if (resizer && resizer->objectName() == "bottomRightBorderResizer")
            corner = item;
    });
    ASSERT_NE(corner, nullptr);
    // Computed anew at every call, because the handle moves with the corner during a drag.
    const auto cornerCentre = [&] { return Global(corner->mapToScene(corner->boundingRect().center())); };

    m_input.Drag(cornerCentre(), cornerCentre() + QPoint(120, 40));
    RunEvents(100);
    EXPECT_GT(box.fontSize, fontBefore);
    ASSERT_FALSE(m_tool.fontPreviews.empty());
    EXPECT_EQ(m_tool.fontPreviews.back(), box.fontSize);
    // The font size is a whole number of points and the box is fitted to its text, so the aspect
    // is kept roughly, not exactly.
    EXPECT_NEAR(box.height / box.width, aspect, 0.15);

    // Dragging far past the opposite corner asks for a box much too small for any text. The font
    // stops at the minimum, and the preview reports that same value.
    m_input.Drag(cornerCentre(), cornerCentre() - QPoint(400, 200));
    RunEvents(100);
    EXPECT_EQ(box.fontSize, TextMetrics::MIN_POINT_SIZE);
    EXPECT_EQ(m_tool.fontPreviews.back(), TextMetrics::MIN_POINT_SIZE);

    // Far below the smallest font the text keeps its fitted width.
    group.Resize(QSizeF(1 - box.width, 1 - box.height), QPointF(0, 0));
    EXPECT_EQ(box.fontSize, TextMetrics::MIN_POINT_SIZE);
    EXPECT_TRUE(std::isfinite(box.width) && box.width > 0) << box.width;
    EXPECT_TRUE(std::isfinite(group.TextItem().textWidth()));
    EXPECT_TRUE(std::isfinite(group.GetSettings().GetPosition().GetX()));
}

TEST_F(TextItems, ResizeRotateHandleDraggedAlongTheDiagonalGrowsTheFontWithoutTurning)
{
    TextGroupItem& group = AddBox(TextShape("Grow"));
    group.SetActive(true);
    group.SetEnabled(true);
    RunEvents(50);
    const auto& box = Text(group).Settings();
    const int fontBefore = box.fontSize;
    QGraphicsItem* handle = group.GetItem(VovudEro::SceneItemType::ResizeRotateHandle);
    ASSERT_NE(handle, nullptr);

    const QPointF centre = group.TextItem().mapToScene(group.TextItem().boundingRect().center());
    const QPointF grip = handle->mapToScene(handle->boundingRect().center());
    // Moves the grip away from the centre along its own ray to 1.5 times the distance. A grip 40
    // right and 20 below the centre ends at 60 and 30: the same direction, so a change of size
    // without a turn.
    m_input.Drag(Global(grip), Global(centre + (grip - centre) * 1.5));
    RunEvents(100);
    EXPECT_GT(box.fontSize, fontBefore);
    ASSERT_FALSE(m_tool.fontPreviews.empty());
    EXPECT_EQ(m_tool.fontPreviews.back(), box.fontSize);
    // The pointer moves on whole pixels, so a small angle may remain.
    EXPECT_LT(std::abs(group.GetSettings().GetPosition().GetAngle()), 5.0);
    // The box stays centred where it was.
    const QPointF after = group.TextItem().mapToScene(group.TextItem().boundingRect().center());
    EXPECT_LT(QLineF(after, centre).length(), 3.0);
}

TEST_F(TextItems, ClosedBoxIsStoredHiddenAndUndoShowsItAgain)
{
    TextGroupItem& group = AddBox(TextShape("Close me"));
    group.SetActive(true);
    group.SetEnabled(true);
    RunEvents(50);
    QGraphicsItem* close = group.GetItem(VovudEro::SceneItemType::CloseHandle);
    ASSERT_NE(dynamic_cast<VovudEro::CloseItem*>(close), nullptr);
    int closed = 0;
    QObject::connect(&group, &VovudEro::ShapeGroupBase::itemClosed, [&] { ++closed; });

    m_input.Click(Global(close->mapToScene(close->boundingRect().center())));
    ASSERT_TRUE(WaitFor([&] { return closed == 1; }));
    EXPECT_FALSE(group.isVisible());
    // Closing keeps the shape in the storage and marks it invisible, which is what lets one undo
    // bring it back with its text.
    EXPECT_FALSE(StoredText(group).IsVisible());

    m_storage.undo->Undo();
    group.Setup(StoredText(group));
    EXPECT_TRUE(group.isVisible());
    EXPECT_EQ(group.TextItem().toPlainText(), "Close me");
}

TEST_F(TextItems, CornerResizeOfMixedSignsDoesNothingAndRotationWrapsAround)
{
    TextGroupItem& group = AddBox(TextShape("Turn"));
    // A copy, not a reference, since it has to keep the state before the resizes.
    const auto before = Text(group);
    const QPointF position = group.pos();
    // One side growing while the other shrinks is no valid corner resize, so neither call may
    // change size, font or position.
    group.Resize(QSizeF(5, -3), QPointF(0, 0));
    group.Resize(QSizeF(-5, 3), QPointF(0, 0));
    EXPECT_TRUE(Text(group) == before);
    EXPECT_EQ(group.pos(), position);

    const struct
    {
        // Angles wrap into the range above -180 up to and including 180: 170 + 20 = 190 becomes
        // 190 - 360 = -170, and -170 - 20 = -190 becomes 170. The sum 170 + 10 = 180 stays as it
        // is.
        double from, by, expected;
    } turns[] = {{170, 20, -170}, {-170, -20, 170}, {170, 10, 180}, {10, 20, 30}};
    for (const auto& turn : turns)
    {
        group.GetSettings().GetPosition().SetAngle(turn.from);
        group.Rotate(turn.by);
        EXPECT_NEAR(group.GetSettings().GetPosition().GetAngle(), turn.expected, 1e-9) << turn.from << " + " << turn.by;
        // The preview carries the wrapped angle too, not the raw sum.
        EXPECT_NEAR(m_tool.rotationPreviews.back(), turn.expected, 1e-9);
    }
}

// The box painted alone on white, as the view paints it.
QImage Paint(TextEditItem& item)
{
    const QRectF bounds = item.boundingRect().adjusted(-4, -4, 4, 4);
    QImage image(bounds.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The item's bounds may start at negative coordinates, so the painter is shifted to bring
    // their top-left corner, margin included, to pixel (0, 0).
    painter.translate(-bounds.topLeft());
    QStyleOptionGraphicsItem option;
    option.exposedRect = item.boundingRect();
    item.paint(&painter, &option, nullptr);
    return image;
}

// The box of pixels near `colour` (within 60 on each channel).
QRect Area(const QImage& image, QColor colour, QRect within = QRect())
{
    // A null rectangle stands for the whole image. The result is null as well when no pixel
    // matches, which the tests use as "not painted".
    if (within.isNull())
        within = image.rect();
    QRect found;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
        {
            const QColor pixel = image.pixelColor(x, y);
            // The tolerance takes in pixels blended slightly at the edges, while the pure colours
            // used here stay apart from each other and from white.
            if (std::abs(pixel.red() - colour.red()) < 60 && std::abs(pixel.green() - colour.green()) < 60
                && std::abs(pixel.blue() - colour.blue()) < 60)
                found |= QRect(x, y, 1, 1);
        }
    return found;
}

TEST_F(TextItems, AlignmentPlacesTheShortLineLeftCentredOrRight)
{
    // 0 is left and 1 is centre; any other value tried here, also 7 and -1, ends up on the right.
    const struct
    {
        int alignment;
        const char* side;
    } cases[] = {{0, "left"}, {1, "centre"}, {2, "right"}, {7, "right"}, {-1, "right"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.alignment);
        // The wide first line sets the width of the box, so the narrow second line has room to
        // show where it is placed.
        auto shape = TextShape("MMMMMMMMMM\ni");
        shape.Settings().alignment = c.alignment;
        TextGroupItem& group = AddBox(shape);
        const QImage image = Paint(group.TextItem());
        // The lower half of the image with a few pixels left out at both ends, so that the first
        // line does not count. At a height of 60 it covers rows 32 to 57.
        const QRect secondLine(0, image.height() / 2 + 2, image.width(), image.height() / 2 - 4);
        const QRect glyph = Area(image, Qt::blue, secondLine);
        ASSERT_FALSE(glyph.isNull());
        // The glyph's centre as a share of the image width: near 0 is left, 0.5 is the middle and
        // near 1 is right.
        const double centre = glyph.center().x() / double(image.width());
        if (std::string(c.side) == "left")
            EXPECT_LT(centre, 0.2);
        else if (std::string(c.side) == "centre")
            EXPECT_NEAR(centre, 0.5, 0.1);
        else
            EXPECT_GT(centre, 0.8);
        m_scene.removeItem(&group);
        delete &group;
    }
}

TEST_F(TextItems, OutlineBackgroundAndBorderArePaintedOnlyWhereTheSettingsCallForThem)
{
    auto plain = TextShape("Wide");
    plain.Settings().outlineColor = Proc::Color(255, 0, 0);
    plain.Settings().backgroundColor = Proc::Color(0, 255, 0);
    plain.Settings().borderColor = Proc::Color(255, 0, 255);
    plain.Settings().borderSize = 0.3; // no border while its opacity is 0
    plain.Settings().borderOpacity = 0;
    TextGroupItem& group = AddBox(plain);
    const QImage none = Paint(group.TextItem());
    EXPECT_TRUE(Area(none, Qt::red).isNull());
    EXPECT_TRUE(Area(none, Qt::green).isNull());
    EXPECT_TRUE(Area(none, Qt::magenta).isNull());

    auto styled = StoredText(group);
    styled.Settings().outlineSize = 0.5;
    styled.Settings().backgroundOpacity = 255;
    styled.Settings().borderOpacity = 255;
    // The styled shape goes straight to the box without being stored, as Setup alone decides what
    // is painted.
    group.Setup(styled);
    const QImage all = Paint(group.TextItem());
    const auto& box = Text(group).Settings();
    EXPECT_FALSE(Area(all, Qt::red).isNull());
    // Outline pen: 0.5 x 10 x 20 points / 96.
    QTextCursor cursor(group.TextItem().document());
    // A cursor reports the format of the character before it, so it has to step past the first
    // one.
    cursor.movePosition(QTextCursor::NextCharacter);
    // For these settings the pen is 100 / 96, about 1.04 wide.
    EXPECT_NEAR(cursor.charFormat().textOutline().widthF(), 0.5 * 10 * 20 / 96, 1e-9);
    const QRect background = Area(all, Qt::green);
    EXPECT_NEAR(background.width(), box.width, 2);
    // The border lies outside the box: as wide as min(width, height) x 0.3 / 2.
    const double b = std::min(box.width, box.height) * 0.3 * 0.5;
    const QRect border = Area(all, Qt::magenta);
    EXPECT_NEAR(border.width(), box.width + 2 * b, 3);

    // The border's opacity is still 255, so size 0 alone is enough to leave it out.
    styled.Settings().borderSize = 0;
    group.Setup(styled);
    EXPECT_TRUE(Area(Paint(group.TextItem()), Qt::magenta).isNull());
}

// Another program owns the CLIPBOARD; the paste key in an edited box inserts plain text only, and
// what that program offers stays on the clipboard for every other program.
TEST_F(TextItems, PasteKeyInsertsPlainTextAndLeavesTheClipboardToItsOwner)
{
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage picture(6, 4, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        picture.save(&buffer, "PNG");
    }
    // HTML loses its tags, plain text that looks like HTML is inserted letter for letter, and an
    // image inserts nothing.
    const struct
    {
        const char* mime;
        QByteArray offered;
        std::string inserted;
    } cases[] = {
        {"text/html", "<b>bold</b> and <i>lean</i>", "bold and lean"},
        {"text/plain", "as <b>it</b> is", "as <b>it</b> is"},
        {"image/png", png, ""},
    };
    QTemporaryDir folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mime);
        const QString offered = folder.filePath("offered");
        {
            // The inner block closes the file, which writes its content out before the peer
            // program opens it.
            QFile file(offered);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.offered);
        }
        // The peer owns the clipboard until the end of this pass, so the offer is still there when
        // the reader asks for it below.
        Lumetra::Testing::ClipboardPeer owner({"offer", QString(c.mime) + "=" + offered});
        ASSERT_TRUE(owner.WaitForLine("ready"));
        // The peer being ready is not enough: this program must have noticed the new owner as
        // well, or the paste could still use the offer of the previous case.
        ASSERT_TRUE(WaitFor([&] {
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            return data && data->hasFormat(c.mime);
        }));

        TextGroupItem& group = AddBox(TextShape("Box: "));
        StartEditing(group);
        QTextCursor end = group.TextItem().textCursor();
        // The caret goes to the end, so that the pasted text follows "Box: " and does not land
        // inside it.
        end.movePosition(QTextCursor::End);
        group.TextItem().setTextCursor(end);
        m_tool.storedTexts.clear();
        // Both keys go into one call, so they are pressed together as a chord, unlike the single
        // keys that Type sends.
        m_input.PressKeys({XK_Control_L, XK_v});
        RunEvents(150);
        if (c.inserted.empty())
            EXPECT_TRUE(m_tool.storedTexts.empty());
        else
            EXPECT_EQ(m_tool.storedTexts, std::vector<std::string>{"Box: " + c.inserted});
        EXPECT_EQ(group.TextItem().toPlainText().toStdString(), "Box: " + c.inserted);

        const QString read = folder.filePath("read");
        {
            Lumetra::Testing::ClipboardPeer reader({"read", c.mime, read});
            EXPECT_TRUE(reader.WaitForLine("done"));
        }
        QFile file(read);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A second program gets the original bytes in the original format, so pasting neither took
        // over the clipboard nor reduced its content to plain text.
        EXPECT_EQ(file.readAll(), c.offered);
        m_scene.removeItem(&group);
        delete &group;
    }
}
}

#include "TextItemsX11Test.moc"
