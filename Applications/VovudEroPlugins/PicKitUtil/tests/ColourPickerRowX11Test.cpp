/*
 * Checks a colour picker row: what it shows, what it announces and when it opens the colour
 * chooser. The fixture shows the row on a small window, and the tests click its parts through X. A
 * ChooserAnswer takes the place of the user at the dialog, so it has to be alive before a click
 * that may open the chooser. Signal spies count the announcements, with extra event time so that a
 * surplus one is noticed.
 */
#include "ColourPickSupport.h"

#include <Korvel/Gui/RColorPicker.h>
#include <Korvel/Util/ModalResponder.h>

#include <QToolButton>

namespace
{
using namespace PicKitUtilTesting;
using Korvel::VovudEro::ColorPickerWidget;
using Korvel::Util::ModalAnswer;
using Korvel::Util::ModalRequest;

// The colour chooser answered as the user would answer it, counting how often it came up.
struct ChooserAnswer
{
    // Only colour dialog requests are answered and counted; for others the empty result declines
    // to answer. The lambda keeps `this`, so the object has to stay where it was built.
    explicit ChooserAnswer(const QString& colour)
        : scope([this, colour](const ModalRequest& request) -> std::optional<ModalAnswer> {
            if (request.kind != QStringLiteral("ColorDialog"))
                return std::nullopt;
            ++asked;
            return ModalAnswer::Text(colour);
        })
    {
    }
    // Declared before `scope`, so the counter exists before the responder is registered and
    // outlives it.
    int asked = 0;
    Korvel::Util::ScopedModalResponder scope;
};

class ColourPickerRow : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // A skip in the base SetUp returns from that function only, so it has to be checked again
        // here.
        if (IsSkipped())
            return;
        // The host owns the picker and deletes it at the end of the test.
        m_picker = new ColorPickerWidget(&m_host);
        m_host.resize(260, 40);
        m_picker->move(10, 10);
        ShowAt(m_host, QPoint(300, 300));
    }

    QPoint Centre(QWidget* widget) const { return widget->mapToGlobal(widget->rect().center()); }

    QWidget m_host;
    ColorPickerWidget* m_picker = nullptr;
};

TEST_F(ColourPickerRow, SetColorShowsTheColourOpaqueAndAnnouncesNothing)
{
    QSignalSpy changed(m_picker, &ColorPickerWidget::changedColor);
    // The inner picker is watched too, since setColor has to be silent on both levels.
    QSignalSpy pickerChanged(m_picker->GetColorPicker(), &Korvel::Gui::RColorPicker::changedColor);
    m_picker->setColor(Qt::red);
    EXPECT_EQ(m_picker->GetButton()->styleSheet(), "#customColorButton{background-color: #ff0000;}");
    EXPECT_EQ(m_picker->color(), QColor(Qt::red));
    // The alpha of 100 must not reach the style sheet, which shows plain #0000ff.
    m_picker->setColor(QColor(0, 0, 255, 100));
    EXPECT_EQ(m_picker->GetButton()->styleSheet(), "#customColorButton{background-color: #0000ff;}");
    EXPECT_TRUE(WaitForPixel(Centre(m_picker->GetButton()), QColor(0, 0, 255)));
    RunEvents(100);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(pickerChanged.count(), 0);
}

TEST_F(ColourPickerRow, AColourChosenThroughThePickerIsAnnouncedOnceAndShown)
{
    m_picker->setColor(Qt::red);
    // The text is in alpha, red, green, blue order: 80 is alpha 128 and 00ff00 is full green.
    ChooserAnswer answer(QStringLiteral("#8000ff00"));
    QSignalSpy changed(m_picker, &ColorPickerWidget::changedColor);
    m_input.Click(Centre(m_picker->GetColorPicker()));
    ASSERT_TRUE(WaitFor([&] { return changed.count() >= 1; }));
    // Time for a second announcement, which the exact counts below would catch.
    RunEvents(200);
    EXPECT_EQ(answer.asked, 1);
    ASSERT_EQ(changed.count(), 1);
    // The alpha goes with the colour; the button shows it opaque.
    EXPECT_EQ(changed.first().first().value<QColor>(), QColor(0, 255, 0, 128));
    EXPECT_EQ(m_picker->GetButton()->styleSheet(), "#customColorButton{background-color: #00ff00;}");
    EXPECT_TRUE(WaitForPixel(Centre(m_picker->GetButton()), QColor(0, 255, 0)));
}

TEST_F(ColourPickerRow, TheWideButtonOpensThePickerOrOnlyTogglesAsThePolicySays)
{
    struct Case
    {
        ColorPickerWidget::Policy policy;
        int chooserRuns;
        bool checkedAfterClick;
    };
    // With OpenPicker a click runs the chooser once and leaves the button off; with Checkable it
    // runs no chooser and turns the button on.
    for (const Case& c : {Case{ColorPickerWidget::OpenPicker, 1, false}, Case{ColorPickerWidget::Checkable, 0, true}})
    {
        SCOPED_TRACE(c.policy);
        m_picker->SetPolicy(c.policy);
        m_picker->GetButton()->setChecked(false);
        // A fresh answer and a fresh spy in each pass make both counts start at zero.
        ChooserAnswer answer(QStringLiteral("#0000ff"));
        QSignalSpy changed(m_picker, &ColorPickerWidget::changedColor);
        m_input.Click(Centre(m_picker->GetButton()));
        // A fixed time, as the Checkable pass expects no chooser and so has nothing to wait for.
        RunEvents(400);
        EXPECT_EQ(answer.asked, c.chooserRuns);
        EXPECT_EQ(changed.count(), c.chooserRuns);
        EXPECT_EQ(m_picker->GetButton()->isCheckable(), c.policy == ColorPickerWidget::Checkable);
        EXPECT_EQ(m_picker->GetButton()->isChecked(), c.checkedAfterClick);
        if (c.policy == ColorPickerWidget::Checkable)
        {
            // A colour chosen through the picker leaves the wide button on.
            m_input.Click(Centre(m_picker->GetButton()));
            // This click turns the button off again, so that the check after the chooser proves
            // that choosing a colour turned it on.
            RunEvents(300);
            EXPECT_FALSE(m_picker->GetButton()->isChecked());
            m_input.Click(Centre(m_picker->GetColorPicker()));
            // The count is still zero before this click, because toggling the wide button
            // announces nothing.
            ASSERT_TRUE(WaitFor([&] { return changed.count() == 1; }));
            EXPECT_TRUE(m_picker->GetButton()->isChecked());
        }
    }
}
}
