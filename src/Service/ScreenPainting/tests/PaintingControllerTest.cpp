#include "PaintingRig.h"

#include <ScreenPainting/ScreenshotPaintingDecorator.h>

#include <DesktopCanvas/IPaintDevice.h>

#include <Korvel/Testing/LogCapture.h>
#include <Korvel/VovudEro/VovudEroText/TextEditItem.h>

#include <QPainter>

#include <X11/keysym.h>

using namespace ScreenPaintingTesting;
using Korvel::Testing::LogCapture;
using Strings = std::vector<std::string>;

namespace
{
// Gives a fixed pattern for every rectangle: a colour per pixel from its global position.
class PatternTaker : public Korvel::Rv::IScreenshotTaker
{
public:
    QImage TakeScreenshot(const QRect& rect) const override
    {
        if (giveNull)
            return QImage();
        return Pattern(rect);
    }
    bool CanTakeScreenshotWithoutAppWindows() const override { return withoutAppWindows; }

    static QImage Pattern(const QRect& rect)
    {
        QImage image(rect.size(), QImage::Format_ARGB32);
        for (int y = 0; y < rect.height(); ++y)
            for (int x = 0; x < rect.width(); ++x)
                image.setPixel(x, y, qRgb((rect.x() + x) % 200, 40 + (rect.y() + y) % 200, 120));
        return image;
    }

