/*
 * Checks how a slider whose range crosses zero paints its fill, first as style sheet text, then as
 * pixels on the screen. CentredSlider builds a slider for -100..100, ForceCentreFill makes the
 * library write the sheet with the option forced on, and Stops cuts the gradient positions out of
 * it for comparison. The pixel test shows the same kind of slider in a window and samples colours
 * along its groove. The last test leaves the option alone and follows the fillTypeTag property of
 * whole slider widgets instead.
 */
#include "SliderSupport.h"

#include <Korvel/Util/WidgetStyle.h>
#include <Korvel/VovudEro/PicKitUtil/AbstractSliderWidget.h>
#include <Korvel/VovudEro/PicKitUtil/ClickSlider.h>

#include <Lumetra/Testing/OnScreen.h>

#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace VovudEro = Korvel::VovudEro;
using namespace PicKitUtilTesting;

namespace
{
// Pure red and pure blue differ by 255 in two channels, so the tolerance of 12 used below cannot
// take one for the other.
const QColor FILL(255, 0, 0);
const QColor BACK(0, 0, 255);

class PicKitUtilSlidersFill : public ControlsTest
{
};

// A slider named "slider", -100..100, as the slider widgets make it.
std::unique_ptr<VovudEro::ClickSlider> CentredSlider()
{
    // The expected sheets select by object name ("#slider::groove"), so the name set here has to
    // stay "slider".
    auto slider = std::make_unique<VovudEro::ClickSlider>();
    slider->setObjectName(QStringLiteral("slider"));
    slider->setOrientation(Qt::Horizontal);
    slider->setMinimum(-100);
    slider->setMaximum(100);
    return slider;
}

// Passes true for the option and hands back the slider's own six colours, so a colour set before
// the call shows up in the new sheet. The sheet describes one value; after a setValue the tests
// call this again before they read it.
void ForceCentreFill(VovudEro::ClickSlider& slider)
{
    VovudEro::FillCenterSliderWithOption(true, &slider, slider.fillColor(), slider.fillColorDisabled(),
                                         slider.fillColorHover(), slider.bgColor(), slider.bgColorDisabled(),
                                         slider.bgColorHover());
}

// Reads the first rule alone, up to the first closing brace, because the rules after it may carry
// gradients of their own. From "stop:0.5 #2D4C74, stop:0.50001 #00C4FF" it returns "0.5" and
// "0.50001"; a plain background gives an empty list.
QStringList Stops(const QString& sheet)
{
    QStringList stops;
    const QString firstRule = sheet.left(sheet.indexOf(QLatin1Char('}')));
    // The capture runs to the next space, which stands between a position and its colour.
    // Positions stay text, so the number format is compared too.
    auto match = QRegularExpression(QStringLiteral("stop:(\\S+) ")).globalMatch(firstRule);
    while (match.hasNext())
        stops << match.next().captured(1);
    return stops;
}

TEST_F(PicKitUtilSlidersFill, TheCentreFillStops)
{
    auto slider = CentredSlider();
    EXPECT_EQ(slider->property("fillTypeTag"), "center");
    struct Case
    {
        int value;
        QStringList stops;
    };
    // A value's place is its share of the range: 50 gives (50 + 100) / 200 = 0.75, so the fill
    // runs from 0.50001 to 0.7499 and the background resumes at 0.74999. For -50 the place is 0.25
    // and the fill runs from 0.2501 up to 0.5. The narrow gaps between neighbouring stops make the
    // colour edges sharp. At -100 the place is 0, and the small offset is printed as "1e-05".
    for (const Case& c : {Case{50, {"0", "0.5", "0.50001", "0.7499", "0.74999", "1"}},
                          Case{-50, {"0", "0.25001", "0.2501", "0.5", "0.50001", "1"}},
                          Case{100, {"0", "0.5", "0.50001", "0.9999", "0.99999", "1"}},
                          Case{1, {"0", "0.5", "0.50001", "0.5049", "0.50499", "1"}},
                          Case{-100, {"0", "1e-05", "0.0001", "0.5", "0.50001", "1"}}})
    {
        SCOPED_TRACE(c.value);
        slider->setValue(c.value);
        ForceCentreFill(*slider);
        EXPECT_EQ(Stops(slider->styleSheet()), c.stops) << slider->styleSheet().toStdString();
        // One rule for the enabled and one for the disabled groove; no hover colour is set yet.
        EXPECT_EQ(slider->styleSheet().count(QStringLiteral("::groove")), 2);
    }

    // Every stop of the gradient is its own argument, comma-separated.
    slider->setValue(50);
    ForceCentreFill(*slider);
    EXPECT_TRUE(slider->styleSheet().startsWith(
        "#slider::groove:horizontal:enabled{ background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #2D4C74, "
        "stop:0.5 #2D4C74, stop:0.50001 #00C4FF, stop:0.7499 #00C4FF, stop:0.74999 #2D4C74, stop:1 #2D4C74); }"))
        << slider->styleSheet().toStdString();
    slider->setValue(-50);
    ForceCentreFill(*slider);
    // The text is matched literally, including the space after "background:" that the sheet for a
    // positive value does not have.
    EXPECT_TRUE(slider->styleSheet().startsWith(
        "#slider::groove:horizontal:enabled{ background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #2D4C74, "
        "stop:0.25001 #2D4C74, stop:0.2501 #00C4FF, stop:0.5 #00C4FF, stop:0.50001 #2D4C74, stop:1 #2D4C74); }"))
        << slider->styleSheet().toStdString();

    // At 0 the fill has no length, so both rules carry a plain background instead of a gradient.
    slider->setValue(0);
    ForceCentreFill(*slider);
    EXPECT_EQ(slider->styleSheet(), "#slider::groove:horizontal:enabled{ background: #2D4C74; }"
                                    "#slider::groove:horizontal:!enabled{ background: #2D4C74; }");

    // Both hover colours add the third rule; one alone does not.
    slider->setFillColorHover(QStringLiteral("#ffffff"));
    ForceCentreFill(*slider);
    EXPECT_EQ(slider->styleSheet().count(QStringLiteral("::groove")), 2);
    slider->setBgColorHover(QStringLiteral("#000000"));
    // The value is still 0, so the hover rule is a plain background as well: it shows the hover
    // background, and the hover fill colour does not appear.
    ForceCentreFill(*slider);
    EXPECT_TRUE(slider->styleSheet().endsWith("#slider::groove:horizontal:hover{ background: #000000; }"));
}

TEST_F(PicKitUtilSlidersFill, TheCentreFillSheetIsTakenAndRunsFromTheCentreToTheValue)
{
    // Static because a Qt message handler is a plain function pointer: the lambda may not capture,
    // and so cannot reach an ordinary local.
    static QString complaints;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { complaints += text + QLatin1Char('\n'); });

