// The action panel, the drawing panel and their placement around the selected area.

#include "ScreenshotPanelsRig.h"

#include "Screenshoting/UI/ShapeToolButton.h"
#include "Screenshoting/UI/WidgetColorControl.h"

#include <Korvel/Util/WidgetStyle.h>

#include <QGraphicsTextItem>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QTranslator>

#include <X11/keysym.h>

namespace
{
using namespace ScreenshotPanelsTesting;
using Korvel::Rv::Service::Sharing::Type;
using Korvel::Rv::UI::ColorSettingsButton;
using Korvel::Rv::UI::IColorControl;
using Korvel::Rv::UI::ShapeToolButton;

// Adds to the rig what these tests share: reading a button's Active style, finding a preset in a
// popup, opening a text box and dragging. The input helpers report failure through their result or
// a gtest assertion, so callers wrap them in ASSERT_TRUE or check the box afterwards.
class ScreenshotPanels : public ScreenshotPanelsRig
{
protected:
    // The tests compare this with "Yes" and "No". The name has to exist in one of the three
    // panels, since Find gives null otherwise.
    QString ActiveOf(const char* name) const { return Korvel::Util::GetWidgetStyle(Find<QWidget>(name), "Active"); }

    // Compares object names one by one and gives null if the preset is missing. Click turns a null
    // widget into false, so a wrong id shows up as a failed assertion.
    QWidget* PopupButton(ShapeToolButton* tool, const char* presetId) const
    {
        for (int i = 0; i < tool->WidgetsCount(); ++i)
            if (tool->GetWidget(i)->objectName() == QLatin1String(presetId))
                return tool->GetWidget(i);
        return nullptr;
    }

    // The text being typed into: the scene's focus item while it takes typing, else null.
    QGraphicsTextItem* Typing() const
    {
        // A text box can keep the scene's focus after its typing has ended, so the editable flag
        // decides as well. With no focus item the cast gives null.
        auto* text = dynamic_cast<QGraphicsTextItem*>(selector->GetScene()->focusItem());
        return text && (text->textInteractionFlags() & Qt::TextEditable) ? text : nullptr;
    }

    // The text tool, then clicks at the point until a text box there takes the typing.
    void OpenTextBox(const QPoint& at, QGraphicsTextItem*& box)
    {
        // A fatal assertion leaves only this helper, not the calling test. It also needs a void
        // function, hence the out parameter: callers set box to null first and check it
        // afterwards.
        ASSERT_TRUE(Click(Find("textButton")));
        // The clicks must wait for the tool, or the previous one would receive them.
        ASSERT_TRUE(QTest::qWaitFor([&] { return painting->ActiveTool() == ToolType::Text; }, WAIT_MS));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Runs anew each time the condition is polled. Its result is ignored because only
                // a box that takes typing counts as success.
                ClickAt(at);
                return Typing() != nullptr;
            },
            WAIT_MS));
        box = Typing();
    }

    // Drags with the left button from one screen point to another, as a user draws a shape; true
    // once the program has seen every step and the release.
    bool Drag(const QPoint& from, const QPoint& to)
    {
        if (!ClickAt(from)) // the canvas takes the pointer's first press
            return false;
        input.ButtonDown(1);
        input.Sync();
        // Five equal steps, the last exactly on the target: a drag by (200, 80) moves by (40, 16)
        // each time. Hover waits until the program has seen a step before the next is sent, and a
        // failed step ends the loop.
        bool moved = true;
        for (int i = 1; i <= 5 && moved; ++i)
            moved = Hover(from + (to - from) * i / 5);
        // Read before the button goes up, so that a quick release can't be missed. The button is
        // let go even after a failed step, so it does not stay down for later input.
        const int before = released.buttons;
        input.ButtonUp(1);
        input.Sync();
        return moved && QTest::qWaitFor([&] { return released.buttons > before; }, WAIT_MS);
    }
};

