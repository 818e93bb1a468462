/*
 * Runs a screenshot from the frozen screens to its output. Handling a preset activates the module
 * if needed, then either captures a fixed area at once or starts a selection by the user. Once an
 * area is accepted, keys and mouse go to the painting controller, and the panel's signals start a
 * road: clipboard, file, editor, sharing or plain closing. The output roads cut their still from
 * the selector's current area and finish with a request to the handler. The members activated,
 * selecting and roadsStarted tell these steps what is under way.
 */
#include "Module/ModuleImpl.h"

#include "Configurator/Configurator.h"
#include "Configurator/PaintingCursorStrategy.h"
#include "Outputs/FileInformation.h"
#include "Outputs/NotificationTexts.h"
#include "Snapshots/SnapshotableComposite.h"

#include "AreaSelector/AreaInfoItem.h"
#include "AreaSelector/FullscreenSelectingHandler.h"
#include "AreaSelector/ISelector.h"
#include "FS/IFileManager.h"
#include "Korvel/App/Application.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/DesktopNotification/Notification.h"
#include "Korvel/DesktopNotification/Presenter.h"
#include "Korvel/Rv/CapturePreset/IStorage.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/IModuleRunner.h"
#include "Korvel/Rv/Sharing/SharingManager.h"
#include "Korvel/Rv/UserSettings/UserValueTypes.h"
#include "Native/Privacy.h"
#include "UtilImage/NewImageFile.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/MainMenuBar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTimer>

#include <glog/logging.h>

