#include "PagesTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>

#include <algorithm>
#include <cmath>

namespace
{
using namespace CommonModuleTesting;

// WCAG 2.1 relative luminance and contrast ratio.
double Luminance(QRgb colour)
{
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

double Contrast(QRgb a, QRgb b)
{
    const double first = Luminance(a);
    const double second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The most frequent colour of the picture's pixels inside `area` and outside `except`.
QRgb MostFrequentColour(const QImage& picture, const QRect& area, const QRect& except = QRect())
{
    QHash<QRgb, int> counts;
    const QRect clipped = area & picture.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (!except.contains(x, y))
                ++counts[picture.pixel(x, y) | 0xff000000u];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    {
        if (it.value() > most)
        {
            best = it.key();
            most = it.value();
        }
    }
    return best;
}

// The strongest contrast of a pixel inside `area` against `background`.
double StrongestContrast(const QImage& picture, const QRect& area, QRgb background)
{
    double strongest = 1.0;
    const QRect clipped = area & picture.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            strongest = std::max(strongest, Contrast(picture.pixel(x, y), background));
    return strongest;
}

// The page around a control: a ring a few pixels wide outside its rectangle.
QRgb BackgroundAround(const QImage& picture, const QRect& control)
{
    return MostFrequentColour(picture, control.adjusted(-6, -6, 6, 6), control);
}

QRect InWindow(QWidget* widget, const QRect& rect)
{
    return rect.translated(widget->mapTo(widget->window(), QPoint(0, 0)));
}

QRect IndicatorOf(QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    return button->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                           &option, button);
}

struct Sampled
{
    int indicators = 0;
    int links = 0;
    int infoButtons = 0;
};

// Checks every shown, enabled indicator, link and info button of the page in the dialog's picture.
Sampled CheckPage(QWidget* dialog, QWidget* page, const QString& pageName)
{
    Sampled sampled;
    const QImage picture = dialog->grab().toImage();
    const auto shown = [page](QWidget* widget) { return widget->isVisibleTo(page) && widget->isEnabled(); };

    for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
    {
        if (!shown(button) || !(qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)))
            continue;
        const QRect indicator = InWindow(button, IndicatorOf(button));
        const QRgb background = BackgroundAround(picture, InWindow(button, button->rect()));
        EXPECT_GE(StrongestContrast(picture, indicator, background), 3.0)
            << pageName.toStdString() << ": indicator of " << button->objectName().toStdString()
            << (button->isChecked() ? " (checked)" : " (unchecked)");
        ++sampled.indicators;
    }

    // A label that is one link is measured in the picture; links inside a text by the colour
    // links are drawn in, as the text around them would pass on its own.
    for (QLabel* label : page->findChildren<QLabel*>())
    {
        const QString text = label->text().trimmed();
        if (!shown(label) || !text.contains(QLatin1String("<a ")))
            continue;
        const QRect area = InWindow(label, label->rect());
        const QRgb background = BackgroundAround(picture, area);
        const double contrast = text.startsWith(QLatin1String("<a "))
                                    ? StrongestContrast(picture, area, background)
                                    : Contrast(label->palette().color(QPalette::Link).rgb(), background);
        EXPECT_GE(contrast, 4.5) << pageName.toStdString() << ": link " << label->objectName().toStdString();
        ++sampled.links;
    }

    for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
    {
        if (!shown(button) || button->property("SubStyle").toString() != QLatin1String("QuestionButton"))
            continue;
        // Something must be drawn on the button: an empty box is one colour with a faint edge.
        const QRect area = InWindow(button, button->rect());
        EXPECT_GE(StrongestContrast(picture, area, MostFrequentColour(picture, area)), 3.0)
            << pageName.toStdString() << ": info button " << button->objectName().toStdString();
        ++sampled.infoButtons;
    }

    const QString folder = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        picture.save(QDir(folder).filePath(QStringLiteral("contrast-%1.png").arg(pageName)));
    return sampled;
}

class SettingsContrast : public SettingsPageRun
{
};

// On the dark theme every page's check box and radio button indicators stand out from the page
// by at least 3:1, links by at least 4.5:1, and the info buttons show their mark.
TEST_F(SettingsContrast, IndicatorsLinksAndInfoButtonsStandOutOnEveryPage)
{
    std::map<QString, Sampled> sampled;
    for (int page = Rv::UI::General; page <= Rv::UI::Sharing; ++page)
    {
        OnPage(page, [&](Rv::UI::SettingsDialog* dialog, QWidget* widget) {
            const QString name = QString::number(page);
            sampled[name] = CheckPage(dialog, widget, name);
            if (auto* advanced = widget->findChild<QPushButton*>("advancedSettingsButton"))
            {
                advanced->click();
                sampled[name + "-advanced"] = CheckPage(dialog, widget, name + "-advanced");
            }
        });
    }
    // The controls the faults were seen on were sampled at all.
    EXPECT_GE(sampled["0"].indicators, 5);          // "Disable countdown", "Allow selecting window panes", ...
    EXPECT_GE(sampled["0"].infoButtons, 1);         // beside "Use sound notifications"
    EXPECT_GE(sampled["0-advanced"].links, 1);      // the privacy policy's "Learn more"
    EXPECT_GE(sampled["3"].links, 1);               // the Video page's "Learn more" links
    EXPECT_GE(sampled["3"].infoButtons, 1);         // beside "Scale down Retina video recordings"
    EXPECT_GE(sampled["5"].indicators, 3);          // the keystroke options
    EXPECT_GE(sampled["6"].indicators, 3);          // the three timer modes, whose buttons have no text
    EXPECT_GE(sampled[QString::number(Rv::UI::Sharing)].links, 1); // the YouTube disclaimer's links
}

// The Timer options page with its task editor open: the timer modes, the area choice and the
// info button beside "Selected area".
TEST_F(SettingsContrast, TheTimerPagesTaskEditorStandsOut)
{
    OnPage(Rv::UI::TimerOptions, [&](Rv::UI::SettingsDialog* dialog, QWidget* widget) {
        QTest::mouseClick(widget->findChild<QLabel*>("scheduledCaptureLabel"), Qt::LeftButton);
        QTest::mouseClick(widget->findChild<QPushButton*>("scheduledCaptureSettingsAddRecordButton"), Qt::LeftButton);
        const Sampled sampled = CheckPage(dialog, widget, "6-editor");
        EXPECT_GE(sampled.indicators, 5);
        EXPECT_GE(sampled.infoButtons, 1);
    });
}

// The page list marks the page shown: its row's colour stands out from the other rows, whichever
// page it is.
TEST_F(SettingsContrast, ThePageListMarksTheCurrentPage)
{
    for (int page : {int(Rv::UI::General), int(Rv::UI::Video), int(Rv::UI::Sharing)})
    {
        SCOPED_TRACE(page);
        OnPage(page, [&](Rv::UI::SettingsDialog* dialog, QWidget*) {
            auto* tabs = dialog->findChild<QTabBar*>("SettingsDialogTabBar");
            ASSERT_NE(tabs, nullptr);
            ASSERT_EQ(tabs->currentIndex(), page);
            const QImage picture = tabs->grab().toImage();
            const QString folder = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
            if (!folder.isEmpty())
                dialog->grab().save(QDir(folder).filePath(QStringLiteral("settings-page-list-%1.png").arg(page)));
            const QRgb current = MostFrequentColour(picture, tabs->tabRect(page));
            for (int other = 0; other < tabs->count(); ++other)
            {
                if (other == page)
                    continue;
                EXPECT_GE(Contrast(current, MostFrequentColour(picture, tabs->tabRect(other))), 1.5) << other;
            }
        });
    }
}
}