    QWidget window;
    window.resize(340, 60);
    // Declared after the window it is parented to, so it is destroyed first and leaves the
    // window's list of children. In the other order the window would delete an object that the
    // unique_ptr owns.
    auto slider = CentredSlider();
    slider->setParent(&window);
    slider->setGeometry(20, 10, 300, 30);
    slider->setFillColor(FILL.name());
    slider->setBgColor(BACK.name());
    ShowAt(window, QPoint(100, 100));

    // Places are fractions of the groove's width. At 50 the fill spans 0.5 to 0.75, so the samples
    // end at 0.66 and resume at 0.85, which keeps them off the handle around 0.75 and off the
    // colour edge at 0.5.
    struct Case
    {
        int value;
        QList<double> fill; // where the groove shows the fill colour
        QList<double> back; // and where its background
    };
    // The handle stands at three quarters, or at one quarter.
    for (const Case& c : {Case{50, {0.53, 0.6, 0.66}, {0.05, 0.3, 0.47, 0.85, 0.97}},
                          Case{-50, {0.34, 0.4, 0.47}, {0.03, 0.15, 0.53, 0.7, 0.95}}})
    {
        SCOPED_TRACE(c.value);
        slider->setValue(c.value);
        ForceCentreFill(*slider);
        RunEvents(300);
        SaveShot(QStringLiteral("slider-centre-fill-%1").arg(c.value));
        const QRect groove = GrooveOnScreen(*slider);
        // The samples nearest the centre edge lie 0.03 away from it, which is still 6 pixels on a
        // groove of 200.
        ASSERT_GT(groove.width(), 200);
        const QImage shot = Lumetra::Testing::RootShot();
        auto check = [&](const QList<double>& places, const QColor& colour) {
            for (double place : places)
            {
                // The shot covers the root window, so the groove's root coordinates index its
                // pixels directly.
                const QPoint at(groove.left() + qRound(groove.width() * place), groove.center().y());
                const QColor seen(shot.pixel(at));
                EXPECT_TRUE(Near(seen, colour, 12)) << place << " " << seen.name().toStdString();
            }
        };
        check(c.fill, FILL);
        check(c.back, BACK);
    }
    qInstallMessageHandler(previous);
    // Qt warns "Could not parse stylesheet" when it rejects a sheet, so the word must not occur in
    // anything logged while the slider was styled and shown.
    EXPECT_FALSE(complaints.contains(QStringLiteral("parse"))) << complaints.toStdString();
}

TEST_F(PicKitUtilSlidersFill, WithTheShippedOptionOrACustomTagTheSheetIsUntouched)
{
    // The slider widget switches its slider to the centre fill; the shipped option draws none.
    VovudEro::AbstractSliderWidget widget;
    QSlider* slider = SliderOf(widget);
    EXPECT_EQ(slider->property("fillTypeTag"), "startToEnd");
    widget.SetConstraint(0, 100)->SetValue(30);
    EXPECT_EQ(slider->property("fillTypeTag"), "startToEnd");
    // The lower bound below zero is what switches the tag: 0..100 left it at "startToEnd".
    widget.SetConstraint(-100, 100)->SetValue(50);
    EXPECT_EQ(slider->property("fillTypeTag"), "center");
    // SliderOf returns a QSlider pointer, and the cast is unchecked: it relies on the widget
    // building its slider as a ClickSlider.
    static_cast<VovudEro::ClickSlider*>(slider)->updateStyle();
    EXPECT_TRUE(slider->styleSheet().isEmpty());

    // A widget tagged "custom" keeps its slider's fill; its fill colour reaches the slider.
    VovudEro::AbstractSliderWidget custom;
    custom.setProperty("fillTypeTag", QStringLiteral("custom"));
    custom.setProperty("fillColor", QStringLiteral("#123456"));
    // A range of -10..10 would turn an untagged widget to "center", so this call shows that the
    // "custom" tag set before it wins.
    custom.SetConstraint(-10, 10);
    auto* customSlider = static_cast<VovudEro::ClickSlider*>(SliderOf(custom));
    EXPECT_EQ(customSlider->property("fillTypeTag"), "custom");
    EXPECT_EQ(customSlider->fillColor(), "#123456");

    // A colour written again with its value asks for no restyle.
    QSignalSpy restyles(customSlider, &VovudEro::ClickSlider::needUpdateStyle);
    customSlider->setFillColor(QStringLiteral("#123456"));
    EXPECT_EQ(restyles.count(), 0);
    customSlider->setFillColor(QStringLiteral("#654321"));
    EXPECT_EQ(restyles.count(), 1);
}
}