namespace Korvel::Rv::Module::Screenshoting
{
using Service::ScreenPainting::ToolType;

namespace
{
const char SELECTION_NAME[] = "SCREENSHOT";
const char SHARE_SUBFOLDER[] = "Screenshots";
const int NOTIFICATION_TIMEOUT_MS = 10000;
const int NOTIFICATIONS_SHOWN = 1;

// Restores the preset being handled when Handle returns, also by an exception.
class CurrentPresetScope
{
public:
    // The old value is read in the initialiser list, before the body overwrites the variable that
    // m_current refers to. Nested calls therefore unwind in order: the inner scope brings back the
    // outer preset, the outer one null.
    CurrentPresetScope(const Preset*& current, const Preset* preset) : m_current(current), m_previous(current)
    {
        m_current = preset;
    }
    ~CurrentPresetScope() { m_current = m_previous; }
    // A copy would write its saved preset back a second time, at the wrong moment.
    CurrentPresetScope(const CurrentPresetScope&) = delete;
    CurrentPresetScope& operator=(const CurrentPresetScope&) = delete;

private:
    const Preset*& m_current;
    const Preset* m_previous;
};

// Called twice with different names, so plain messages and saved-file notices each have a
// presenter of their own.
std::shared_ptr<DesktopNotification::IPresenter> CreatePresenter(const char* name)
{
    return DesktopNotification::Presenter::Factory::GetInstance().CreateNativePresenterOrCustomWithParams(
        NOTIFICATION_TIMEOUT_MS, NOTIFICATIONS_SHOWN, QString::fromLatin1(name));
}

// Asked anew for each preset and not remembered, since the user can change the permission in the
// system settings.
bool IsScreenRecordingGranted()
{
    const auto screenRecording = Korvel::Util::PrivacyType(Native::kPrivacyScreenRecording);
    return Korvel::Util::IsPrivacyAccessGranted(screenRecording) == Native::kAccessGranted;
}

// A folder in the program's private temporary folder (mode 0700), made for shared stills.
QString ShareFolder()
{
    // Without an application object the root stays empty, and the empty result tells the caller
    // that there is nowhere to write.
    const App::Application* application = App::Application::Instance();
    const QString root = application ? application->GetApplicationTemporaryFilesDir() : QString();
    if (root.isEmpty())
        return {};
    const QString folder = QDir(root).filePath(QString::fromLatin1(SHARE_SUBFOLDER));
    // mkpath also succeeds when the folder is already there, so later shares reuse it.
    if (!QDir().mkpath(folder))
        return {};
    // A new folder gets its mode from the process's defaults; this narrows it to the owner, also
    // when the folder existed before.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}
}

// Records the preset before activating, because Activate starts the main preset when none is
// current; otherwise asking for one preset would start two captures. The result is true only if
// the module is active afterwards and ActivatePreset took the preset on.
bool Module::Impl::PresetHandler::Handle(const Preset& preset)
{
    const CurrentPresetScope scope(m_current, &preset);
    if (!m_impl->activated)
    {
        if (IModuleRunner* runner = m_impl->module->GetRunner())
            runner->Activate(m_impl->module);
        else
            m_impl->module->Activate();
    }
    // Read again because the activation above returns nothing that tells whether it took place.
    return m_impl->activated && m_impl->ActivatePreset(preset);
}

// Moves the selector between two states. A drawing tool freezes the area, ties the drawing to it
// and turns off the inputs that would resize it; DragArea reverses this. During a selection the
// size fields and the full-screen key are left alone, since StartSelection and OnSelectionEnded
// set them then.
void Module::Impl::PaintingHandler::OnToolActivated(ToolType tool)
{
    auto* areaInfo = m_impl->configurator->GetAreaInfoPanel();
    auto* fullscreen = m_impl->configurator->GetFullscreenSelectingHandler();
    if (tool != ToolType::DragArea)
    {
        m_impl->selector->SetFreeze(true, true);
        // The area is frozen while a tool draws: what is drawn is kept on the picture.
        m_impl->painting->SetDrawingArea(m_impl->GetSelectedRect());
        // While drawing, the canvas keeps the pointer over the whole screen, so a stroke's moves
        // reach the drawing tools. Changed after the click that chose the tool has ended: changing
        // it during that click loses the click's release and the tool choice with it.
        std::weak_ptr<Service::AreaSelector::ISelector> selector = m_impl->selector;
        std::weak_ptr<Service::ScreenPainting::IPaintingController> painting = m_impl->painting;
        QTimer::singleShot(0, [selector, painting] {
            const auto liveSelector = selector.lock();
            const auto livePainting = painting.lock();
            // Checked when the timer fires: by then the objects may be gone or the user back at
            // DragArea, and the canvas must not take the mouse.
            if (liveSelector && livePainting && livePainting->ActiveTool() != ToolType::DragArea)
                liveSelector->SetBlockMouseEvents(true);
        });
        // A typed size or the full-screen key would change the area under a drawing that was fixed
        // to it.
        areaInfo->SetSpinBoxesEditable(false);
        fullscreen->SetFullscreenHotkeyActivated(false);
        m_impl->selector->SetCursorStrategy(
            std::weak_ptr<Service::AreaSelector::ICursorStrategy>(m_impl->configurator->GetPaintingCursorStrategy()));
        return;
    }
    m_impl->selector->SetFreeze(false, true);
    // A block still waiting in the timer finds DragArea active and does nothing, so it cannot undo
    // this line.
    m_impl->selector->SetBlockMouseEvents(false);
    if (!m_impl->selecting)
    {
        areaInfo->SetSpinBoxesEditable(true);
        fullscreen->SetFullscreenHotkeyActivated(true);
    }
    // An empty pointer brings back the state the configurator set up, with no cursor strategy.
    m_impl->selector->SetCursorStrategy(std::weak_ptr<Service::AreaSelector::ICursorStrategy>());
}

// Goes through the controller instead of calling OnToolActivated, so the controller's active tool
// and the selector's state do not drift apart.
void Module::Impl::PaintingHandler::OnReset()
{
    m_impl->painting->ActivateTool(ToolType::DragArea);
}

// An argument wrapped in NotNull throws at its own initialiser when null, and the plain shared
// pointer is what gets stored. The selector, panel, taker, composite and painting controller are
// fetched from the configurator, so its member has to be declared ahead of theirs.
Module::Impl::Impl(Module* owner, const std::shared_ptr<IFileManager>& files,
                   const std::shared_ptr<ConvertationSettings>& conversion, const std::shared_ptr<PathsSettings>& paths,
                   const std::shared_ptr<Service::Sharing::SharingManager>& sharing,
                   const std::shared_ptr<Configurator>& configuratorOfModule,
                   const std::shared_ptr<IExternalStimulusHandler>& stimulus,
                   const std::shared_ptr<App::ISettingsManager>& settingsManager,
                   const std::shared_ptr<IUiSettings>& uiSettings, const std::shared_ptr<UI::MainMenuBar>& menuBar,
                   const std::shared_ptr<UI::CaptureTrayIcon>& tray,
                   const std::shared_ptr<App::ICustomizationManager>& customizationManager)
    : module(owner)
    , configurator(Korvel::NotNull<std::shared_ptr<Configurator>>(configuratorOfModule).get())
    , fileManager(Korvel::NotNull<std::shared_ptr<IFileManager>>(files).get())
    , convertationSettings(Korvel::NotNull<std::shared_ptr<ConvertationSettings>>(conversion).get())
    , pathsSettings(Korvel::NotNull<std::shared_ptr<PathsSettings>>(paths).get())
    , sharingManager(Korvel::NotNull<std::shared_ptr<Service::Sharing::SharingManager>>(sharing).get())
    , selector(Korvel::NotNull<std::shared_ptr<Service::AreaSelector::ISelector>>(configurator->GetAreaSelector()).get())
    , externalStimulus(Korvel::NotNull<std::shared_ptr<IExternalStimulusHandler>>(stimulus).get())
    , customization(Korvel::NotNull<std::shared_ptr<App::ICustomizationManager>>(customizationManager).get())
    , panelItem(configurator->GetScreenshotPanel())
    , screenshotTaker(configurator->GetScreenshotTaker())
    , takerWrapper(screenshotTaker, pathsSettings, convertationSettings, selector, panelItem)
    , snapshotComposite(configurator->GetSnapshotableComposite())
    , presetHandler(std::make_shared<PresetHandler>(this))
    , presetFactory(presetHandler, settingsManager, uiSettings)
    , screenshotNotifications(CreatePresenter("ScreenshotNotifications"))
    , saveToFolderNotifications(CreatePresenter("SaveToFolderNotifications"))
    , mainMenuBar(Korvel::NotNull<std::shared_ptr<UI::MainMenuBar>>(menuBar).get())
    , trayIcon(Korvel::NotNull<std::shared_ptr<UI::CaptureTrayIcon>>(tray).get())
    , painting(Korvel::NotNull<std::shared_ptr<Service::ScreenPainting::IPaintingController>>(
                   configurator->GetPaintingController())
                   .get())
    , paintingHandler(this)
{
    // With this as the context object, Qt drops the connections when the Impl is destroyed, even
    // if the configurator that owns the panel lives on.
    connect(panelItem, &ScreenshotPanelItem::CloseRequest, this, [this] { RequestClose(); });
    connect(panelItem, &ScreenshotPanelItem::SharingRequested, this,
            [this](Service::Sharing::Type type) { OnSharingRequested(type); });
    connect(panelItem, &ScreenshotPanelItem::ScreenshotEditingRequested, this, [this] { OnEditingRequested(); });
    connect(panelItem, &ScreenshotPanelItem::ScreenshotSavingRequested, this, [this] { OnSavingRequested(); });
    connect(panelItem, &ScreenshotPanelItem::ScreenshotSavingWithNotificationRequested, this,
            [this] { OnSavingWithNotificationRequested(); });
    connect(panelItem, &ScreenshotPanelItem::ScreenshotToClipboardRequested, this, [this] { CopyToClipboard(); });

    connect(configurator->GetAreaInfoPanel(), &Service::AreaSelector::AreaInfoItem::RequestAreaChange, this,
            [this](const QSize& size) {
                // The size fields are locked while a tool draws; this check also stops a request
                // that arrives all the same, so the drawing keeps its area.
                if (painting->ActiveTool() == ToolType::DragArea)
                    selector->RequestAreaSize(size);
            });
    connect(configurator->GetFullscreenSelectingHandler(), &Service::AreaSelector::FullscreenSelectingHandler::RequestArea,
            this, [this](const QRect& rect) { selector->RequestArea(rect); });

    // The controller receives the address of a member and is shared, so it may outlive this
    // object; the destructor takes the address back.
    painting->RegisterEventHandler(&paintingHandler);
}

Module::Impl::~Impl()
{
    painting->UnregisterEventHandler(&paintingHandler);
    if (sharingConnection)
        disconnect(sharingConnection);
}

// The screens are frozen before the menus change or a preset runs, so the picture shows what the
// user had in view. A repeated call does nothing.
void Module::Impl::Activate()
{
    if (activated)
        return;
    // Set before the main preset starts, so that handling it finds the module active and does not
    // activate it a second time.
    activated = true;
    snapshotComposite->TakeSnapshot();
    LOG(INFO) << "the screens are frozen for a screenshot";
    mainMenuBar->SetMenu({});
    trayIcon->ResetTrayMenu();
    externalStimulus->BlockActions();
    if (!presetHandler->Current())
    {
        const std::shared_ptr<Preset> main = presetFactory.CreateMainScreenshot();
        main->TryActivate();
    }
}

// On false the message and the close request have already been given, so the caller has only to
// stop.
bool Module::Impl::PrepareDrawing()
{
    // Made once an area is chosen to draw on, not while the screens freeze: the frozen picture
    // shows without waiting for the drawing's storage (its swap folder, its first step), and a
    // fixed area, taken at once, needs none. When it
    // cannot be made, the user is told and the module closes; the exception never reaches Qt's
    // event loop.
    try
    {
        painting->Reset(selector->GetScene());
        return true;
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": the drawing cannot be prepared: " << error.what();
        ShowError(NoStillText());
        Handler().CloseRequest();
        return false;
    }
}

// Takes back what activation and a selection set up, whatever stage the capture reached. The
// observers are unregistered even after a fixed area, for which they were never registered.
void Module::Impl::Deactivate()
{
    if (!activated)
        return;
    // Cleared first, so a second call made from within the steps below returns at once.
    activated = false;
    // A share still running when the module closes reports to nobody: its file goes now.
    DropSharing();
    mainMenuBar->SetMenu({});
    trayIcon->ResetTrayMenu();
    panelItem->hide();
    selector->SetBlockMouseEvents(false);
    selector->SetVisible(false);
    // Comes after hiding the selector, which shows this snapshot as its background.
    snapshotComposite->DeleteSnapshot();
    externalStimulus->OnModuleDeactivating();
    externalStimulus->UnblockActions();
    // This object observes through two interfaces. The casts pick the one meant, and must match
    // those used when registering.
    selector->UnregisterEventHandler(static_cast<Service::AreaSelector::ISelectorKeyObserver*>(this));
    selector->UnregisterEventHandler(static_cast<Service::AreaSelector::ISelectorMouseObserver*>(this));
    auto* fullscreen = configurator->GetFullscreenSelectingHandler();
    fullscreen->SetFullscreenHotkeyActivated(false);
    selector->UnregisterEventHandler(static_cast<Service::AreaSelector::ISelectorKeyObserver*>(fullscreen));
    // Null parts the controller from the scene that PrepareDrawing gave it.
    painting->Reset(nullptr);
    LOG(INFO) << "the screenshot module is closed";
}

// False means that the permission is missing or that the area has neither flag. True means only
// that the preset was taken on: a fixed area that yields no still gives true as well, after an
// error message. With both flags set, the fixed area wins.
bool Module::Impl::ActivatePreset(const Preset& preset)
{
    if (!IsScreenRecordingGranted())
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": screen recording is not permitted; the permission is asked for";
        Korvel::Util::RequestPrivacyAccess(Korvel::Util::PrivacyType(Native::kPrivacyScreenRecording));
        Handler().CloseRequest();
        return false;
    }

