/*
 * Builds the controls of the Web camera page once, in the constructor, and keeps plain pointers to
 * them for the page's own code. The controls hang in the Qt parent tree below the page, which
 * deletes them, so this class frees nothing. One table of corners drives both the placing and the
 * labelling of the radio buttons. Captions are set by a separate pass that the constructor runs
 * last and that can be run again when the language changes.
 */
#include "SettingsDialog/Widgets/WebCamera/WebCameraTabWidgetForm.h"

#include "SettingsDialog/Widgets/PageFormHelpers.h"

#include "KorvelWidget/KFrame.h"
#include "KorvelWidget/KLabel.h"
#include "RvUiWidgets/PIPPositionWidget.h"
#include "RvUiWidgets/VideoPreviewWidget.h"
#include "RvUiWidgets/WebCameraPreviewStream.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace Korvel::Rv::UI
{
// The text stays in the source language: the table is filled during static initialisation, before
// a translator can be installed, and QT_TRANSLATE_NOOP only marks the string for extraction. Rows
// and columns count from 0, so PIPBottomRight with {1, 1} lands in the second row and second
// column.
const std::map<PIPPosition, PositionInfo> WEB_CAMERA_POSITIONS = {
    {PIPTopRight, {0, 1, QStringLiteral(QT_TRANSLATE_NOOP("WebCameraTabWidget", "Upper Right"))}},
    {PIPBottomRight, {1, 1, QStringLiteral(QT_TRANSLATE_NOOP("WebCameraTabWidget", "Lower Right"))}},
    {PIPBottomLeft, {1, 0, QStringLiteral(QT_TRANSLATE_NOOP("WebCameraTabWidget", "Lower Left"))}},
    {PIPTopLeft, {0, 0, QStringLiteral(QT_TRANSLATE_NOOP("WebCameraTabWidget", "Upper Left"))}},
};

namespace
{
using PageForm::Named;
using PageForm::Tight;

// The context must equal the one in the QT_TRANSLATE_NOOP marks; with another context the lookup
// finds nothing and returns the source text.
QString Translate(const char* text)
{
    return QCoreApplication::translate("WebCameraTabWidget", text);
}

QComboBox* ComboBoxWithStandardModel(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    // The model is a child of the box and so is deleted with it.
    box->setModel(new QStandardItemModel(box));
    return box;
}
}

// The pointers have no initial value, and later controls take earlier ones as parents. A control
// must therefore be created after its parent, for example webCameraPreviewFrame before
// webCameraPreview.
WebCameraTabWidget::UI::UI(WebCameraTabWidget* page)
{
    cameraSettingsFrame = Named(new MFrame(page), "cameraSettingsFrame");
    webCameraLabel = Named(new MLabel(cameraSettingsFrame), "webCameraLabel");
    webCameraBox = Named(ComboBoxWithStandardModel(cameraSettingsFrame), "webCameraBox");
    presetsLabel = Named(new MLabel(cameraSettingsFrame), "presetsLabel");
    presetsBox = Named(new QComboBox(cameraSettingsFrame), "presetsBox");
    frequencyLabel = Named(new MLabel(cameraSettingsFrame), "frequencyLabel");
    frequencyBox = Named(new QComboBox(cameraSettingsFrame), "frequencyBox");
    pipLabel = Named(new MLabel(cameraSettingsFrame), "pipLabel");
    pipSizeLabel = Named(new MLabel(cameraSettingsFrame), "pipSizeLabel");
    pipSlider = Named(new QSlider(Qt::Horizontal, cameraSettingsFrame), "pipSlider");
    pipSlider->setMinimumWidth(160);
    webCameraPreviewFrame = Named(new MFrame(cameraSettingsFrame), "webCameraPreviewFrame");
    webCameraPreview = Named(new VideoPreviewWidget(webCameraPreviewFrame), "webCameraPreview");
    webCameraForwader = Named(new WebCameraPreviewStream(webCameraPreview), "webCameraForwader");
    webCameraPreferences = Named(new QPushButton(webCameraPreviewFrame), "webCameraPreferences");
    pipPositionFrame = Named(new MFrame(page), "pipPositionFrame");
    positionLabel = Named(new MLabel(pipPositionFrame), "positionLabel");
    positionButtonsFrame = Named(new MFrame(pipPositionFrame), "positionButtonsFrame");
    pipPositionButtonsGroup = Named(new QButtonGroup(positionButtonsFrame), "pipPositionButtonsGroup");
    // Two rows by two columns, matching the cells 0 and 1 used in WEB_CAMERA_POSITIONS.
    positionPIPWidget = Named(new PIPPositionWidget(2, 2, pipPositionFrame), "positionPIPWidget");

    auto* buttonsLayout = Tight(new QGridLayout(positionButtonsFrame));
    for (const auto& [position, info] : WEB_CAMERA_POSITIONS)
    {
        auto* button = new QRadioButton(positionButtonsFrame);
        button->setObjectName(QStringLiteral("webCameraPositionButton_%1").arg(position));
        buttonsLayout->addWidget(button, info.row, info.column);
        // The group id is the PIPPosition value itself, so a toggled id converts straight back to
        // a corner and Retranslate can find the button by its corner.
        pipPositionButtonsGroup->addButton(button, position);
    }

    auto* previewLayout = Tight(new QVBoxLayout(webCameraPreviewFrame));
    previewLayout->addWidget(webCameraPreview);
    previewLayout->addWidget(webCameraPreferences);
    previewLayout->addStretch();

    const Qt::Alignment leftCentre = Qt::AlignLeft | Qt::AlignVCenter;
    auto* cameraLayout = Tight(new QGridLayout(cameraSettingsFrame));
    cameraLayout->addWidget(webCameraLabel, 0, 0, 1, 2, leftCentre);
    cameraLayout->addWidget(webCameraBox, 1, 0, 1, 2, leftCentre);
    cameraLayout->addWidget(presetsLabel, 2, 0, 1, 2, leftCentre);
    cameraLayout->addWidget(presetsBox, 3, 0, 1, 2, leftCentre);
    cameraLayout->addWidget(frequencyLabel, 4, 0, 1, 2, leftCentre);
    cameraLayout->addWidget(frequencyBox, 5, 0, 1, 2, leftCentre);
    cameraLayout->addWidget(pipLabel, 6, 0, Qt::AlignLeft | Qt::AlignBottom);
    cameraLayout->addWidget(pipSizeLabel, 6, 1, Qt::AlignRight | Qt::AlignBottom);
    cameraLayout->addWidget(pipSlider, 7, 0, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
    // The preview takes a third column beside rows 1 to 6, from the camera box down to the
    // picture-in-picture captions; the slider in row 7 lies below it.
    cameraLayout->addWidget(webCameraPreviewFrame, 1, 2, 6, 1, Qt::AlignRight | Qt::AlignTop);

    auto* positionLayout = Tight(new QGridLayout(pipPositionFrame));
    positionLayout->addWidget(positionLabel, 0, 0, 1, 3, Qt::AlignLeft | Qt::AlignBottom);
    positionLayout->addWidget(positionButtonsFrame, 1, 0);
    positionLayout->addWidget(positionPIPWidget, 1, 1);

    auto* pageLayout = Tight(new QVBoxLayout(page));
    pageLayout->addWidget(cameraSettingsFrame, 0, Qt::AlignLeft);
    pageLayout->addWidget(pipPositionFrame, 0, Qt::AlignLeft);
    // The stretch takes the spare height, so both frames keep to the top when the page grows.
    pageLayout->addStretch();

    // Must come after the labels and the button group are filled, because it writes through those
    // pointers.
    Retranslate();
}

// Starts from the source texts each time, so repeated calls don't build on an earlier translation.
// pipSizeLabel gets no text here.
void WebCameraTabWidget::UI::Retranslate()
{
    webCameraLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("WebCameraTabWidget", "Web camera:")));
    presetsLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("WebCameraTabWidget", "Capture presets:")));
    frequencyLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("WebCameraTabWidget", "Frequency:")));
    pipLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("WebCameraTabWidget", "PiP size:")));
    positionLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("WebCameraTabWidget", "Position:")));
    webCameraPreferences->setText(Translate(QT_TRANSLATE_NOOP("WebCameraTabWidget", "Preferences")));
    for (const auto& [position, info] : WEB_CAMERA_POSITIONS)
        if (QAbstractButton* button = pipPositionButtonsGroup->button(position))
            button->setText(Translate(info.text.toUtf8().constData()));
}

// Disabling pipPositionFrame also disables its children: the label, the corner buttons and the
// drawing. webCameraBox is left out, and cameraSettingsFrame with it as its parent, so a camera
// can still be chosen while the rest is disabled.
void WebCameraTabWidget::UI::EnableCameraWidgets(bool enable)
{
    // The list type is spelled out because the pointers have different classes and the element
    // type could not be deduced.
    for (QWidget* widget : std::initializer_list<QWidget*>{presetsLabel, presetsBox, frequencyLabel, frequencyBox,
                                                           pipLabel, pipSizeLabel, pipSlider, pipPositionFrame})
        widget->setEnabled(enable);
}
}
