/*
 * Builds the widget tree of the output preset chooser under a KFrame supplied by the caller and
 * fills in its translated captions. The constructor makes the controls, groups them into
 * horizontal frames with Row, stacks those frames in one column and calls Retranslate last,
 * because that method dereferences the labels. Qt parent links own the widgets, so deleting the
 * supplied frame deletes them too.
 */
#include "MMPresetsWidgetUi.h"

#include "FormHelpers.h"

#include <MMWidgets/BitrateTuner.h>

#include <KorvelWidget/WidgetUtil.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace Korvel::Rv::UI
{
using Form::Named;
using Form::Tight;

namespace
{
// The context string is part of the lookup key, so translations must be filed under
// "MMPresetsWidget"; Qt returns the source text when it finds none.
QString Translate(const char* text)
{
    return QCoreApplication::translate("MMPresetsWidget", text);
}

// Reparents the widgets to a new frame and lays them out in list order. The trailing stretch takes
// the spare width and keeps them packed together; anything added to the layout later lands beyond
// it.
KFrame* Row(QWidget* parent, const char* name, std::initializer_list<QWidget*> widgets, bool stretch = true)
{
    auto* frame = Named(new KFrame(parent), name);
    auto* row = Tight(new QHBoxLayout(frame));
    for (QWidget* widget : widgets)
    {
        widget->setParent(frame);
        row->addWidget(widget);
    }
    if (stretch)
        row->addStretch();
    return frame;
}

QLabel* Icon(const char* name)
{
    auto* icon = Named(new QLabel, name);
    icon->hide();
    return icon;
}
}

MMPresetsWidgetUi::MMPresetsWidgetUi(KFrame* widget)
{
    centralFrame = Named(new KFrame(widget), "centralFrame");
    // Qt accepts one layout per widget, so the KFrame must arrive without one.
    Tight(new QVBoxLayout(widget))->addWidget(centralFrame);

    presetsLabel = Named(new QLabel, "presetsLabel");
    presetsComboBox = Named(new QComboBox, "presetsComboBox");
    presetsFrame = Row(centralFrame, "presetsFrame", {presetsLabel, presetsComboBox});

    qualityLabel = Named(new QLabel, "qualityLabel");
    smallerSizeLabel = Named(new QLabel, "smallerSizeLabel");
    qualitySlider = Named(new QSlider(Qt::Horizontal), "qualitySlider");
    qualitySlider->setRange(MultiMedia::BitrateTuner::HIGHEST_QUALITY, MultiMedia::BitrateTuner::SMALLEST_SIZE);
    // HIGHEST_QUALITY is the minimum of the range. Inverting puts it at the right end, beside
    // higherQualityLabel, and SMALLEST_SIZE at the left.
    qualitySlider->setInvertedAppearance(true);
    qualitySlider->setValue(MultiMedia::BitrateTuner::HIGHEST_QUALITY);
    higherQualityLabel = Named(new QLabel, "higherQualityLabel");
    qualityFrame = Row(centralFrame, "qualityFrame", {qualityLabel, smallerSizeLabel, qualitySlider, higherQualityLabel});

    velocopyLabel = Named(new QLabel, "velocopyLabel");
    velocopyCheckBox = Named(new QCheckBox, "velocopyCheckBox");
    accelerationFrame = Row(centralFrame, "accelerationFrame", {velocopyLabel, velocopyCheckBox});
    velocopyIcon = Icon("velocopyIcon");
    nvidiaAccelerationIcon = Icon("nvidiaAccelerationIcon");
    amfAccelerationIcon = Icon("amfAccelerationIcon");
    intelHWIcon = Icon("intelHWIcon");
    // These join after Row's stretch, so they sit at the far edge. The explicit hide keeps them
    // out of sight when the parent frame is shown, until show is called on one of them.
    for (QLabel* icon : {velocopyIcon, nvidiaAccelerationIcon, amfAccelerationIcon, intelHWIcon})
    {
        icon->setParent(accelerationFrame);
        icon->hide();
        accelerationFrame->layout()->addWidget(icon);
    }

    resolutionLabel = Named(new QLabel, "resolutionLabel");
    resolutionValueLabel = Named(new QLabel(QStringLiteral("1080x1024")), "resolutionValueLabel");
    resolutionFrame = Row(centralFrame, "resolutionFrame", {resolutionLabel, resolutionValueLabel});

    fileSizeLabel = Named(new QLabel, "fileSizeLabel");
    fileSizeValueLabel = Named(new QLabel(QStringLiteral("500 mb")), "fileSizeValueLabel");
    fileSizeFrame = Row(centralFrame, "fileSizeFrame", {fileSizeLabel, fileSizeValueLabel});

    auto* column = Tight(new QVBoxLayout(centralFrame));
    column->addWidget(presetsFrame);
    column->addWidget(qualityFrame);
    column->addWidget(accelerationFrame);
    column->addWidget(Korvel::Util::createSpacer(centralFrame, "separator"));
    column->addWidget(resolutionFrame);
    column->addWidget(fileSizeFrame);
    Retranslate();
}

void MMPresetsWidgetUi::Retranslate()
{
    presetsLabel->setText(Translate("Format:"));
    qualityLabel->setText(Translate("Quality"));
    smallerSizeLabel->setText(Translate("Smaller Size"));
    higherQualityLabel->setText(Translate("Higher Quality"));
    velocopyLabel->setText(Translate("Velocopy:"));
    resolutionLabel->setText(Translate("Resolution"));
    fileSizeLabel->setText(Translate("File size"));
}
}