    const Preset::AfterCaptureAction afterCapture = preset.GetAfterCapturePreset();
    const Preset::SaveChosenRectAction saveRect = preset.GetSaveChoosenRectAction();
    const Preset::Area area = preset.GetArea();

    if (area.flags & Preset::FixedRect)
    {
        // Requested before the action runs, because the roads cut their still from the selector's
        // area and not from the preset's.
        selector->RequestArea(area.rect);
        // The action works on the panel, whose signals reach the slots below, and those raise
        // roadsStarted. With 4 before, a count of 5 afterwards means that a road was started, and
        // 4 means none. This relies on the slots running within the call. The activated flag is
        // tested too, as a module already closed by the action needs no second close request.
        const int roadsBefore = roadsStarted;
        if (afterCapture)
            afterCapture(*panelItem);
        if (saveRect)
            saveRect(area.rect);
        // A fast capture that started no road (an unknown after-capture choice) would leave the
        // screens frozen and the hotkeys blocked.
        if (roadsStarted == roadsBefore && activated)
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": the preset " << preset.GetId() << " took no still";
            ShowError(NoStillText());
            Handler().CloseRequest();
        }
        return true;
    }
    if (area.flags & Preset::UserSelection)
    {
        StartSelection(afterCapture, saveRect);
        return true;
    }
    return false;
}

