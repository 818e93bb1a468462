/*
 * Reads the texts of the kit's widgets before, during and after a change of language. A translator
 * is installed on the application, the pending events are processed so that the change reaches the
 * widgets, and the window titles are compared; removing the translator must bring the source text
 * back. The palette test also checks that texts computed from a colour survive the change.
 */
#include "ControlsSupport.h"

#include <Korvel/VovudEro/PicKitUtil/ColorPickerWidget.h>
#include <Korvel/VovudEro/PicKitUtil/FloatingPalette.h>
#include <Korvel/VovudEro/PicKitUtil/PresetButton.h>

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace VovudEro = Korvel::VovudEro;
using namespace PicKitUtilTesting;

namespace
{
QString LabelText(const QWidget& widget, const char* name)
{
    const auto* label = widget.findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label gives a marker text with its name, so the comparison fails readably instead
    // of dereferencing null.
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QString::fromLatin1(name));
}

// The colour preview of the pipette: decimal components after their letters and the upper-case
// hexadecimal name, kept as they are when the language changes.
TEST(PicKitUtilFloatingPalette, ShowsTheComponentsAndTheUpperCaseNameOfTheColour)
{
    VovudEro::FloatingPalette palette(nullptr);
    struct Case
    {
        QColor colour;
        const char* red;
        const char* green;
        const char* blue;
        const char* hex;
    };
    // 0x0C tells the two forms apart: it is "12" after its letter, without padding, but "0C" in
    // the name. The alpha of 10 in the last case must show in no text.
    for (const Case& c : {Case{QColor(0xAB, 0x0C, 0xEF), "R:171", "G:12", "B:239", "#AB0CEF"},
                          Case{QColor(0, 0, 0), "R:0", "G:0", "B:0", "#000000"},
                          Case{QColor(255, 255, 255, 10), "R:255", "G:255", "B:255", "#FFFFFF"}})
    {
        SCOPED_TRACE(c.hex);
        palette.SetColor(c.colour);
        EXPECT_EQ(LabelText(palette, "red"), c.red);
        EXPECT_EQ(LabelText(palette, "green"), c.green);
        EXPECT_EQ(LabelText(palette, "blue"), c.blue);
        EXPECT_EQ(LabelText(palette, "hex"), c.hex);
        const auto* swatch = palette.findChild<QWidget*>(QStringLiteral("palette"));
        ASSERT_NE(swatch, nullptr);
        // The style sheet carries the lower-case name, #ab0cef for the label's #AB0CEF.
        EXPECT_EQ(swatch->styleSheet(), QStringLiteral("#palette{background-color: %1;}").arg(QString::fromLatin1(c.hex).toLower()));
    }

    OneTextTranslator german("FloatingPalette", "Form", QStringLiteral("Formular"));
    QCoreApplication::installTranslator(&german);
    QCoreApplication::processEvents();
    EXPECT_EQ(palette.windowTitle(), "Formular");
    // White was the last colour set in the loop, so the labels must still hold its values.
    EXPECT_EQ(LabelText(palette, "red"), "R:255");
    EXPECT_EQ(LabelText(palette, "hex"), "#FFFFFF");
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::processEvents();
    EXPECT_EQ(palette.windowTitle(), "Form");
}

// The kit's small forms take their texts again when the language changes.
TEST(PicKitUtilRetranslation, TheKitsFormsFollowTheLanguage)
{
    struct Case
    {
        // Given to the translator as its context, so it must be the one the form looks its texts
        // up in; otherwise the title would stay "Form".
        const char* context;
        // A factory instead of a widget, so that each form is built on its own turn of the loop
        // and gone before the next.
        std::function<std::unique_ptr<QWidget>()> make;
    };
    const Case cases[] = {
        {"ColorPickerWidget", [] { return std::make_unique<VovudEro::ColorPickerWidget>(nullptr); }},
        {"PresetButton", [] { return std::make_unique<VovudEro::PresetButton>(0, nullptr); }},
        {"FloatingPalette", [] { return std::make_unique<VovudEro::FloatingPalette>(nullptr); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.context);
        const std::unique_ptr<QWidget> widget = c.make();
        EXPECT_EQ(widget->windowTitle(), "Form");
        OneTextTranslator french(c.context, "Form", QStringLiteral("Formulaire"));
        QCoreApplication::installTranslator(&french);
        QCoreApplication::processEvents();
        EXPECT_EQ(widget->windowTitle(), "Formulaire");
        QCoreApplication::removeTranslator(&french);
        QCoreApplication::processEvents();
        EXPECT_EQ(widget->windowTitle(), "Form");
    }
}
}