    bool giveNull = false;
    bool withoutAppWindows = true;
};

// A canvas whose scene lies at an offset to the global coordinates, as on a second screen.
class ShiftedPaintDevice : public Korvel::Rv::Service::DesktopCanvas::IPaintDevice
{
public:
    explicit ShiftedPaintDevice(QPoint shift)
        : m_shift(shift)
    {
    }
    QRegion GetSceneBoundingRegion() const override { return {}; }
    QRegion GetGlobalBoundingRegion() const override { return {}; }
    QRect GetSceneBoundingRect() const override { return {}; }
    QRect GetGlobalBoundingRect() const override { return {}; }
    QPoint MapGlobalToScene(const QPoint& p) const override { return p - m_shift; }
    QRect MapGlobalToScene(const QRect& r) const override { return r.translated(-m_shift); }
    QRegion MapGlobalToScene(const QRegion& r) const override { return r.translated(-m_shift); }
    QPoint MapSceneToGlobal(const QPoint& p) const override { return p + m_shift; }
    QRect MapSceneToGlobal(const QRect& r) const override { return r.translated(m_shift); }
    QRegion MapSceneToGlobal(const QRegion& r) const override { return r.translated(m_shift); }
    void Update() override {}
    void UpdateScene(const QRegion&) override {}
    void UpdateGlobal(const QRegion&) override {}
    double GetScaleFactor(const QPoint&) const override { return 1; }
    double GetMaxScaleFactor(const QRect&) const override { return 1; }
    double GetMinScaleFactor(const QRect&) const override { return 1; }
    double GetMaxScaleFactor() const override { return 1; }
    double GetMinScaleFactor() const override { return 1; }

private:
    QPoint m_shift;
};

// The pixels where the still differs from the pattern, as a bounding rectangle (null: none).
QRect ChangedArea(const QImage& still, const QRect& globalRect)
{
    const QImage pattern = PatternTaker::Pattern(globalRect).convertToFormat(still.format());
    QRect changed;
    for (int y = 0; y < still.height(); ++y)
        for (int x = 0; x < still.width(); ++x)
            if (still.pixel(x, y) != pattern.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

using ScreenPaintingController = PaintingRig;
} // namespace

TEST_F(ScreenPaintingController, TextBoxesAreOpenedTypedAndUndoneStepByStep)
{
    controller->ActivateTool(ToolType::Text);
    recorder.Take();
    EXPECT_FALSE(controller->IsUndoAvailable());

    Click({200, 150});
    ASSERT_TRUE(WaitFor([&] { return TextBoxes().size() == 1; }));
    TextGroupItem* box = TextBoxes().front();
    EXPECT_EQ(box->GetSettings().GetPosition().GetX(), 200.0);
    EXPECT_EQ(box->GetSettings().GetPosition().GetY(), 150.0);
    EXPECT_TRUE(box->TextItem().IsEditable());
    EXPECT_EQ(recorder.Take(), (Strings{"undo on", "added text"}));

    Tap(XK_a);
    Tap(XK_b);
    Tap(XK_c);
    ASSERT_TRUE(WaitFor([&] { return TextOf(*box) == "abc"; })) << TextOf(*box);

    // Undo goes back one character at a time, down to the empty box, then the box goes.
    for (const char* expected : {"ab", "a", ""})
    {
        controller->Undo();
        EXPECT_EQ(TextOf(*box), expected);
        EXPECT_TRUE(box->isVisible());
    }
    controller->Undo();
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(controller->IsUndoAvailable());
    controller->Redo();
    EXPECT_TRUE(box->isVisible());

    // With a box selected a click elsewhere only deselects; the next one opens a box.
    ASSERT_TRUE(box->IsEnabled());
    Click({450, 300});
    EXPECT_EQ(TextBoxes().size(), 1u);
    EXPECT_FALSE(box->IsEnabled());
    Click({100, 320}); // elsewhere: not a double click
    EXPECT_EQ(TextBoxes().size(), 2u);
}

TEST_F(ScreenPaintingController, UndoKeysWorkWithEveryToolAndOnlyWithExactlyTheirModifiers)
{
    controller->ActivateTool(ToolType::Text);
    Click({300, 200});
    ASSERT_TRUE(WaitFor([&] { return TextBoxes().size() == 1; }));
    controller->ActivateTool(ToolType::DragArea); // ends editing: the keys go to the controller
    recorder.Take();

    struct Row
    {
        Qt::KeyboardModifiers modifiers;
        bool undoes;
        bool redoes;
    };
    const Row rows[] = {
        {Qt::ControlModifier | Qt::KeypadModifier, false, false},
        {Qt::ControlModifier | Qt::AltModifier, false, false},
        {Qt::NoModifier, false, false},
        {Qt::ControlModifier, true, false},
        {Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier, false, false},
        {Qt::ControlModifier | Qt::ShiftModifier, false, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(int(row.modifiers));
        const bool undoBefore = controller->IsUndoAvailable();
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Z, row.modifiers);
        event.ignore();
        controller->OnKeyPressed(&event);
        EXPECT_EQ(event.isAccepted(), row.undoes || row.redoes);
        if (row.undoes)
            EXPECT_EQ(recorder.Take(), (Strings{"undo off", "redo on", "removed text"}));
        else if (row.redoes)
            EXPECT_EQ(recorder.Take(), (Strings{"undo on", "redo off", "added text"}));
        else
            EXPECT_EQ(controller->IsUndoAvailable(), undoBefore);
    }
    EXPECT_TRUE(recorder.Take().empty());

    // Nothing left to undo: the key is still taken, and nothing is told.
    controller->Undo();
    recorder.Take();
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    again.ignore();
    controller->OnKeyPressed(&again);
    EXPECT_TRUE(again.isAccepted());
    EXPECT_TRUE(recorder.Take().empty());

    // A new scene: availability told only where it changes, then the reset.
    controller->Redo();
    recorder.Take();
    controller->Reset(scene);
    EXPECT_EQ(recorder.Take(), (Strings{"undo off", "reset"}));
    EXPECT_TRUE(TextBoxes().empty());
    controller->Reset(scene);
    EXPECT_EQ(recorder.Take(), (Strings{"reset"}));
}

TEST_F(ScreenPaintingController, PresetsAreToldClearedFirstAndAWrongIndexIsLogged)
{
    const ShapePresetGroup& lines = controller->GetPresets(ToolType::Lines);
    ASSERT_GE(lines.GetPresets().size(), 2u);
    EXPECT_EQ(controller->GetActivePreset(ToolType::Lines).GetPresetId(), lines[0].GetPresetId());

    controller->ActivatePreset(ToolType::Lines, 1);
    EXPECT_EQ(recorder.Take(), (Strings{"preset 3 0 cleared", "preset 3 1 applied"}));
    EXPECT_EQ(controller->GetActivePreset(ToolType::Lines).GetPresetId(), lines[1].GetPresetId());

    LogCapture log;
    for (int index : {-1, int(lines.GetPresets().size())})
        controller->ActivatePreset(ToolType::Lines, index);
    controller->ActivatePreset(ToolType::Text, 0);
    EXPECT_EQ(log.Texts(2 /* ERROR */).size(), 3u);
    EXPECT_TRUE(recorder.Take().empty());
    EXPECT_EQ(controller->GetActivePreset(ToolType::Lines).GetPresetId(), lines[1].GetPresetId());

    controller->ActivatePreset(ToolType::Lines, std::string("no such preset"));
    EXPECT_TRUE(recorder.Take().empty());
    EXPECT_TRUE(controller->GetPresets(ToolType::Text).GetPresets().empty());
}

TEST_F(ScreenPaintingController, StillsCarryTheTextWithoutControlsAndLeaveEditingAsItWas)
{
    auto taker = std::make_shared<PatternTaker>();
    std::shared_ptr<IPaintingController> painting(controller.get(), [](IPaintingController*) {});
    const ScreenshotPaintingDecorator decorator(taker, painting);
    const QRect rect(100, 50, 400, 300);

    controller->ActivateTool(ToolType::Text);
    Click({300, 200});
    ASSERT_TRUE(WaitFor([&] { return TextBoxes().size() == 1; }));
    TextGroupItem* box = TextBoxes().front();

    // An empty box being edited leaves the still as the taker gave it.
    EXPECT_EQ(decorator.TakeScreenshot(rect), PatternTaker::Pattern(rect));
    EXPECT_TRUE(box->TextItem().IsEditable());
    EXPECT_EQ(box->TextItem().toPlainText(), "");

    Tap(XK_H, {XK_Shift_L});
    Tap(XK_i);
    ASSERT_TRUE(WaitFor([&] { return TextOf(*box) == "Hi"; })) << TextOf(*box);
    const QImage still = decorator.TakeScreenshot(rect);
    const QRect changed = ChangedArea(still, rect);
    ASSERT_FALSE(changed.isNull()) << "no glyph in the still";
    const QRect textInStill = box->TextItem().mapRectToScene(box->TextItem().boundingRect()).toAlignedRect().translated(
        -rect.topLeft());
    EXPECT_TRUE(textInStill.adjusted(-1, -1, 1, 1).contains(changed))
        << "pixels outside the text: handles or borders";

    // Still editing, the cursor where it was: typing goes on.
    EXPECT_TRUE(box->IsEnabled());
    EXPECT_TRUE(box->TextItem().IsEditable());
    Tap(XK_exclam, {XK_Shift_L});
    EXPECT_TRUE(WaitFor([&] { return TextOf(*box) == "Hi!"; })) << TextOf(*box);

    taker->giveNull = true;
    EXPECT_TRUE(decorator.TakeScreenshot(rect).isNull());
    taker->withoutAppWindows = false;
    EXPECT_FALSE(decorator.CanTakeScreenshotWithoutAppWindows());

    // On a canvas whose scene is shifted against the screens, the same text lands in the same
    // place of the still taken of the shifted rectangle.
    taker->giveNull = false;
    const QPoint shift(1920, 0);
    const ScreenshotPaintingDecorator shifted(taker, painting, std::make_shared<ShiftedPaintDevice>(shift));
    const QRect globalRect = rect.translated(shift);
    const QImage shiftedStill = shifted.TakeScreenshot(globalRect);
    EXPECT_EQ(ChangedArea(shiftedStill, globalRect), ChangedArea(decorator.TakeScreenshot(rect), rect));

    EXPECT_THROW(ScreenshotPaintingDecorator(nullptr, painting), std::logic_error);
    EXPECT_THROW(ScreenshotPaintingDecorator(taker, nullptr), std::logic_error);
}

TEST_F(ScreenPaintingController, ASceneGoneFirstIsNotTouchedAndTheSettingsAreWrittenAtAReset)
{
    controller->ActivateTool(ToolType::Text);
    Click({300, 200});
    ASSERT_TRUE(WaitFor([&] { return TextBoxes().size() == 1; }));
    controller->GetSettings()->SetOpacity(99);
    controller->Reset(nullptr);
    EXPECT_TRUE(store->Contains("Rv/ScreenPainting/tool_settings"));
    EXPECT_EQ(TextBoxes().size(), 0u);

    Click({300, 200}); // no scene in the controller: nothing happens
    EXPECT_EQ(TextBoxes().size(), 0u);

    controller->Reset(scene);
    Click({300, 200});
    ASSERT_TRUE(WaitFor([&] { return TextBoxes().size() == 1; }));
    view.reset();
    delete scene.data();
    EXPECT_NO_FATAL_FAILURE(controller.reset());
}
