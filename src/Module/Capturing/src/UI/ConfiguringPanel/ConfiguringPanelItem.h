#pragma once

#include "UI/IIndirectParent.h"

#include "AreaSelector/Strategies.h"

#include "Capture/AudioDeviceInfoEx.h"
#include "Korvel/Rv/CaptureSettings/CaptureValueTypes.h"

#include <QGraphicsItemGroup>
#include <QObject>
#include <QVector>

#include <memory>
#include <string>

namespace Korvel::Rv
{
class GraphicsProxyWidget;
}

namespace Korvel::Rv::Module::Capturing::UI
{
class ConfiguringHPanel;
class ConfiguringVPanel;

// The two configuring panels on the area selector's scene, as one group: forwards the setters
// and signals of both panels, keeps the panel under the mouse on top, and places the panels
// around the selected area. GUI thread.
class ConfiguringPanelItem : public QObject,
                             public QGraphicsItemGroup,
                             public Korvel::Rv::IIndirectParent,
                             public Korvel::Rv::Service::AreaSelector::IPositioningStrategy
{
    Q_OBJECT
    Q_INTERFACES(Korvel::Rv::Service::AreaSelector::IPositioningStrategy)
public:
    explicit ConfiguringPanelItem(QGraphicsItem* parent);
    ~ConfiguringPanelItem() override;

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
    void EnableHighlightClicks(bool on);
    void EnableHighlightCursor(bool on);
    void EnableHighlightHotkeys(Korvel::Rv::TypeRecordKeystrokes type);

    QWidget* GetIndirectParent() override;
    QRectF boundingRect() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The selector's placement: the two panels meet at a corner of the area, outside it where
    // the screens leave room.
    void UpdatePositions(const Context& context) override;

    ConfiguringHPanel* GetHorizontalPanel() const;
    ConfiguringVPanel* GetVerticalPanel() const;
    Korvel::Rv::GraphicsProxyWidget* GetHorizontalProxy() const;
    Korvel::Rv::GraphicsProxyWidget* GetVerticalProxy() const;

signals:
    void SystemAudioEnabled(bool enabled);
    void MicEnabled(bool enabled);
    void MicSelected(const Korvel::Rv::AudioDeviceInfoEx& device);
    void WebcamEnabled(bool enabled);
    void StartCaptureButtonClicked();
    void CloseRequest();
    void PanelWasShown();
    void HighlightClicksClicked(bool checked);
    void HighlightCursorClicked(bool checked);
    void HighlightHotkeysRequested(Korvel::Rv::TypeRecordKeystrokes type);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
