#pragma once

#include "SettingsDialog/Widgets/General/GeneralTabWidget.h"

class MLabel;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace Korvel::Rv::UI
{
// The controls of the General page, laid out; texts in the context "GeneralSettingsTab" (the
// capture-method rows in "VideoTabWidget").
class GeneralTabWidget::UI
{
public:
    // A check box with its label (bound to it) and, on some rows, an info button, in a frame.
    struct Row
    {
        MFrame* frame = nullptr;
        QCheckBox* box = nullptr;
        MLabel* label = nullptr;
        QPushButton* info = nullptr;
    };

    explicit UI(GeneralTabWidget* page);
    void Retranslate();

    QPushButton* basicSettingsButton;
    QPushButton* advancedSettingsButton;
    QLabel* basicSettingsButtonIcon;
    QLabel* advancedSettingsButtonIcon;
    MFrame* basicSettingsFrame;
    MFrame* advancedSettingsFrame;
    MFrame* languageFrame;
    MLabel* languageLabel;
    QComboBox* languageList;
    Row checkUpdates;
    Row downloadUpdatesInBackground;
    Row sendStatistic;
    MLabel* privacyPolicyLink;
    Row gdi;
    Row aero;
    Row directX;
    Row disableCountDown;
    Row hideCaptureControlPanel;
    Row disableCaptureFrameBlinking;
    Row allowSelectingWindowPanes;
    Row separateStreams;
    Row soundNotification;
    Row autostart;
    Row useSoftwareOpenGL;
    Row useExtendentLog;
};
}