// Prepares the selector for choosing an area: sizes locked, full-screen key on, panel hidden. The
// outcome comes through the callback into OnSelectionEnded.
void Module::Impl::StartSelection(const Preset::AfterCaptureAction& afterCapture,
                                  const Preset::SaveChosenRectAction& saveRect)
{
    // Set first, so that a switch to DragArea from here on does not unlock the size fields.
    selecting = true;
    externalStimulus->BlockSelectionActions();
    configurator->GetAreaInfoPanel()->SetSpinBoxesEditable(false);
    auto* fullscreen = configurator->GetFullscreenSelectingHandler();
    // Only the full-screen handler is given keys at this stage. This object registers once an area
    // is accepted, so nothing can be drawn before there is an area to draw on.
    selector->RegisterEventHandler(static_cast<Service::AreaSelector::ISelectorKeyObserver*>(fullscreen));
    fullscreen->SetFullscreenHotkeyActivated(true);
    fullscreen->CreateFullscreenTipIfPossible(selector->GetScene());
    panelItem->setVisible(false);
    // The callback holds copies of both actions, because the preset passed to Handle may be gone
    // when the user finishes.
    selector->StartSelectArea(
        [this, afterCapture, saveRect](bool accepted, const Service::AreaSelector::Area& area) {
            OnSelectionEnded(accepted, area.rect, afterCapture, saveRect);
        },
        QString::fromLatin1(SELECTION_NAME));
}

