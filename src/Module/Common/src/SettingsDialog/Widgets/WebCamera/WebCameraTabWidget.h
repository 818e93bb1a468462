#pragma once

#include "Korvel/CaptuRE/IDeviceMonitorObserver.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/CaptureSettings/CaptureValueTypes.h"
#include "Korvel/Rv/UI/ISettingsTab.h"

#include "KorvelWidget/KFrame.h"

#include <QSize>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace Korvel::App
{
class ILookAndFeelManager;
}

namespace Korvel::Rv
{
class CaptureWebCameraSettings;
class IDeviceMonitor;
class ISettingsWatcher;
class OneTimePrivacyEventHandler;
class PrivacyMonitor;
class WebCamDeviceFilter;
}

namespace Korvel::Rv::UI
{
// The first camera of `devices` whose uid is `uid`, or null.
boost::intrusive_ptr<CaptuRE::ICaptureDevice> FindWebCameraDevice(
    const QString& uid, const std::vector<boost::intrusive_ptr<CaptuRE::ICaptureDevice>>& devices);

// The Web camera page: the camera recorded as picture-in-picture (or none), its capture preset
// and frequency, the picture-in-picture size and corner, and a live preview of the camera while
// the page shows. The camera list follows cameras plugged in and out; choosing a camera without
// the camera permission asks for it and picks the camera up again once it is granted. Every
// edit goes to the settings watcher.
class WebCameraTabWidget : public MFrame, public ISettingsTab, public CaptuRE::IDeviceMonitorObserver
{
    Q_OBJECT
    Q_PROPERTY(QString defaultPreviewImageTemplate READ GetDefaultPreviewImageTemplate WRITE
                   SetDefaultPreviewImageTemplate NOTIFY DefaultPreviewImageTemplateChanged)
public:
    // The item role of a preset's size in "presetsBox".
    static constexpr int PRESET_SIZE_ROLE = Qt::UserRole + 1;

    WebCameraTabWidget(const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeelManager, QWidget* parent);
    ~WebCameraTabWidget() override;

    QString GetDefaultPreviewImageTemplate() const;
    void SetDefaultPreviewImageTemplate(const QString& pathTemplate);

    void SetCameraSettings(const NotNull<std::shared_ptr<CaptureWebCameraSettings>>& settings);
    void SetDeviceMonitor(const NotNull<std::shared_ptr<IDeviceMonitor>>& monitor);
    void SetPrivacyMonitor(const NotNull<std::shared_ptr<PrivacyMonitor>>& monitor);
    void SetSettingsWatcher(const std::shared_ptr<ISettingsWatcher>& watcher);

    bool ValidateSettings() override;
    void RestoreSettings() override;

    void deviceArrived(const boost::intrusive_ptr<CaptuRE::ICaptureDevice>& device) override;
    void deviceLeft(const boost::intrusive_ptr<CaptuRE::ICaptureDevice>& device) override;

    void FillVideoCameraComboBox();
    void OnWebCameraChanged(int index);
    void OnWebCameraPresetChanged(int index);
    void OnWebCameraFpsChanged();
    void UpdateWebCameraPreview();
    void UpdateDefaultPreviewImage();
    void RequestWebCameraChange(const std::string& uid, const QSize& size, const double& frameRate);

    class UI;

Q_SIGNALS:
    void DefaultPreviewImageTemplateChanged(const QString& pathTemplate);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ConnectControls();
    void EnterNoneState();
    void OnOpenError();
    void OnCornerToggled(int id, bool checked);
    void RelabelNoCamera();
    void WaitForCameraPermission(int index);
    int RowOfUid(const QString& uid) const;
    QString CurrentUid() const;
    std::vector<boost::intrusive_ptr<CaptuRE::ICaptureDevice>> Cameras() const;
    template <class Report>
    void Tell(Report report);

    QString m_defaultPreviewImageTemplate;
    std::unique_ptr<UI> m_ui;
    std::shared_ptr<CaptureWebCameraSettings> m_cameraSettings;
    std::shared_ptr<IDeviceMonitor> m_deviceMonitor;
    std::shared_ptr<ISettingsWatcher> m_watcher;
    std::unique_ptr<WebCamDeviceFilter> m_filter;
    std::shared_ptr<PrivacyMonitor> m_privacyMonitor;
    std::unique_ptr<OneTimePrivacyEventHandler> m_permissionWaiter;
    std::shared_ptr<App::ILookAndFeelManager> m_lookAndFeel;
};
}