TEST_F(ScreenshotPanels, TheThreePanelsSitAroundTheAreaAndInsideTheScreen)
{
    // Asks by the interface's name, the way a cast through Qt's meta-object system would, and gets
    // null if the class does not declare it.
    EXPECT_NE(item->qt_metacast("IPositioningStrategy"), nullptr) << "found as a positioning strategy";
    const QRect action = OnScreen(item->GetActionPanelProxy());
    const QRect drawing = OnScreen(item->GetDrawingPanelProxy());
    // The area covers columns 560 to 1199 and rows 300 to 699. Widened by 4 on each side it ends
    // at column 1203 and row 703, so the action panel starts at row 704 and the drawing panel at
    // column 1204.
    const QRect widened = MIDDLE_AREA.adjusted(-4, -4, 4, 4);
    EXPECT_GT(action.width(), action.height()) << "a row";
    EXPECT_GT(drawing.height(), drawing.width()) << "a column";
    // QRect's bottom() and right() name the last row and column inside the rectangle, so the
    // adjoining one is 1 further.
    EXPECT_EQ(action.top(), widened.bottom() + 1) << "below the area";
    EXPECT_EQ(action.right(), widened.right()) << "ending at its right edge";
    EXPECT_EQ(drawing.left(), widened.right() + 1) << "right of the area";
    EXPECT_EQ(drawing.bottom(), widened.bottom()) << "ending at its bottom";
    EXPECT_FALSE(item->GetTextSettingsPanelProxy()->isVisible());
    Screenshot(QStringLiteral("panels-middle"));

    // The text settings stay hidden until the text tool is chosen, so their place can be checked
    // only from here on.
    ASSERT_TRUE(Click(Find("textButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->GetTextSettingsPanelProxy()->isVisible(); }, WAIT_MS));
    const QRect text = OnScreen(item->GetTextSettingsPanelProxy());
    // One step to the first free column after the drawing panel, then the gap of 8.
    EXPECT_EQ(text.left(), drawing.right() + 1 + 8) << "8 beside the drawing panel";
    EXPECT_FALSE(text.intersects(widened));
    Screenshot(QStringLiteral("panels-middle-text"));

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // 501 columns starting 500 before the last one end exactly on the screen's last column, and
    // the rows work out the same way. Nothing is left below or to the right, so the panels can't
    // keep the places they had around the middle area.
    const QRect corner(screen.right() - 500, screen.bottom() - 350, 501, 351);
    Select(corner);
    for (QGraphicsItem* proxy : std::initializer_list<QGraphicsItem*>{
             item->GetActionPanelProxy(), item->GetDrawingPanelProxy(), item->GetTextSettingsPanelProxy()})
        EXPECT_TRUE(screen.contains(OnScreen(proxy))) << OnScreen(proxy).x() << "," << OnScreen(proxy).y();
    EXPECT_FALSE(OnScreen(item->GetActionPanelProxy()).intersects(OnScreen(item->GetDrawingPanelProxy())));
    Screenshot(QStringLiteral("panels-corner"));
}

TEST_F(ScreenshotPanels, PanelsAreDrawnAboveTheShapes)
{
    // Over the whole screen the panels move inside the area, over what is drawn there.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect corner = screen;
    // With the whole screen selected there is no room outside the area at all.
    Select(corner);
    const QRect drawing = OnScreen(item->GetDrawingPanelProxy());
    ASSERT_TRUE(corner.contains(drawing));
    ASSERT_TRUE(Click(Find("framesButton")));
    // The first click on the tool button opened its presets; choosing one activates the tool.
    ASSERT_TRUE(Click(PopupButton(Find<ShapeToolButton>("framesButton"), "rect1")));
    // The drag begins at the left and ends 10 columns before the right edge, with both heights
    // inside the drawing panel's. That makes the frame's right edge run behind the panel.
    const QPoint from(corner.left() + 40, drawing.top() + 20);
    const QPoint to(corner.right() - 10, drawing.bottom() - 20);
    ASSERT_TRUE(Drag(from, to));
    ASSERT_TRUE(QTest::qWaitFor([&] { return painting->IsUndoAvailable(); }, WAIT_MS)) << "a frame was drawn";
    // The frame's right edge runs under the drawing panel: the panel covers it.
    const QPointF underPanel(to.x(), drawing.center().y());
    // In descending order the first item is the topmost one under the point.
    const QList<QGraphicsItem*> stack = selector->GetScene()->items(underPanel, Qt::IntersectsItemShape,
                                                                    Qt::DescendingOrder);
    ASSERT_FALSE(stack.isEmpty());
    EXPECT_TRUE(item->isAncestorOf(stack.first())) << "the topmost item on the frame's edge is a panel";
    const QPoint onLine(to.x(), drawing.center().y());
    // Looks at the pixel on the screen as well, since the stacking order alone would not reveal a
    // panel that lets the line through. The frame is red because no other colour was chosen.
    EXPECT_FALSE(Lumetra::Testing::NearColour(Lumetra::Testing::ShownAt(onLine), qRgb(255, 0, 0), 60))
        << "the frame's red edge does not show through the panel";
    Screenshot(QStringLiteral("panels-over-frame"));
}

TEST_F(ScreenshotPanels, ClassicArrowsOpenTwelvePresetsAndAChoiceActivatesThenApplies)
{
    PaintingEvents events;
    painting->RegisterEventHandler(&events);
    auto* arrows = Find<ShapeToolButton>("classicArrowsButton");
    ASSERT_TRUE(Click(arrows));
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrows->IsPopupVisible(); }, WAIT_MS));
    // Opening the popup must leave the tool as it was at the start.
    EXPECT_EQ(painting->ActiveTool(), ToolType::DragArea) << "the first click only opens the presets";
    ASSERT_EQ(arrows->WidgetsCount(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(arrows->GetWidget(i)->objectName(), QStringLiteral("arrow%1").arg(i + 1));
    Screenshot(QStringLiteral("panels-arrow-presets"));

    // Drops whatever was reported so far, so that the comparison below sees the choice alone.
    events.events.clear();
    ASSERT_TRUE(Click(PopupButton(arrows, "arrow5")));
    // The order counts: the tool is activated first and the preset applied to it second. No wait
    // is needed, as Click returns only after the release has been dispatched.
    EXPECT_EQ(events.events, (std::vector<std::string>{"tool 1", "preset 1 arrow5"}));
    EXPECT_EQ(painting->GetActivePreset(ToolType::ClassicArrows).GetPresetId(), "arrow5");
    EXPECT_EQ(ActiveOf("classicArrowsButton"), "Yes");
    EXPECT_EQ(Korvel::Util::GetWidgetStyle(PopupButton(arrows, "arrow5"), "Active"), "Yes");
    // A neighbour is checked too, so marking all presets as active would not pass.
    EXPECT_EQ(Korvel::Util::GetWidgetStyle(PopupButton(arrows, "arrow4"), "Active"), "No");
    EXPECT_EQ(ActiveOf("dragAreaButton"), "No");
    painting->UnregisterEventHandler(&events);
}

TEST_F(ScreenshotPanels, ToolsWithoutAChoiceActivateAtOnce)
{
    const std::vector<std::pair<const char*, ToolType>> cases{
        {"markersButton", ToolType::Markers}, {"textButton", ToolType::Text}, {"dragAreaButton", ToolType::DragArea}};
    for (const auto& [name, tool] : cases)
    {
        ASSERT_TRUE(Click(Find(name))) << name;
        // A lambda can't capture a structured binding before C++20, so tool is copied into a
        // capture of its own.
        EXPECT_TRUE(QTest::qWaitFor([&, tool = tool] { return painting->ActiveTool() == tool; }, WAIT_MS)) << name;
        EXPECT_EQ(ActiveOf(name), "Yes") << name;
        // These are ShapeToolButtons as well, but the click must go straight to the tool and open
        // nothing.
        EXPECT_FALSE(Find<ShapeToolButton>(name)->IsPopupVisible()) << name;
    }
    // Without the preset popups every tool button activates its tool.
    auto* lines = Find<ShapeToolButton>("linesButton");
    // The button has presets to offer, so it is the property set next, not an empty popup, that
    // makes the click activate the tool.
    ASSERT_GE(lines->WidgetsCount(), 2);
    lines->setProperty("presetsVisible", false);
    ASSERT_TRUE(Click(lines));
    EXPECT_TRUE(QTest::qWaitFor([&] { return painting->ActiveTool() == ToolType::Lines; }, WAIT_MS));
    EXPECT_FALSE(lines->IsPopupVisible());
}

TEST_F(ScreenshotPanels, APaletteColourGoesIntoTheSettingsAndEveryIndicator)
{
    auto* colorButton = Find<ColorSettingsButton>("colorSettingsButton");
    ASSERT_TRUE(Click(colorButton));
    ASSERT_TRUE(QTest::qWaitFor([&] { return colorButton->IsPopupVisible(); }, WAIT_MS));
    Screenshot(QStringLiteral("panels-palette"));
    ASSERT_TRUE(Click(Find("colorButton3")));
    EXPECT_EQ(Settings().GetColor(), QColor("#ffff04"));
    // The names belong to different kinds of widget, so each is found as a plain QWidget and then
    // cast across to the interface that reports its colour.
    for (const char* name : {"colorSettingsButton", "minThicknessLabel", "maxThicknessLabel"})
        EXPECT_EQ(dynamic_cast<IColorControl*>(Find<QWidget>(name))->GetColor(), QColor("#ffff04")) << name;
}

// Each popup of the panels opened and closed by real clicks many times over: each time it shows,
// a choice in it closes it, and afterwards a click on another button lands.
TEST_F(ScreenshotPanels, EveryPopupOpensAndClosesByClickAndTheNextClickLands)
{
    // button is the object name of the button that owns the popup, choice that of the widget to
    // click in it. A null choice stands for the popup's second widget.
    struct Case
    {
        const char* button;
        const char* choice;
    };
    const Case cases[] = {
        {"classicArrowsButton", "arrow2"},
        {"linesButton", nullptr},
        {"framesButton", nullptr},
        {"colorSettingsButton", "colorButton4"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        // The common base type is enough here, as shape tools and the colour button offer the same
        // popup calls.
        auto* button = Find<Korvel::Rv::UI::ButtonWithPopUpContainer>(c.button);
        ASSERT_NE(button, nullptr);
        // A named choice may sit at any depth, so the popup's whole child tree is searched.
        // Presets without a name are taken by index.
        QWidget* choice = c.choice ? button->GetPopup()->findChild<QWidget*>(QString::fromLatin1(c.choice))
                                   : button->GetWidget(1);
        ASSERT_NE(choice, nullptr);
        for (int round = 0; round < 20; ++round)
        {
            // Adds the round to a failure message, which tells a popup that never works from one
            // that fails after some repetitions.
            SCOPED_TRACE(round);
            ASSERT_TRUE(Click(button));
            ASSERT_TRUE(QTest::qWaitFor([&] { return button->IsPopupVisible(); }, WAIT_MS)) << "opened";
            ASSERT_TRUE(Click(choice));
            // The closing is awaited in each round, so the next click on the button opens the
            // popup again rather than meeting one still on its way out.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !button->IsPopupVisible(); }, WAIT_MS)) << "a choice closes it";
        }
        ASSERT_TRUE(Click(Find("markersButton")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return painting->ActiveTool() == ToolType::Markers; }, WAIT_MS))
            << "the click after the popup lands";
        // Back to the drag tool, so each case starts from the same tool as the first.
        ASSERT_TRUE(Click(Find("dragAreaButton")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return painting->ActiveTool() == ToolType::DragArea; }, WAIT_MS));
    }
    Screenshot(QStringLiteral("panels-after-popups"));
}

TEST_F(ScreenshotPanels, EveryActivationSnapsTheColourAndResetsTheLineLook)
{
    // Every value is moved away from what the activation should leave behind, otherwise a reset
    // that did nothing would pass.
    Settings().SetColor(QColor("#123456"));  // a custom colour kept from elsewhere
    Settings().SetOpacity(40);
    Settings().SetLineOutlineThickness(2.5);
    Settings().SetLineStyle(3);
    ASSERT_TRUE(Click(Find("markersButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return painting->ActiveTool() == ToolType::Markers; }, WAIT_MS));
    // #123456 is replaced by red, the colour of the palette's first button, and that button must
    // show as checked. Opacity goes from 40 to 255, the outline from 2.5 to 0 and the style from 3
    // to 0.
    EXPECT_EQ(Settings().GetColor(), QColor(Qt::red));
    EXPECT_TRUE(Find("colorButton1")->isChecked());
    EXPECT_EQ(Settings().GetOpacity(), 255);
    EXPECT_EQ(Settings().GetLineOutlineThickness(), 0.0);
    EXPECT_EQ(Settings().GetLineStyle(), 0);
}

TEST_F(ScreenshotPanels, TheThicknessNeverReachesZero)
{
    auto* slider = Find<QSlider>("thicknessSlider");
    EXPECT_EQ(slider->minimum(), 1);
    EXPECT_EQ(slider->maximum(), 99);
    // The slider sits in a popup, so it has to be open before the groove's place on the screen is
    // taken.
    ASSERT_TRUE(Click(Find("thicknessSettingsButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return slider->isVisible(); }, WAIT_MS));
    // Pressing on the far left end of the groove moves the handle as far down as it goes.
    const QRect groove = OnScreen(slider);
    // One press may move the handle only part of the way, so it is repeated until the minimum is
    // reached. The limit of 30 ends the loop if the handle does not move, and the checks below
    // then decide.
    for (int i = 0; i < 30 && slider->value() > slider->minimum(); ++i)
    {
        MoveTo(QPoint(groove.left() + 1, groove.center().y()));
        ASSERT_TRUE(PressAndRelease());
    }
    // QSlider clamps a value to its range, so 0 becomes 1, and the settings must hold that same 1.
    slider->setValue(0);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_EQ(Settings().GetLineThickness(), 1u);
}

TEST_F(ScreenshotPanels, TheUndoButtonFollowsAvailabilityAndUndoes)
{
    auto* undo = Find("undoButton");
    EXPECT_FALSE(undo->isEnabled());
    ASSERT_TRUE(Click(Find("markersButton")));
    const QPoint from = MIDDLE_AREA.topLeft() + QPoint(60, 60);
    // Runs from (620, 360) to (820, 440), well inside the area and clear of the panels around it.
    ASSERT_TRUE(Drag(from, from + QPoint(200, 80)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return undo->isEnabled(); }, WAIT_MS)) << "a marker was drawn";
    ASSERT_TRUE(Click(undo));
    // The controller's state and the button are awaited together: undoing the only marker leaves
    // nothing more to undo, and the button has to follow.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !painting->IsUndoAvailable() && !undo->isEnabled(); }, WAIT_MS));
}

TEST_F(ScreenshotPanels, TheActionButtonsAndEscapeGiveTheirRequests)
{
    // The spies must be connected before the first click, as they record only what is emitted
    // afterwards.
    QSignalSpy close(item, &ScreenshotPanelItem::CloseRequest);
    QSignalSpy save(item, &ScreenshotPanelItem::ScreenshotSavingRequested);
    QSignalSpy clipboard(item, &ScreenshotPanelItem::ScreenshotToClipboardRequested);
    ASSERT_TRUE(Click(Find("takeToClipboardButton")));
    EXPECT_EQ(clipboard.count(), 1);
    ASSERT_TRUE(Click(Find("takeAndSaveButton")));
    EXPECT_EQ(save.count(), 1);
    ASSERT_TRUE(Click(Find("exitButton")));
    EXPECT_EQ(close.count(), 1);
    // Press first makes the canvas active, so the key arrives there even though the last click
    // went to a panel.
    ASSERT_TRUE(Press(XK_Escape));
    EXPECT_TRUE(QTest::qWaitFor([&] { return close.count() == 2; }, WAIT_MS)) << "Escape is the back button";
    // One request each from their own buttons: neither the exit button nor Escape may have saved
    // or copied anything.
    EXPECT_EQ(save.count() + clipboard.count(), 2);
}

TEST_F(ScreenshotPanels, TheSharePopupListsTheImageTargetsInTypeOrder)
{
    // The type has to be registered before the spy is made, because the spy stores the signal's
    // argument as a QVariant.
    qRegisterMetaType<Type>();
    QSignalSpy shares(item, &ScreenshotPanelItem::SharingRequested);
    auto* share = Find<Korvel::Rv::UI::ButtonWithPopUpContainer>("sharingButtonsList");
    ASSERT_TRUE(Click(share));
    ASSERT_TRUE(QTest::qWaitFor([&] { return share->IsPopupVisible(); }, WAIT_MS));
    Screenshot(QStringLiteral("panels-share"));
    QStringList shown;
    for (int i = 0; i < share->WidgetsCount(); ++i)
        shown << share->GetWidget(i)->objectName();
    // The order is part of the check: index 3 is Mailto, the target clicked next.
    EXPECT_EQ(shown, QStringList({"KorvelCloud", "WhatsApp", "Telegram", "Mailto", "GoogleDrive"}));
    ASSERT_TRUE(Click(share->GetWidget(3)));
    // Stops here if no request came, since the next line reads the first recorded one.
    ASSERT_EQ(shares.count(), 1);
    EXPECT_EQ(shares.at(0).at(0).value<Type>(), Type::Mailto);
}

TEST_F(ScreenshotPanels, EscapeFirstEndsTheTypingInATextBox)
{
    QSignalSpy close(item, &ScreenshotPanelItem::CloseRequest);
    // Stays null if OpenTextBox stops at one of its own assertions, which the check after the call
    // catches.
    QGraphicsTextItem* box = nullptr;
    OpenTextBox(MIDDLE_AREA.topLeft() + QPoint(100, 100), box);
    ASSERT_NE(box, nullptr) << "a text box takes the typing";
    const auto typing = [&] { return Typing(); };
    ASSERT_TRUE(Press(XK_h));
    ASSERT_TRUE(Press(XK_i));
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->toPlainText() == QLatin1String("hi"); }, WAIT_MS))
        << box->toPlainText().toStdString();

    // While the box is being typed into, Escape belongs to it and must not go on to the panel
    // item.
    ASSERT_TRUE(Press(XK_Escape));
    EXPECT_TRUE(QTest::qWaitFor([&] { return typing() == nullptr; }, WAIT_MS)) << "the typing ended";
    // A request that must not come can't be waited for, so a late one is given 200 ms to show
    // itself before the count is read.
    QTest::qWait(200);
    EXPECT_EQ(close.count(), 0) << "the module stays open with the drawing";
    EXPECT_EQ(box->toPlainText(), QLatin1String("hi"));

    // With no typing left to end, the same key now asks to close.
    ASSERT_TRUE(Press(XK_Escape));
    EXPECT_TRUE(QTest::qWaitFor([&] { return close.count() == 1; }, WAIT_MS));
}

// A text box dragged past the area's edge, and nudged against it with the arrow keys, stays
// inside the area, where the still is taken.
TEST_F(ScreenshotPanels, ATextBoxDraggedOrNudgedOutOfTheAreaStaysInsideIt)
{
    // The rig selects an area but gives the controller no drawing area, so the limit under test
    // has to be set here.
    painting->SetDrawingArea(MIDDLE_AREA);
    QGraphicsTextItem* box = nullptr;
    OpenTextBox(MIDDLE_AREA.center(), box);
    ASSERT_NE(box, nullptr);
    const auto typing = [&] { return Typing(); };
    ASSERT_TRUE(Press(XK_h));
    ASSERT_TRUE(Press(XK_i));
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->toPlainText() == QLatin1String("hi"); }, WAIT_MS));
    // Typing has to end first, so that the drag and the arrow keys act on the box and not on its
    // text.
    ASSERT_TRUE(Press(XK_Escape));
    ASSERT_TRUE(QTest::qWaitFor([&] { return typing() == nullptr; }, WAIT_MS));

    // The item reports scene coordinates, while the pointer is moved in global ones.
    const QPoint grip = view->MapSceneToGlobal(box->sceneBoundingRect().center().toPoint());
    // A move by the area's full width of 640 ends beyond the right edge from any point inside. The
    // 40 downwards stay within the area, so only the right edge stops the box.
    ASSERT_TRUE(Drag(grip, grip + QPoint(MIDDLE_AREA.width(), 40)));
    const QRectF dragged = box->sceneBoundingRect();
    EXPECT_TRUE(QRectF(MIDDLE_AREA).contains(dragged)) << dragged.x() << "," << dragged.y();
    // Staying inside would also hold for a box that never moved, so its right edge must come to
    // within about 10 of the area's.
    EXPECT_GT(dragged.right(), MIDDLE_AREA.right() - 10) << "moved as far as the edge";

    // The box is already at the edge, so 30 further nudges to the right would carry it out if the
    // keys were not limited as well.
    for (int step = 0; step < 30; ++step)
        ASSERT_TRUE(Press(XK_Right));
    EXPECT_TRUE(QRectF(MIDDLE_AREA).contains(box->sceneBoundingRect())) << box->sceneBoundingRect().x();
}

