#pragma once

#include "Module/Module.h"
#include "Outputs/ScreenshotTakerWrapper.h"
#include "Panel/PanelItem.h"
#include "Presets/IPresetHandler.h"
#include "Presets/Preset.h"
#include "Presets/PresetFactory.h"

#include "AreaSelector/Observers.h"
#include "Korvel/Rv/Module/AbstractHandler.h"
#include "Korvel/Rv/Sharing/SharingType.h"
#include "Korvel/ioPath.h"
#include "ScreenPainting/IPaintingController.h"

#include <QImage>
#include <QMetaObject>
#include <QObject>
#include <QRect>

#include <memory>

namespace Korvel::DesktopNotification
{
class IPresenter;
}

namespace Korvel::Rv::Service::AreaSelector
{
class ISelector;
}

namespace Korvel::Rv::Module::Screenshoting
{
class Preset;
class SnapshotableComposite;


// Requests nobody answers: the module's handler until the runner gives it one.
class StubHandler : public Screenshoting::IHandler, public AbstractHandler
{
public:
    void CloseRequest() override {}
    void EditorRequest() override {}
    void EditorRequest(const Korvel::ioPath&) override {}
};

class Module::Impl : public QObject,
                     public Service::AreaSelector::ISelectorKeyObserver,
                     public Service::AreaSelector::ISelectorMouseObserver
{
    Q_OBJECT
public:
    class PresetHandler : public IPresetHandler
    {
    public:
        explicit PresetHandler(Impl* impl) : m_impl(impl) {}
        bool Handle(const Preset& preset) override;
        const Preset* Current() const { return m_current; }

    private:
        Impl* m_impl;
        const Preset* m_current = nullptr;
    };

    class PaintingHandler : public Service::ScreenPainting::IPaintingControllerObserver
    {
    public:
        explicit PaintingHandler(Impl* impl) : m_impl(impl) {}
        void OnToolActivated(Service::ScreenPainting::ToolType tool) override;
        void OnPresetChanged(Service::ScreenPainting::ToolType, int, const Service::ScreenPainting::ShapePreset&) override {}
        void OnUndoAvailabilityChanged(bool) override {}
        void OnRedoAvailabilityChanged(bool) override {}
        void OnReset() override;
        void OnShapeAdded(const QString&) override {}
        void OnShapeRemoved(const QString&) override {}

    private:
        Impl* m_impl;
    };

    Impl(Module* owner, const std::shared_ptr<IFileManager>& fileManager,
         const std::shared_ptr<ConvertationSettings>& convertationSettings,
         const std::shared_ptr<PathsSettings>& pathsSettings,
         const std::shared_ptr<Service::Sharing::SharingManager>& sharingManager,
         const std::shared_ptr<Configurator>& configurator,
         const std::shared_ptr<IExternalStimulusHandler>& externalStimulus,
         const std::shared_ptr<App::ISettingsManager>& settingsManager, const std::shared_ptr<IUiSettings>& uiSettings,
         const std::shared_ptr<UI::MainMenuBar>& mainMenuBar, const std::shared_ptr<UI::CaptureTrayIcon>& trayIcon,
         const std::shared_ptr<App::ICustomizationManager>& customization);
    ~Impl() override;

    void Activate();
    void Deactivate();
    bool ActivatePreset(const Preset& preset);
    void StartSelection(const Preset::AfterCaptureAction& afterCapture, const Preset::SaveChosenRectAction& saveRect);
    void OnSelectionEnded(bool accepted, const QRect& rect, const Preset::AfterCaptureAction& afterCapture,
                          const Preset::SaveChosenRectAction& saveRect);

    // The roads of the panel item's requests.
    void RequestClose();
    void OnEditingRequested();
    void OnSavingRequested();
    void OnSavingWithNotificationRequested();
    void CopyToClipboard();
    void OnSharingRequested(Service::Sharing::Type type);
    void OnFinishSharing(bool success, Service::Sharing::Type type);
    void LinkSharingManager();
    // Gives the painting controller the selector's scene and a fresh storage; false, with the
    // user told and the module closing, when the storage cannot be made.
    bool PrepareDrawing();
    // Forgets the running share and removes the file made for it.
    void DropSharing();

    QImage TakeScreenshot();
    QRect GetSelectedRect() const;

    void OnKeyPressed(QKeyEvent* event) override;
    void OnKeyReleased(QKeyEvent* event) override;
    void OnMousePressed(QGraphicsSceneMouseEvent* event) override;
    void OnMouseReleased(QGraphicsSceneMouseEvent* event) override;
    void OnMouseMoved(QGraphicsSceneMouseEvent* event) override;

    Screenshoting::IHandler& Handler() { return handler ? *handler : stubHandler; }

    // Shown when a road cannot give the user a still; the module then closes.
    QString Title() const;
    void ShowError(const QString& text);
    void ShowSavedNotification(const QString& path);
    void ShowClipboardNotification();

    Module* module;
    StubHandler stubHandler;
    std::shared_ptr<Configurator> configurator;
    std::shared_ptr<IFileManager> fileManager;
    std::shared_ptr<ConvertationSettings> convertationSettings;
    std::shared_ptr<PathsSettings> pathsSettings;
    std::shared_ptr<Service::Sharing::SharingManager> sharingManager;
    std::shared_ptr<Service::AreaSelector::ISelector> selector;
    std::shared_ptr<IExternalStimulusHandler> externalStimulus;
    std::shared_ptr<App::ICustomizationManager> customization;
    ScreenshotPanelItem* panelItem;
    std::shared_ptr<IScreenshotTaker> screenshotTaker;
    ScreenshotTakerWrapper takerWrapper;
    std::shared_ptr<SnapshotableComposite> snapshotComposite;
    std::shared_ptr<PresetHandler> presetHandler;
    PresetFactory presetFactory;
    std::shared_ptr<DesktopNotification::IPresenter> screenshotNotifications;
    std::shared_ptr<DesktopNotification::IPresenter> saveToFolderNotifications;
    std::shared_ptr<UI::MainMenuBar> mainMenuBar;
    std::shared_ptr<UI::CaptureTrayIcon> trayIcon;
    bool activated = false;
    bool selecting = false;
    Screenshoting::IHandler* handler = nullptr;
    Korvel::ioPath sharedFile;
    QMetaObject::Connection sharingConnection;
    std::shared_ptr<Service::ScreenPainting::IPaintingController> painting;
    PaintingHandler paintingHandler;
    // Counts the roads the panel item's requests have started: a fixed-area preset whose
    // after-capture action started none has left the user without a still.
    int roadsStarted = 0;
};
}
