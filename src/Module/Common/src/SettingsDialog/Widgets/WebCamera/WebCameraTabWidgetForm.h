#pragma once

#include "SettingsDialog/Widgets/WebCamera/WebCameraTabWidget.h"

#include <QString>

#include <map>

class MFrame;
class MLabel;
class QButtonGroup;
class QComboBox;
class QPushButton;
class QSlider;

namespace Korvel::Rv
{
class WebCameraPreviewStream;
namespace UI
{
class PIPPositionWidget;
class VideoPreviewWidget;
}
}

namespace Korvel::Rv::UI
{
// Where each picture-in-picture corner sits in the grid of its button and of the drawing.
struct PositionInfo
{
    int row;
    int column;
    QString text; // source text, context "WebCameraTabWidget"
};

extern const std::map<PIPPosition, PositionInfo> WEB_CAMERA_POSITIONS;

// The controls of the Web camera page and their layout; texts in the context "WebCameraTabWidget".
class WebCameraTabWidget::UI
{
public:
    explicit UI(WebCameraTabWidget* page);

    void Retranslate();
    // The camera controls: presets, frequency, picture-in-picture size and corner.
    void EnableCameraWidgets(bool enable);

    MFrame* cameraSettingsFrame;
    MLabel* webCameraLabel;
    QComboBox* webCameraBox;
    MLabel* presetsLabel;
    QComboBox* presetsBox;
    MLabel* frequencyLabel;
    QComboBox* frequencyBox;
    MLabel* pipLabel;
    MLabel* pipSizeLabel;
    QSlider* pipSlider;
    MFrame* webCameraPreviewFrame;
    VideoPreviewWidget* webCameraPreview;
    WebCameraPreviewStream* webCameraForwader;
    QPushButton* webCameraPreferences;
    MFrame* pipPositionFrame;
    MLabel* positionLabel;
    MFrame* positionButtonsFrame;
    QButtonGroup* pipPositionButtonsGroup;
    PIPPositionWidget* positionPIPWidget;
};
}