TEST_F(ScreenshotPanels, ThePanelThePointerEntersComesOnTop)
{
    // The action panel laid over the lower part of the drawing panel; each painted in a colour of
    // its own.
    item->GetActionPanel()->findChild<QWidget*>("centralFrame")->setStyleSheet("background-color: #ff0000;");
    item->GetDrawingPanel()->findChild<QWidget*>("centralFrame")->setStyleSheet("background-color: #0000ff;");
    GraphicsProxyWidget* actionProxy = item->GetActionPanelProxy();
    GraphicsProxyWidget* drawingProxy = item->GetDrawingPanelProxy();
    const QRectF drawing = drawingProxy->sceneBoundingRect();
    // The action panel's last 20 columns lie over the drawing panel's first 20, starting 60 above
    // the drawing panel's bottom.
    actionProxy->setPos(drawing.left() - actionProxy->size().width() + 20, drawing.bottom() - 60);
    const QRect action = OnScreen(actionProxy);
    const QRect overlap = action.intersected(OnScreen(drawingProxy));
    ASSERT_FALSE(overlap.isEmpty());
    const QPoint probe = overlap.center();
    // Waits for the pixel on the screen, because a changed stacking order becomes visible only
    // with the next repaint.
    auto shows = [&](QRgb colour) { return Lumetra::Testing::WaitUntilShown(probe, colour); };

    auto hover = [&](const QPoint& p, QGraphicsItem* proxy) {
        return Hover(p, [&] {
            // value(0) gives null for an empty list, so a point with no item under it just keeps
            // the wait going.
            return selector->GetScene()->items(p, Qt::IntersectsItemShape, Qt::DescendingOrder).value(0) == proxy;
        });
    };
    // On the drawing panel, then on the action panel left of it, then back.
    ASSERT_TRUE(hover(OnScreen(drawingProxy).topLeft() + QPoint(10, 10), drawingProxy));
    EXPECT_TRUE(shows(qRgb(0, 0, 255))) << "the drawing panel on top";
    // 10 columns from the action panel's left end only that panel is under the pointer. The
    // overlap is then examined at probe, where the pointer is not.
    ASSERT_TRUE(hover(QPoint(action.left() + 10, action.center().y()), actionProxy));
    EXPECT_EQ(selector->GetScene()->items(probe, Qt::IntersectsItemShape, Qt::DescendingOrder).value(0), actionProxy);
    EXPECT_TRUE(shows(qRgb(255, 0, 0))) << "the action panel on top";
    Screenshot(QStringLiteral("panels-raised-action"));
    // Entering the first panel once more shows that the last one entered wins each time, not just
    // on the first visit.
    ASSERT_TRUE(hover(OnScreen(drawingProxy).topLeft() + QPoint(10, 10), drawingProxy));
    EXPECT_TRUE(shows(qRgb(0, 0, 255))) << "the drawing panel on top again";
}

