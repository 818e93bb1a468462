/*
 * Decides whether the camera may be on and which camera, frame size and rate are stored for it.
 * The web-camera settings are the shared state: a click on the panel, a call from outside or a
 * departing device changes them, and the methods read them back instead of keeping a flag of their
 * own. Switching on stores the wish first; Update then confirms it or takes it back. Departing
 * devices are heard only after SetConfiguringPanel has registered the observer with the device
 * monitor.
 */
#include "Observers/CameraObserver.h"

#include "Observers/AfterTheHandler.h"
#include "Observers/CameraModes.h"
#include "UI/ConfiguringPanel/ConfiguringPanelItem.h"

#include "Common/DeviceFilter.h"
#include "Common/DeviceMonitor.h"
#include "Common/PrivacyMonitor.h"
#include "Korvel/CaptuRE/IDeviceMonitorObserver.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/CaptureSettings/CaptureWebCameraSettings.h"
#include "Korvel/Util/AlertBox.h"
#include "Native/Privacy.h"
#include "ParentProvider/ParentProvider.h"

#include <QCoreApplication>
#include <QPointer>

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::Rv::Module::Capturing
{
using Korvel::CaptuRE::CaptureDevicePtr;
using Korvel::Util::AccessStatus;
using Korvel::Util::PrivacyType;

namespace
{
constexpr PrivacyType CAMERA = PrivacyType(Native::kPrivacyCamera);

// Despite the name of the function it calls, the result is a status and not a yes or no: callers
// compare it with kAccessGranted and kAccessNotDetermined. Testing it as a bool would mix these
// up.
int CameraStatus()
{
    return Korvel::Util::IsPrivacyAccessGranted(CAMERA);
}

// Guards the precondition of ChooseMode: a camera that passes here has at least one mode to choose
// from. The device must not be null.
bool IsUsable(const CaptureDevicePtr& device)
{
    if (!UsableModes(*device).empty())
        return true;
    LOG(WARNING) << "The camera \"" << device->GetName() << "\" (" << device->GetId()
                 << ") offers no video mode with a frame size and a frame rate; it is not used";
    return false;
}

// Blocks the panel's signals for a scope; the panel may be deleted meanwhile.
class PanelSignalsBlocked
{
public:
    // blockSignals returns the former state, which the destructor puts back, so a panel that was
    // already blocked stays blocked after the scope.
    explicit PanelSignalsBlocked(QObject* panel)
        : m_panel(panel)
        , m_wasBlocked(panel && panel->blockSignals(true))
    {
    }
    ~PanelSignalsBlocked()
    {
        if (m_panel)
            m_panel->blockSignals(m_wasBlocked);
    }
    PanelSignalsBlocked(const PanelSignalsBlocked&) = delete;
    PanelSignalsBlocked& operator=(const PanelSignalsBlocked&) = delete;

private:
    QPointer<QObject> m_panel;
    bool m_wasBlocked;
};
}

struct CameraObserver::Impl : Korvel::CaptuRE::IDeviceMonitorObserver
{
    Impl(const std::shared_ptr<Korvel::Rv::IDeviceMonitor>& deviceMonitor,
         const std::shared_ptr<Korvel::Rv::PrivacyMonitor>& privacyMonitor,
         const std::shared_ptr<Korvel::Rv::CaptureWebCameraSettings>& cameraSettings,
         const std::shared_ptr<Korvel::Rv::UI::ParentProvider>& parentProvider)
        : monitor(deviceMonitor)
        , settings(cameraSettings)
        , parents(parentProvider)
        , cameraRequest(privacyMonitor)
    {
    }

    // The panel and the settings can outlive this object, and the switch handler captures `this`;
    // without the disconnect a later click would call into a destroyed observer.
    ~Impl() override
    {
        monitor->UnregisterEventHandler(this);
        QObject::disconnect(switchConnection);
        QObject::disconnect(stateConnection);
    }

    void SetConfiguringPanel(UI::ConfiguringPanelItem* newPanel)
    {
        // The old connections go first, so a replaced panel neither switches the camera nor
        // follows its state any longer.
        QObject::disconnect(switchConnection);
        QObject::disconnect(stateConnection);
        panel = newPanel;
        if (panel)
        {
            switchConnection = QObject::connect(panel, &UI::ConfiguringPanelItem::WebcamEnabled, panel,
                                                [this](bool on) { OnCameraSwitched(on); }, Qt::DirectConnection);
            // Settings and panel are joined directly, so a state change made elsewhere reaches the
            // panel without passing through this observer.
            stateConnection = QObject::connect(settings.get().get(), &Korvel::Rv::CaptureWebCameraSettings::WebCameraStateChanged,
                                               panel, &UI::ConfiguringPanelItem::EnableCamera);
        }
        // Registration and Update also run for a null panel: the stored choice is still checked
        // and device departures are still followed.
        monitor->RegisterEventHandler(this);
        Update();
    }

    std::vector<CaptureDevicePtr> Cameras() const { return monitor->AvailableDevices(Korvel::CaptuRE::kDeviceKindVideo); }

    // The stored camera when it is connected, else the first one the web-camera filter accepts;
    // only cameras with a usable mode count.
    CaptureDevicePtr ChooseCamera(std::vector<CaptureDevicePtr> cameras) const
    {
        // The list is taken by value because unusable cameras are removed from it before the
        // stored id is looked up. A stored camera without a usable mode is therefore passed over
        // like one that is not connected.
        cameras.erase(std::remove_if(cameras.begin(), cameras.end(), [](const auto& camera) { return !IsUsable(camera); }),
                      cameras.end());
        const std::string stored = settings->GetWebCameraUid();
        for (const CaptureDevicePtr& camera : cameras)
            if (camera->GetId() == stored)
                return camera;
        // The filter applies to the fallback only; a stored camera was returned above without
        // asking it. With A and B connected and B stored, B wins; with B gone, A is taken if the
        // filter accepts it, else the result is null.
        const Korvel::Rv::WebCamDeviceFilter filter(nullptr);
        for (const CaptureDevicePtr& camera : cameras)
            if (filter.IsValid(camera))
                return camera;
        return nullptr;
    }

    void TurnOff()
    {
        settings->SetWebCameraEnabled(false);
        if (panel)
            panel->EnableCamera(false);
    }

    void Update()
    {
        // A camera that is switched off is left alone: no device is chosen, and neither the stored
        // values nor the panel are touched.
        if (!settings->IsWebCameraEnabled())
            return;
        const CaptureDevicePtr camera = ChooseCamera(Cameras());
        // A missing camera and a missing permission end the same way, with the switch off in both
        // settings and panel. Only the missing camera is logged.
        if (!camera || CameraStatus() != Native::kAccessGranted)
        {
            if (!camera)
                LOG(INFO) << __PRETTY_FUNCTION__ << ": no usable camera is connected; the camera is turned off";
            TurnOff();
            return;
        }
        Configure(camera);
        if (panel)
            panel->EnableCamera(true);
    }

    // The camera must have passed IsUsable, since ChooseMode cannot take an empty list. The result
    // replaces the stored wish: with 1280x720 stored and a camera offering 640x480 and 1920x1080,
    // index 1 is taken and 1920x1080 is stored from then on.
    void Configure(const CaptureDevicePtr& camera)
    {
        const CameraChoice choice = ChooseMode(UsableModes(*camera), settings->GetOutputFrameSize(), settings->GetFrameRate());
        settings->SetFrameRate(choice.frameRate);
        settings->SetOutputFrameSize(choice.size);
        settings->SetWebCameraUid(camera->GetId());
    }

    // Looks through the connected video devices by id alone, so a camera without a usable mode
    // still counts as present here, although ChooseCamera would not take it.
    bool IsCameraPresented(const std::string& uid) const
    {
        const auto cameras = Cameras();
        return std::any_of(cameras.begin(), cameras.end(), [&](const auto& camera) { return camera->GetId() == uid; });
    }

    // The switch has to be stored as on before Update, which returns at once when it is off.
    // Update stores it as off again if the camera or the permission is missing, so reading it back
    // gives the outcome.
    bool RequestWebCameraOn()
    {
        settings->SetWebCameraEnabled(true);
        Update();
        return settings->IsWebCameraEnabled();
    }

    void OnCameraSwitched(bool on)
    {
        // Update and TurnOff set the panel's switch while its own click is being handled; with its
        // signals blocked, that cannot come back here as another click.
        PanelSignalsBlocked blocked(panel);
        // Drops a request left from an earlier click, so that a late answer does not turn the
        // camera on after the user has switched it off.
        cameraRequest.Deactivate();
        bool enabled = on;
        if (on && !RequestWebCameraOn())
        {
            // The permission is looked at before the camera: when both are missing, the user is
            // asked for access and gets no alert about the camera.
            const int status = CameraStatus();
            if (status != Native::kAccessGranted)
            {
                const bool asked = Korvel::Util::RequestPrivacyAccess(CAMERA);
                // Only an undecided permission is waited for. The status was read before asking,
                // so an access already refused leaves the switch off with no handler pending.
                if (status == Native::kAccessNotDetermined && asked)
                    cameraRequest.Activate(
                        [this](AccessStatus decided) {
                            // Runs after the click has been dealt with and goes through the full
                            // check again, as the camera may have left while the user was
                            // deciding.
                            if (decided == Native::kAccessGranted)
                                RequestWebCameraOn();
                        },
                        CAMERA, [](AccessStatus decided) { return decided < Native::kAccessNotDetermined; });
            }
            else
            {
                // Shown once the panel's click has returned: inside the alert the module may be
                // left, and this observer and its panel go with it.
                RunAfterTheHandler(panel, lifetime, [this] {
                    Korvel::Util::AlertBox alert(Korvel::Util::AlertBox::Warning, QString(),
                                                 QCoreApplication::translate("Coordiantor", "No camera found."),
                                                 QMessageBox::Ok, parents->GetParent());
                    alert.Exec();
                });
            }
            enabled = false;
        }
        // For switching off, this is the line that stores the choice; after a failed switch-on it
        // keeps the stored state off until a permission answer arrives.
        settings->SetWebCameraEnabled(enabled);
    }

    void deviceArrived(const CaptureDevicePtr&) override {}

    void deviceLeft(const CaptureDevicePtr& device) override
    {
        if (!device || device->GetId() != settings->GetWebCameraUid())
            return;
        // The departing device is removed by id because the monitor may still list it while
        // reporting that it leaves.
        std::vector<CaptureDevicePtr> remaining = Cameras();
        remaining.erase(std::remove_if(remaining.begin(), remaining.end(),
                                       [&](const auto& camera) { return camera->GetId() == device->GetId(); }),
                        remaining.end());
        remaining.erase(std::remove_if(remaining.begin(), remaining.end(), [](const auto& camera) { return !IsUsable(camera); }),
                        remaining.end());
        if (remaining.empty())
        {
            LOG(INFO) << __PRETTY_FUNCTION__ << ": the camera left and no usable one is connected; the camera is turned off";
            TurnOff();
            return;
        }
        Configure(remaining.front());
    }

    // Lets a call run later (an alert after the panel's click) see whether the observer still exists.
    const std::shared_ptr<const bool> lifetime = std::make_shared<const bool>(true);
    // These wrappers reject empty pointers on construction, which is why the methods use them
    // unchecked.
    Korvel::NotNull<std::shared_ptr<Korvel::Rv::IDeviceMonitor>> monitor;
    Korvel::NotNull<std::shared_ptr<Korvel::Rv::CaptureWebCameraSettings>> settings;
    Korvel::NotNull<std::shared_ptr<Korvel::Rv::UI::ParentProvider>> parents;
    // Becomes null by itself when the panel is deleted, hence the checks before each use.
    QPointer<UI::ConfiguringPanelItem> panel;
    Korvel::Rv::OneTimePrivacyEventHandler cameraRequest;
    QMetaObject::Connection switchConnection;
    QMetaObject::Connection stateConnection;
};

CameraObserver::CameraObserver(const std::shared_ptr<Korvel::Rv::IDeviceMonitor>& deviceMonitor,
                               const std::shared_ptr<Korvel::Rv::PrivacyMonitor>& privacyMonitor,
                               const std::shared_ptr<Korvel::Rv::CaptureWebCameraSettings>& cameraSettings,
                               const std::shared_ptr<Korvel::Rv::UI::ParentProvider>& parentProvider)
    : m_impl(std::make_unique<Impl>(deviceMonitor, privacyMonitor, cameraSettings, parentProvider))
{
}

CameraObserver::~CameraObserver() = default;

void CameraObserver::SetConfiguringPanel(UI::ConfiguringPanelItem* panel)
{
    m_impl->SetConfiguringPanel(panel);
}

void CameraObserver::Update()
{
    m_impl->Update();
}

bool CameraObserver::IsCameraPresented(const std::string& uid) const
{
    return m_impl->IsCameraPresented(uid);
}

bool CameraObserver::IsSelectedCameraPresented() const
{
    return m_impl->IsCameraPresented(m_impl->settings->GetWebCameraUid());
}

bool CameraObserver::RequestWebCameraOn()
{
    return m_impl->RequestWebCameraOn();
}
}
