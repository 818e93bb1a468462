/*
 * Builds the widgets of the Video page, arranges them and sets the fixed texts. The constructor
 * works in stages: widgets first, parents before children, then the layouts, the link and button
 * properties, and last the texts. The frames form one column of rows, and the conversion and
 * acceleration rows share one grid pattern. The audio list, the frame rates and the link texts are
 * left to the page, which fills them through the public members.
 */
#include "SettingsDialog/Widgets/Video/VideoTabWidgetForm.h"

#include "SettingsDialog/Widgets/PageFormHelpers.h"

#include "Korvel/Util/WidgetStyle.h"
#include "KorvelWidget/KLabel.h"
#include "KorvelWidget/WidgetUtil.h"
#include "RvUiWidgets/SliderWithTickLabels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Korvel::Rv::UI
{
using PageForm::Named;
using PageForm::Tight;

namespace
{
// Check box and label in row 0, the icon beside both rows, the link (or `linkCell`) under the
// label.
void LayOutAcceleratorRow(MFrame* frame, QCheckBox* box, MLabel* label, QLabel* icon, QWidget* linkCell)
{
    auto* grid = Tight(new QGridLayout(frame));
    grid->addWidget(box, 0, 0);
    grid->addWidget(label, 0, 1);
    // The icon starts in row 0, column 2 and spans two rows and one column, so it stands beside
    // both the label and the link.
    grid->addWidget(icon, 0, 2, 2, 1);
    grid->addWidget(linkCell, 1, 1);
    // The middle column takes the spare width, which keeps the box at one edge and the icon at the
    // other however wide the page gets.
    grid->setColumnStretch(1, 1);
    Util::bindWidgets(label, box);
}
}

VideoTabWidget::UI::UI(VideoTabWidget* page)
{
    // The pointers have no initial values, so a parent has to be created before the widgets that
    // name it: the group before its frames, and a frame before its contents.
    commonVideoGroup = Named(new MFrame(page), "commonVideoGroup");
    fpsFrame = Named(new MFrame(commonVideoGroup), "fpsFrame");
    fpsLabel = Named(new MLabel(fpsFrame), "fpsLabel");
    fpsBox = Named(new SliderWithTickLabels(fpsFrame), "fpsBox");
    downscaleHiDPIFrame = Named(new MFrame(commonVideoGroup), "downscaleHiDPIFrame");
    downscaleHiDPICheckBox = Named(new QCheckBox(downscaleHiDPIFrame), "downscaleHiDPICheckBox");
    downscaleHiDPILabel = Named(new MLabel(downscaleHiDPIFrame), "downscaleHiDPILabel");
    downscaleHiDPIInfoButton = Named(new QPushButton(downscaleHiDPIFrame), "downscaleHiDPIInfoButton");
    audioFrame = Named(new MFrame(commonVideoGroup), "audioFrame");
    audioLabel = Named(new MLabel(audioFrame), "audioLabel");
    audioBox = Named(new QComboBox(audioFrame), "audioBox");
    velocopyFrame = Named(new MFrame(commonVideoGroup), "velocopyFrame");
    velocopyCheckBox = Named(new QCheckBox(velocopyFrame), "velocopyCheckBox");
    velocopyLabel = Named(new MLabel(velocopyFrame), "velocopyLabel");
    velocopyIcon = Named(new QLabel(velocopyFrame), "velocopyIcon");
    velocopyLink = Named(new MLabel(velocopyFrame), "velocopyLink");
    intelHWFrame = Named(new MFrame(commonVideoGroup), "intelHWFrame");
    intelHWCheckBox = Named(new QCheckBox(intelHWFrame), "intelHWCheckBox");
    intelHWLabel = Named(new MLabel(intelHWFrame), "intelHWLabel");
    intelHWIcon = Named(new QLabel(intelHWFrame), "intelHWIcon");
    intelHWLink = Named(new MLabel(intelHWFrame), "intelHWLink");
    nvidiaAccelerationFrame = Named(new MFrame(commonVideoGroup), "nvidiaAccelerationFrame");
    nvidiaAccelerationCheckBox = Named(new QCheckBox(nvidiaAccelerationFrame), "nvidiaAccelerationCheckBox");
    nvidiaAccelerationLabel = Named(new MLabel(nvidiaAccelerationFrame), "nvidiaAccelerationLabel");
    nvidiaAccelerationIcon = Named(new QLabel(nvidiaAccelerationFrame), "nvidiaAccelerationIcon");
    // The two NVIDIA texts share one place in the row. The stack shows one at a time, so switching
    // between them doesn't add a line.
    nvidiaAccelerationStackedWidget =
        Named(new QStackedWidget(nvidiaAccelerationFrame), "nvidiaAccelerationStackedWidget");
    nvidiaAccelerationLink = Named(new MLabel(nvidiaAccelerationStackedWidget), "nvidiaAccelerationLink");
    nvidiaNVENCInfoLink = Named(new MLabel(nvidiaAccelerationStackedWidget), "nvidiaNVENCInfoLink");
    // The order of these two calls fixes the indices 0 and 1 that RestoreAcceleration selects;
    // swapping them would show the driver notice to users whose driver is current.
    nvidiaAccelerationStackedWidget->addWidget(nvidiaAccelerationLink);
    nvidiaAccelerationStackedWidget->addWidget(nvidiaNVENCInfoLink);
    amfAccelerationFrame = Named(new MFrame(commonVideoGroup), "amfAccelerationFrame");
    amfAccelerationCheckBox = Named(new QCheckBox(amfAccelerationFrame), "amfAccelerationCheckBox");
    amfAccelerationLabel = Named(new MLabel(amfAccelerationFrame), "amfAccelerationLabel");
    amfAccelerationIcon = Named(new QLabel(amfAccelerationFrame), "amfAccelerationIcon");
    amfAccelerationLink = Named(new MLabel(amfAccelerationFrame), "amfAccelerationLink");

    auto* pageColumn = Tight(new QVBoxLayout(page));
    pageColumn->addWidget(commonVideoGroup);
    // The stretch takes the height left over, so the group stays at the top instead of spreading
    // over a tall page.
    pageColumn->addStretch();

    auto* groupColumn = Tight(new QVBoxLayout(commonVideoGroup));
    // The order of this list is the order of the rows from top to bottom. A new row has to be
    // added here as well as created above, or it belongs to the group without a place in its
    // layout.
    for (QWidget* row : {static_cast<QWidget*>(fpsFrame), static_cast<QWidget*>(downscaleHiDPIFrame),
                         static_cast<QWidget*>(audioFrame), static_cast<QWidget*>(velocopyFrame),
                         static_cast<QWidget*>(intelHWFrame), static_cast<QWidget*>(nvidiaAccelerationFrame),
                         static_cast<QWidget*>(amfAccelerationFrame)})
        groupColumn->addWidget(row);

    auto* fpsColumn = Tight(new QVBoxLayout(fpsFrame));
    fpsColumn->addWidget(fpsLabel);
    fpsColumn->addWidget(fpsBox);

    auto* downscaleRow = Tight(new QHBoxLayout(downscaleHiDPIFrame));
    downscaleRow->addWidget(downscaleHiDPICheckBox);
    downscaleRow->addWidget(downscaleHiDPILabel);
    downscaleRow->addWidget(downscaleHiDPIInfoButton);
    // Takes the spare width, so the info button stays next to its label instead of moving to the
    // far edge.
    downscaleRow->addStretch();
    Util::bindWidgets(downscaleHiDPILabel, downscaleHiDPICheckBox);

    auto* audioColumn = Tight(new QVBoxLayout(audioFrame));
    audioColumn->addWidget(audioLabel);
    audioColumn->addWidget(audioBox);

    // The conversion switch isn't an accelerator but has the same parts, so it uses the same grid.
    LayOutAcceleratorRow(velocopyFrame, velocopyCheckBox, velocopyLabel, velocopyIcon, velocopyLink);
    LayOutAcceleratorRow(intelHWFrame, intelHWCheckBox, intelHWLabel, intelHWIcon, intelHWLink);
    // The stack takes the place of the link, so either NVIDIA text appears under the label.
    LayOutAcceleratorRow(nvidiaAccelerationFrame, nvidiaAccelerationCheckBox, nvidiaAccelerationLabel,
                         nvidiaAccelerationIcon, nvidiaAccelerationStackedWidget);
    LayOutAcceleratorRow(amfAccelerationFrame, amfAccelerationCheckBox, amfAccelerationLabel, amfAccelerationIcon,
                         amfAccelerationLink);

    // RetranslateLinks gives these labels HTML, so the format is fixed to rich text rather than
    // left to detection.
    for (MLabel* link : {velocopyLink, intelHWLink, nvidiaAccelerationLink, nvidiaNVENCInfoLink, amfAccelerationLink})
        link->setTextFormat(Qt::RichText);
    // A click on one of these three links opens its address through the desktop's handler, so the
    // page needs no code of its own for it.
    velocopyLink->setOpenExternalLinks(true);
    intelHWLink->setOpenExternalLinks(true);
    nvidiaAccelerationLink->setOpenExternalLinks(true);

    // The explanation is the button's tooltip. A click shows it as well, so a user needn't wait
    // with the pointer over the button.
    PageForm::ShowToolTipOnClick(downscaleHiDPIInfoButton);
    Util::ApplyWidgetStyle(downscaleHiDPIInfoButton, QStringLiteral("QuestionButton"), "SubStyle");
    // Comes last because it writes to labels and to the info button, which have to exist by then.
    Retranslate();
}

// Covers the texts that don't depend on state, and runs at construction and again on a language
// change. The page renews the audio list and the links itself, since those need a selection,
// addresses and a style.
void VideoTabWidget::UI::Retranslate()
{
    fpsLabel->setOriginalText(QCoreApplication::translate("VideoTabWidget", "Maximum capture frame rate"));
    downscaleHiDPILabel->setOriginalText(
        QCoreApplication::translate("VideoTabWidget", "Scale down Retina video recordings"));
    velocopyLabel->setOriginalText(QCoreApplication::translate("VideoTabWidget", "Enable Velocopy conversion"));
    // The registered sign is part of the text used for the lookup, so a translation has to be
    // entered with it to be found.
    intelHWLabel->setOriginalText(
        QCoreApplication::translate("VideoTabWidget", "Enable Intel\u00ae hardware acceleration"));
    nvidiaAccelerationLabel->setOriginalText(
        QCoreApplication::translate("VideoTabWidget", "Enable NVIDIA GPU acceleration"));
    amfAccelerationLabel->setOriginalText(
        QCoreApplication::translate("VideoTabWidget", "Enable AMD video codec acceleration"));
    audioLabel->setOriginalText(QCoreApplication::translate("VideoTabWidget", "Audio quality:"));
    // The two adjacent literals are joined into one string, and the translation is looked up under
    // the whole of it.
    downscaleHiDPIInfoButton->setToolTip(QCoreApplication::translate(
        "VideoTabWidget", "Enabling this option will reduce video file size, but may also result in text and "
                          "graphics appearing less crisp. Disable this option if video quality is a concern."));
}
}
