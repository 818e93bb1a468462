/*
 * Declares a Qt panel that takes its state through setters and reports what the user does through
 * signals. ConfiguringPanelItem creates it without a parent, embeds it in a graphics proxy, passes
 * the setters on to it and relays its signals. Microphones are handed over as whole device
 * records, but are removed and selected by their uid string.
 */
#pragma once

#include "Capture/AudioDeviceInfoEx.h"
#include "KorvelWidget/KFrame.h"

#include <QString>
#include <QVector>

#include <memory>
#include <string>

class QToolButton;

namespace Korvel::Rv
{
class ButtonWithPopUpList;
}

namespace Korvel::Rv::Module::Capturing::UI
{
class AudioViewController;

// The horizontal configuring panel: web camera, microphone with its device list, system sound,
// start and close.
class ConfiguringHPanel : public KFrame
{
    Q_OBJECT
public:
    explicit ConfiguringHPanel(QWidget* parent);
    // Must be defined where AudioViewController is a complete type, because destroying m_audio
    // deletes it; with only the forward declaration above, a destructor defaulted here would not
    // compile.
    ~ConfiguringHPanel() override;

    void EnableCamera(bool on);
    void EnableSystemAudio(bool on);
    void EnableMicAudio(bool enable, bool silent);
    void SetNeedToInstallDorozUrazode(bool need);
    void SetMicrophones(const QVector<Korvel::Rv::AudioDeviceInfoEx>& devices);
    void AddMicrophone(const Korvel::Rv::AudioDeviceInfoEx& device);
    void RemoveMicrophone(const std::string& uid);
    void SelectMicrophone(const std::string& uid);
    Korvel::Rv::AudioDeviceInfoEx GetSelectedMicrophone() const;
    void UpdateTextGlobalHotkeyStartStopCapture(const QString& text);

signals:
    void SystemAudioEnabled(bool enabled);
    void MicEnabled(bool enabled);
    void MicSelected(const Korvel::Rv::AudioDeviceInfoEx& device);
    void WebcamEnabled(bool enabled);
    void StartCaptureButtonClicked();
    void CloseRequest();
    void PanelWasShown();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();

    QToolButton* m_webcamButton;
    QToolButton* m_micButton;
    Korvel::Rv::ButtonWithPopUpList* m_micListButton;
    QToolButton* m_systemAudioButton;
    QToolButton* m_startCaptureButton;
    QToolButton* m_closeButton;
    // The one member with owning semantics in its type; the buttons above are plain pointers that
    // this class does not release through a smart pointer.
    std::unique_ptr<AudioViewController> m_audio;
    QString m_hotkeyText;
};
}