// A refused selection, or a drawing that cannot be prepared, ends in a close request and runs
// neither action.
void Module::Impl::OnSelectionEnded(bool accepted, const QRect& rect, const Preset::AfterCaptureAction& afterCapture,
                                    const Preset::SaveChosenRectAction& saveRect)
{
    selecting = false;
    if (!accepted)
    {
        // No message is shown here: a selection that was not accepted is not treated as an error.
        Handler().CloseRequest();
        return;
    }
    if (!PrepareDrawing())
        return;
    // The area is stored first, since the next action may run a whole road and ask for closing.
    if (saveRect)
        saveRect(rect);
    if (afterCapture)
        afterCapture(*panelItem);
    configurator->GetAreaInfoPanel()->SetSpinBoxesEditable(true);
    externalStimulus->UnblockSelectionActions();
    selector->RegisterEventHandler(static_cast<Service::AreaSelector::ISelectorKeyObserver*>(this));
    selector->RegisterEventHandler(static_cast<Service::AreaSelector::ISelectorMouseObserver*>(this));
    configurator->GetFullscreenSelectingHandler()->DeleteFullscreenTipIfPossible();
}

// Closing counts as a road too; otherwise a fixed-area preset that only closes would be reported
// as having taken no still.
void Module::Impl::RequestClose()
{
    ++roadsStarted;
    Handler().CloseRequest();
}

// The editor is given the path of a file already written. An empty path means that nothing was
// saved, and the message then names the folder that was tried.
void Module::Impl::OnEditingRequested()
{
    ++roadsStarted;
    const std::string path = takerWrapper.TakeScreenshotSilently();
    if (path.empty())
    {
        ShowError(NotSavedText(takerWrapper.GetFolder()));
        Handler().CloseRequest();
        return;
    }
    Handler().EditorRequest(Korvel::ioPath(path));
}

void Module::Impl::OnSavingRequested()
{
    ++roadsStarted;
    const std::string path = takerWrapper.TakeScreenshotSilently();
    if (path.empty())
    {
        ShowError(NotSavedText(takerWrapper.GetFolder()));
        Handler().CloseRequest();
        return;
    }
    // Closing is asked for before the file manager opens, because the selector stays on top and
    // would cover its window.
    Handler().CloseRequest();
    fileManager->ExploreFile(Korvel::ioPath(path));
}

// Differs from OnSavingRequested in how it reports: a notification takes the place of the file
// manager, and success and failure share one close request.
void Module::Impl::OnSavingWithNotificationRequested()
{
    ++roadsStarted;
    const std::string path = takerWrapper.TakeScreenshotSilently();
    if (path.empty())
        ShowError(NotSavedText(takerWrapper.GetFolder()));
    else
        ShowSavedNotification(QString::fromStdString(path));
    Handler().CloseRequest();
}

// Reached from the panel and from the copy key. Either way the user gets one notification, and
// then closing is asked for.
void Module::Impl::CopyToClipboard()
{
    ++roadsStarted;
    if (takerWrapper.CopyImageToClipboard())
        ShowClipboardNotification();
    else
        ShowError(NoStillText());
    Handler().CloseRequest();
}

