/*
 * Gives the page's code direct access to the controls of its form. The page creates one form in
 * its constructor, connects to the public widgets and reads and sets them itself. The form holds
 * no settings and knows no watcher.
 */
#pragma once

#include "SettingsDialog/Widgets/Video/VideoTabWidget.h"

class MLabel;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace Korvel::Rv
{
class SliderWithTickLabels;
}

namespace Korvel::Rv::UI
{
// The controls of the Video page, laid out; texts in the context "VideoTabWidget".
class VideoTabWidget::UI
{
public:
    explicit UI(VideoTabWidget* page);
    // Renews the labels and the tooltip; it leaves selections and check marks alone.
    void Retranslate();

    // This and the pointers below are set in the constructor and owned by Qt through their
    // parents, so the form must not delete them.
    MFrame* commonVideoGroup;
    MFrame* fpsFrame;
    MLabel* fpsLabel;
    SliderWithTickLabels* fpsBox;
    MFrame* downscaleHiDPIFrame;
    QCheckBox* downscaleHiDPICheckBox;
    MLabel* downscaleHiDPILabel;
    QPushButton* downscaleHiDPIInfoButton;
    MFrame* audioFrame;
    MLabel* audioLabel;
    QComboBox* audioBox;
    MFrame* velocopyFrame;
    QCheckBox* velocopyCheckBox;
    MLabel* velocopyLabel;
    QLabel* velocopyIcon;
    MLabel* velocopyLink;
    MFrame* intelHWFrame;
    QCheckBox* intelHWCheckBox;
    MLabel* intelHWLabel;
    QLabel* intelHWIcon;
    MLabel* intelHWLink;
    MFrame* nvidiaAccelerationFrame;
    QCheckBox* nvidiaAccelerationCheckBox;
    MLabel* nvidiaAccelerationLabel;
    QLabel* nvidiaAccelerationIcon;
    // Holds nvidiaAccelerationLink at index 0 and nvidiaNVENCInfoLink at index 1.
    QStackedWidget* nvidiaAccelerationStackedWidget;
    MLabel* nvidiaAccelerationLink;
    MLabel* nvidiaNVENCInfoLink;
    MFrame* amfAccelerationFrame;
    QCheckBox* amfAccelerationCheckBox;
    MLabel* amfAccelerationLabel;
    QLabel* amfAccelerationIcon;
    MLabel* amfAccelerationLink;
};
}