// Answers every text of the panels' contexts in capitals.
class CapitalsTranslator : public QTranslator
{
public:
    // Only the two contexts of the panels are answered. The null string returned for others tells
    // Qt to look further and in the end to use the source text.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        const QString ctx = QString::fromLatin1(context);
        if (ctx == QLatin1String("Korvel::Rv::UI::ScreenshotPanel") || ctx == QLatin1String("Korvel::Rv::UI::TextSettingsPanel"))
            return QString::fromUtf8(source).toUpper();
        return {};
    }
    // Qt announces no language change for a translator that calls itself empty, and this one has
    // no loaded file, so it must say otherwise.
    bool isEmpty() const override { return false; }
};

TEST_F(ScreenshotPanels, ALanguageChangeRetranslatesTheToolTipsInPlace)
{
    auto widgets = [&] {
        QList<QWidget*> all;
        for (QWidget* panel : std::initializer_list<QWidget*>{item->GetActionPanel(), item->GetDrawingPanel(),
                                                             item->GetTextSettingsPanel()})
            all += panel->findChildren<QWidget*>();
        return all;
    };
    // The pointers are kept for the comparison at the end: equal lists mean the texts were changed
    // in the existing widgets and no panel was rebuilt.
    const QList<QWidget*> before = widgets();
    QWidget* exit = Find<QWidget>("exitButton");
    EXPECT_EQ(exit->toolTip(), QLatin1String("Back"));
    CapitalsTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The language change reaches each panel as an event of its own.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Waits for one tip from each panel, since one of them may be translated while another
            // still shows the old text.
            return exit->toolTip() == QLatin1String("BACK")
                   && Find<QWidget>("textButton")->toolTip() == QLatin1String("PAINT TEXT")
                   && Find<QWidget>("boldFontButton")->toolTip() == QLatin1String("BOLD");
        },
        WAIT_MS));
    const std::vector<std::pair<const char*, const char*>> tips{
        {"exitButton", "BACK"},           {"takeAndSaveButton", "TAKE A SCREENSHOT AND SAVE"},
        {"sharingButtonsList", "SHARE"}, {"takeToClipboardButton", "TAKE A SCREENSHOT TO THE CLIPBOARD"},
        {"dragAreaButton", "DRAG AREA"}, {"textButton", "PAINT TEXT"},
        {"classicArrowsButton", "PAINT ARROW"}, {"linesButton", "PAINT LINE"},
        {"markersButton", "PAINT MARKER"}, {"framesButton", "PAINT FRAME"},
        {"colorSettingsButton", "COLOR"}, {"thicknessSettingsButton", "THICKNESS"},
        {"undoButton", "UNDO"},           {"boldFontButton", "BOLD"},
        {"italicFontButton", "ITALIC"},  {"strikethroughFontButton", "STRIKETHROUGH"},
        {"underlineFontButton", "UNDERLINE"}};
    for (const auto& [name, tip] : tips)
        EXPECT_EQ(Find<QWidget>(name)->toolTip(), QString::fromLatin1(tip)) << name;
    // Read through the property system, so the label's own class need not be known here.
    EXPECT_EQ(Find<QWidget>("textColorLabel")->property("text").toString(), QLatin1String("TEXT COLOR"));
    // Removing the translator is a language change too, and the source texts must return without
    // it.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_TRUE(QTest::qWaitFor([&] { return exit->toolTip() == QLatin1String("Back"); }, WAIT_MS));
    EXPECT_EQ(widgets(), before) << "the same widgets";
}