// Shares by way of a temporary PNG file, which DropSharing deletes when the share finishes or the
// module closes. Unlike the other output roads, a successful start does not ask for closing here;
// OnFinishSharing does that later.
void Module::Impl::OnSharingRequested(Service::Sharing::Type type)
{
    ++roadsStarted;
    const QImage image = TakeScreenshot();
    const QString folder = ShareFolder();
    QString path;
    // A null image, a missing folder and a failed write all leave the path empty, so one branch
    // below deals with them.
    if (!image.isNull() && !folder.isEmpty())
    {
        try
        {
            path = ImageFiles::WriteImageAsNewFile(image, folder, takerWrapper.MakeBaseName(), ScreenshotFormat::PNG, -1);
            // The still may show private content, so the file is readable and writable by its
            // owner alone.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        }
        catch (const ImageFiles::NewImageFileError& error)
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << error.what();
        }
    }
    if (path.isEmpty())
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no still to share";
        ShowError(NoStillText());
        Handler().CloseRequest();
        return;
    }
    sharedFile = Korvel::ioPath(path.toUtf8().toStdString());
    // The frozen screens leave the display while the share runs, but the module stays active to
    // receive the result.
    panelItem->hide();
    selector->SetVisible(false);
    // Linked before the share starts, with sharedFile already set, so a share that finishes within
    // the call is still heard and its file removed.
    LinkSharingManager();
    sharingManager->ShareFile(sharedFile, type);
}

// Replaces an earlier link, so a second share does not have its result handled twice. The link is
// made only when this module shares, which keeps it from acting on a result before then.
void Module::Impl::LinkSharingManager()
{
    if (sharingConnection)
        disconnect(sharingConnection);
    sharingConnection = connect(sharingManager.get(), &Service::Sharing::SharingManager::SharingFinished, this,
                                [this](bool success, Service::Sharing::Type type) { OnFinishSharing(success, type); });
}

// The outcome is ignored: after success and failure alike the file is removed and closing is asked
// for.
void Module::Impl::OnFinishSharing(bool, Service::Sharing::Type)
{
    DropSharing();
    Handler().CloseRequest();
}

// Deactivate calls this after any capture, so it must cope with nothing to drop: an unset
// connection is skipped and an empty path removes nothing.
void Module::Impl::DropSharing()
{
    if (sharingConnection)
        disconnect(sharingConnection);
    // A default connection tests as false, so later checks do not disconnect the old one again.
    sharingConnection = QMetaObject::Connection();
    const QString path = QString::fromStdString(sharedFile.utf8string());
    if (!path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
    sharedFile = Korvel::ioPath();
}

// The taker already paints the drawing in, so the shared image matches what the user sees.
QImage Module::Impl::TakeScreenshot()
{
    return screenshotTaker->TakeScreenshot(GetSelectedRect());
}

// Asked of the selector each time and not stored, since the area can still change after the
// selection.
QRect Module::Impl::GetSelectedRect() const
{
    return selector->GetSelectedArea().rect;
}

// The copy key works even while a drawing tool is active and is kept from the painting controller.
// The modifier is tested as a bit, so Ctrl+Shift+C copies too; on macOS Qt by default reports the
// Command key as ControlModifier.
void Module::Impl::OnKeyPressed(QKeyEvent* event)
{
    if (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier))
    {
        // Taken here: the copy closes the module, so nothing else may handle the key after it.
        event->accept();
        CopyToClipboard();
        return;
    }
    painting->OnKeyPressed(event);
}

void Module::Impl::OnKeyReleased(QKeyEvent* event)
{
    painting->OnKeyReleased(event);
}

// Mouse events are passed on unfiltered; what they do is left to the controller and its active
// tool.
void Module::Impl::OnMousePressed(QGraphicsSceneMouseEvent* event)
{
    painting->OnMousePressed(event);
}

void Module::Impl::OnMouseReleased(QGraphicsSceneMouseEvent* event)
{
    painting->OnMouseReleased(event);
}

void Module::Impl::OnMouseMoved(QGraphicsSceneMouseEvent* event)
{
    painting->OnMouseMoved(event);
}

QString Module::Impl::Title() const
{
    return QString::fromStdString(customization->GetProductNameWithOrganization());
}

void Module::Impl::ShowError(const QString& text)
{
    screenshotNotifications->ShowNotification(
        std::make_shared<DesktopNotification::Notification::Information>(Title(), text));
}

void Module::Impl::ShowSavedNotification(const QString& path)
{
    // The text names the folder while the notification carries the whole path: for /a/b/shot.png
    // the user reads /a/b.
    saveToFolderNotifications->ShowNotification(std::make_shared<DesktopNotification::Notification::FileInformation>(
        Title(), SavedToFolderText(QFileInfo(path).absolutePath()), Korvel::ioPath(path.toUtf8().toStdString()),
        fileManager));
}

// Uses the same presenter as ShowError, which is set to show one notification.
void Module::Impl::ShowClipboardNotification()
{
    screenshotNotifications->ShowNotification(
        std::make_shared<DesktopNotification::Notification::Information>(Title(), SavedToClipboardText()));
}
}
