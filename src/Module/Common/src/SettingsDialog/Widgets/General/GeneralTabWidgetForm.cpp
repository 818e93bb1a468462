/*
 * Builds the controls of the General page, arranges them in a basic and an advanced section and
 * sets their texts. Most settings are rows made by MakeRow, which derives the object names from a
 * common stem; the statistics row is put together by hand because it also carries a link. Widgets
 * are created first, and the column layouts then decide the order on screen. The constructor ends
 * with Retranslate, which touches controls of both sections and so needs all of them to exist.
 */
#include "SettingsDialog/Widgets/General/GeneralTabWidgetForm.h"

#include "SettingsDialog/Widgets/PageFormHelpers.h"

#include "Korvel/Util/WidgetStyle.h"
#include "KorvelWidget/KLabel.h"
#include "KorvelWidget/WidgetUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace Korvel::Rv::UI
{
using PageForm::Named;
using PageForm::Tight;

namespace
{
// The text arrives as a variable, which the lupdate tool cannot extract, so callers wrap their
// literals in QT_TRANSLATE_NOOP. The context in that macro must equal the one used here, or the
// lookup misses and the English source appears.
QString Translate(const char* text)
{
    return QCoreApplication::translate("GeneralSettingsTab", text);
}

// The same for the three capture-method rows, whose texts belong to another context.
QString TranslateVideo(const char* text)
{
    return QCoreApplication::translate("VideoTabWidget", text);
}

// Creates the button without a tooltip text; that is set on retranslation, so it follows the
// language.
QPushButton* InfoButton(QWidget* parent, const char* name)
{
    auto* button = Named(new QPushButton(parent), name);
    PageForm::ShowToolTipOnClick(button);
    Util::ApplyWidgetStyle(button, QStringLiteral("QuestionButton"), "SubStyle");
    return button;
}

// The frame "<stem>Frame" (or `frameName`) with the box `boxName`, the label "<stem>Label" and,
// when `info`, the button "<stem>InfoButton", side by side.
GeneralTabWidget::UI::Row MakeRow(QWidget* parent, const std::string& stem, const char* frameName,
                                  const char* boxName, bool info)
{
    GeneralTabWidget::UI::Row row;
    // Null names fall back to the stem: "autostart" gives the frame "autostartFrame" and the box
    // "autostart". The stem "gdi" with explicit names gives "gdiControlsFrame" and "gdiCheckBox",
    // while its label and button are still "gdiLabel" and "gdiInfoButton".
    const std::string frame = frameName ? frameName : stem + "Frame";
    const std::string box = boxName ? boxName : stem;
    row.frame = Named(new MFrame(parent), frame.c_str());
    row.box = Named(new QCheckBox(row.frame), box.c_str());
    row.label = Named(new MLabel(row.frame), (stem + "Label").c_str());
    row.label->setWordWrap(true);
    auto* layout = Tight(new QHBoxLayout(row.frame));
    layout->addWidget(row.box);
    // The label takes the spare width, which puts an info button, if there is one, at the right
    // edge.
    layout->addWidget(row.label, 1);
    // Rows made without an info button keep a null pointer here, so a tooltip may be set just on
    // rows created with true. Changing that flag means checking Retranslate as well.
    if (info)
    {
        row.info = InfoButton(row.frame, (stem + "InfoButton").c_str());
        layout->addWidget(row.info);
    }
    Util::bindWidgets(row.label, row.box);
    return row;
}

// Lays the icon over the right edge of the button, centred vertically. The icon is a child of the
// button, and a plain QLabel lets mouse presses pass to its parent, so clicking the icon still
// presses the button.
QLabel* ButtonIcon(QPushButton* button, const char* name)
{
    auto* icon = Named(new QLabel(button), name);
    auto* layout = Tight(new QHBoxLayout(button));
    layout->addWidget(icon, 0, Qt::AlignRight | Qt::AlignVCenter);
    return icon;
}
}

// The section frames come before the rows because they are the rows' parents; the plain pointers
// in this class hold no usable value until assigned.
GeneralTabWidget::UI::UI(GeneralTabWidget* page)
{
    basicSettingsButton = Named(new QPushButton(page), "basicSettingsButton");
    advancedSettingsButton = Named(new QPushButton(page), "advancedSettingsButton");
    basicSettingsButtonIcon = ButtonIcon(basicSettingsButton, "basicSettingsButtonIcon");
    advancedSettingsButtonIcon = ButtonIcon(advancedSettingsButton, "advancedSettingsButtonIcon");
    basicSettingsFrame = Named(new MFrame(page), "basicSettingsFrame");
    advancedSettingsFrame = Named(new MFrame(page), "advancedSettingsFrame");

    languageFrame = Named(new MFrame(basicSettingsFrame), "languageFrame");
    languageLabel = Named(new MLabel(languageFrame), "languageLabel");
    languageList = Named(new QComboBox(languageFrame), "languageList");
    auto* languageColumn = Tight(new QVBoxLayout(languageFrame));
    languageColumn->addWidget(languageLabel);
    languageColumn->addWidget(languageList, 1);

    checkUpdates = MakeRow(advancedSettingsFrame, "checkUpdates", nullptr, nullptr, false);
    downloadUpdatesInBackground = MakeRow(advancedSettingsFrame, "downloadUpdatesInBackground", nullptr, nullptr, true);

    // Follows the naming scheme of MakeRow but uses a grid, since the privacy link needs a second
    // line below the label.
    sendStatistic.frame = Named(new MFrame(advancedSettingsFrame), "sendStatisticFrame");
    sendStatistic.box = Named(new QCheckBox(sendStatistic.frame), "sendStatistic");
    sendStatistic.label = Named(new MLabel(sendStatistic.frame), "sendStatisticLabel");
    sendStatistic.label->setWordWrap(true);
    sendStatistic.info = InfoButton(sendStatistic.frame, "sendStatisticInfoButton");
    privacyPolicyLink = Named(new MLabel(sendStatistic.frame), "privacyPolicyLink");
    // The text is an HTML anchor; as rich text it becomes a link whose click emits linkActivated,
    // which the page handles.
    privacyPolicyLink->setTextFormat(Qt::RichText);
    auto* statisticGrid = Tight(new QGridLayout(sendStatistic.frame));
    statisticGrid->addWidget(sendStatistic.box, 0, 0);
    statisticGrid->addWidget(sendStatistic.label, 0, 1);
    statisticGrid->addWidget(sendStatistic.info, 0, 2);
    // Column 1 lines the link up with the label instead of the check box, and the stretch on that
    // column keeps the info button at the right.
    statisticGrid->addWidget(privacyPolicyLink, 1, 1);
    statisticGrid->setColumnStretch(1, 1);
    Util::bindWidgets(sendStatistic.label, sendStatistic.box);

    // The page hides these three rows after construction, but they must still be created because
    // Retranslate sets their labels and tooltips.
    gdi = MakeRow(advancedSettingsFrame, "gdi", "gdiControlsFrame", "gdiCheckBox", true);
    aero = MakeRow(advancedSettingsFrame, "aero", "aeroControlsFrame", "aeroCheckBox", false);
    directX = MakeRow(advancedSettingsFrame, "directX", "directXControlsFrame", "directXCheckBox", true);
    disableCountDown = MakeRow(basicSettingsFrame, "disableCountDown", nullptr, nullptr, false);
    hideCaptureControlPanel = MakeRow(basicSettingsFrame, "hideCaptureControlPanel", nullptr, nullptr, false);
    disableCaptureFrameBlinking = MakeRow(basicSettingsFrame, "disableCaptureFrameBlinking", nullptr, nullptr, false);
    allowSelectingWindowPanes = MakeRow(basicSettingsFrame, "allowSelectingWindowPanes", nullptr, nullptr, false);
    separateStreams = MakeRow(basicSettingsFrame, "separateStreams", nullptr, nullptr, false);
    soundNotification = MakeRow(basicSettingsFrame, "soundNotification", nullptr, nullptr, true);
    autostart = MakeRow(advancedSettingsFrame, "autostart", nullptr, nullptr, false);
    useSoftwareOpenGL = MakeRow(advancedSettingsFrame, "useSoftwareOpenGL", nullptr, nullptr, true);
    useExtendentLog = MakeRow(advancedSettingsFrame, "useExtendentLog", nullptr, "useExtendentLogCheckBox", false);

    auto* basicColumn = Tight(new QVBoxLayout(basicSettingsFrame));
    basicColumn->addWidget(languageFrame);
    // The order in this list is the order on screen. It holds pointers, so the loop works on the
    // form's own rows without copying them.
    for (const Row* row : {&disableCountDown, &hideCaptureControlPanel, &disableCaptureFrameBlinking,
                           &allowSelectingWindowPanes, &separateStreams, &soundNotification})
        basicColumn->addWidget(row->frame);

    auto* advancedColumn = Tight(new QVBoxLayout(advancedSettingsFrame));
    // Screen order differs from creation order: checkUpdates is created first but stands fourth
    // here. The capture rows come last, and while hidden they take no space in the column.
    for (const Row* row : {&autostart, &useSoftwareOpenGL, &useExtendentLog, &checkUpdates,
                           &downloadUpdatesInBackground, &sendStatistic, &gdi, &aero, &directX})
        advancedColumn->addWidget(row->frame);

    // Each section frame follows its button directly, so a section opens right below the button
    // that selects it.
    auto* pageColumn = Tight(new QVBoxLayout(page));
    pageColumn->addWidget(basicSettingsButton);
    pageColumn->addWidget(basicSettingsFrame);
    pageColumn->addWidget(Util::createSpacer(page, QStringLiteral("settingsSpacer")));
    pageColumn->addWidget(advancedSettingsButton);
    pageColumn->addWidget(advancedSettingsFrame);
    // Stretch at the end takes the height left over when a section is hidden, so the buttons stay
    // at the top.
    pageColumn->addStretch();
    pageColumn->addStretch();

    // Must stay last, as it dereferences the labels and info buttons created above.
    Retranslate();
}

// Can be called again at any time after construction. It replaces texts and tooltips and leaves
// check states, the language list and the selected section alone.
void GeneralTabWidget::UI::Retranslate()
{
    basicSettingsButton->setText(Translate(QT_TRANSLATE_NOOP("GeneralSettingsTab", "Basic settings")));
    advancedSettingsButton->setText(Translate(QT_TRANSLATE_NOOP("GeneralSettingsTab", "Advanced settings")));
    languageLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("GeneralSettingsTab", "Interface language:")));
    checkUpdates.label->setOriginalText(
        Translate(QT_TRANSLATE_NOOP("GeneralSettingsTab", "Automaticaly check for updates")));
    downloadUpdatesInBackground.label->setOriginalText(
        Translate(QT_TRANSLATE_NOOP("GeneralSettingsTab", "Download updates in the background")));
    downloadUpdatesInBackground.info->setToolTip(Translate(
        QT_TRANSLATE_NOOP("GeneralSettingsTab", "We will notify you when the updates are ready to be installed.")));
    // This row's tooltip is not set here: it names the product, which the form does not know, so
    // GeneralTabWidget::Retranslate adds it after calling this method.
    sendStatistic.label->setOriginalText(
        Translate(QT_TRANSLATE_NOOP("GeneralSettingsTab", "I give consent to send anonymous usage stats to Korvel")));
    // The capture rows name "VideoTabWidget" in the macro and go through TranslateVideo; both must
    // change together if a text moves to another context.
    gdi.label->setOriginalText(
        TranslateVideo(QT_TRANSLATE_NOOP("VideoTabWidget", "Use an alternative method of capture (not recommended)")));
    gdi.info->setToolTip(TranslateVideo(QT_TRANSLATE_NOOP(
        "VideoTabWidget", "Try this option if you get an error message when you start or stop recording.")));
    aero.label->setOriginalText(TranslateVideo(QT_TRANSLATE_NOOP("VideoTabWidget", "Disable Aero during capture")));
    directX.label->setOriginalText(TranslateVideo(QT_TRANSLATE_NOOP("VideoTabWidget", "Use DirectX for capturing")));
    directX.info->setToolTip(
        TranslateVideo(QT_TRANSLATE_NOOP("VideoTabWidget", "Tooltip about using DirectX for capture")));
    disableCountDown.label->setOriginalText(Translate(QT_TRANSLATE_NOOP("GeneralSettingsTab", "Disable countdown")));
    hideCaptureControlPanel.label->setOriginalText(
        Translate(QT_TRANSLATE_NOOP("GeneralSettingsTab", "Hide control panel above capture area frame")));
    disableCaptureFrameBlinking.label->setOriginalText(
        Translate(QT_TRANSLATE_NOOP("GeneralSettingsTab", "Disable capture frame blinking")));
    allowSelectingWindowPanes.label->setOriginalText(
        Translate(QT_TRANSLATE_NOOP("GeneralSettingsTab", "Allow selecting window panes")));
    separateStreams.label->setOriginalText(
        Translate(QT_TRANSLATE_NOOP("GeneralSettingsTab", "Write streams into separate files")));
    soundNotification.label->setOriginalText(
        Translate(QT_TRANSLATE_NOOP("GeneralSettingsTab", "Use sound notifications")));
    soundNotification.info->setToolTip(
        Translate(QT_TRANSLATE_NOOP("GeneralSettingsTab", "Tooltip about sound notifications")));
    autostart.label->setOriginalText(
        Translate(QT_TRANSLATE_NOOP("GeneralSettingsTab", "Launch application at startup")));
    useSoftwareOpenGL.label->setOriginalText(
        Translate(QT_TRANSLATE_NOOP("GeneralSettingsTab", "Use software OpenGL implementation")));
    useSoftwareOpenGL.info->setToolTip(
        Translate(QT_TRANSLATE_NOOP("GeneralSettingsTab", "Tooltip about using software OpenGL realization")));
    useExtendentLog.label->setOriginalText(
        Translate(QT_TRANSLATE_NOOP("GeneralSettingsTab", "Save extended logs for troubleshooting")));
    // The translation is escaped before it goes into the anchor, so an ampersand or angle bracket
    // in it shows as text and cannot break the markup. The "#" target merely makes the text
    // clickable; the page looks up the real address on a click.
    privacyPolicyLink->setOriginalText(
        QStringLiteral("<a href=\"#\">%1</a>")
            .arg(Translate(QT_TRANSLATE_NOOP("GeneralSettingsTab", "Learn more")).toHtmlEscaped()));
}
}