TEST(ScreenshotPanelsConstruction, NullCollaboratorsThrowBeforeAnyPanelExists)
{
    auto store = std::make_shared<Korvel::App::MemorySettingsManager>();
    auto painting = std::make_shared<PaintingController>(store);
    auto customization = std::make_shared<Korvel::App::CustomizationManager>("ScreenshotPanelsTests.ini");
    // Counted before the attempts, because the application may already own other top-level
    // widgets.
    const int windowsBefore = QApplication::topLevelWidgets().size();
    // Each pair leaves one collaborator null and the other valid, so both checks are exercised
    // separately. The explicit shared_ptr types make the two pairs the same type, which the braced
    // list requires.
    for (const auto& [p, c] : {std::make_pair(std::shared_ptr<IPaintingController>(), customization),
                               std::make_pair(std::shared_ptr<IPaintingController>(painting),
                                              std::shared_ptr<Korvel::App::CustomizationManager>())})
    {
        try
        {
            ScreenshotPanelItem item(p, c, nullptr);
            // Reached only if the constructor returned normally.
            ADD_FAILURE() << "no exception";
        }
        catch (const std::logic_error& error)
        {
            // A try block instead of EXPECT_THROW, because the message is compared as well.
            EXPECT_STREQ(error.what(), "NotNull can not initialized by null");
        }
    }
    // A panel created before the null check and then left behind would still be listed among the
    // top-level widgets.
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore) << "no panel left behind";
}
}
