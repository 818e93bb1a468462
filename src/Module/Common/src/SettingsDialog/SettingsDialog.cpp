#include "Korvel/Rv/UI/SettingsDialog.h"

#include "SettingsDialog/SettingsDialogForm.h"
#include "SettingsDialog/Widgets/Effects/EffectsTabWidget.h"
#include "SettingsDialog/Widgets/WebCamera/WebCameraTabWidget.h"
#include "SettingsDialog/Widgets/Files/FilesTabWidget.h"
#include "SettingsDialog/Widgets/General/GeneralTabWidget.h"
#include "SettingsDialog/Widgets/Shortcuts/ShortcutsTabWidget.h"
#include "SettingsDialog/Widgets/Social/SocialTabWidget.h"
#include "SettingsDialog/Widgets/Timer/TimerOptionsTabWidget.h"
#include "SettingsDialog/Widgets/Video/VideoTabWidget.h"

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/App/ILinksManager.h"
#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"
#include "Korvel/Rv/UI/ISettingsTab.h"
#include "Korvel/Rv/UserSettings/IUserSettingsController.h"
#include "RvUiWidgets/CustomTabWidget.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QEvent>

#include <glog/logging.h>

#include <exception>

namespace Korvel::Rv::UI
{
namespace
{
// Dialog window, fixed size, title, stays on top, customised frame with a close button only.
constexpr Qt::WindowFlags DIALOG_FLAGS = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                         Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                         Qt::WindowCloseButtonHint;
}

SettingsDialog::SettingsDialog(const std::shared_ptr<GlobalHotkeyManager>& hotkeyManager,
                               const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard,
                               const std::shared_ptr<IUserSettingsController>& userSettings,
                               const std::shared_ptr<ICaptureSettingsController>& captureSettings,
                               const std::shared_ptr<App::ICustomizationManager>& customization,
                               const std::shared_ptr<App::ISettingsManager>& settingsManager,
                               const std::shared_ptr<App::ILinksManager>& linksManager,
                               const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                               const std::shared_ptr<ICaptureLimitHelper>& captureLimitHelper,
                               const std::shared_ptr<IDeviceMonitor>& deviceMonitor,
                               const std::shared_ptr<PrivacyMonitor>& privacyMonitor,
                               const std::shared_ptr<SchedulerSettings>& schedulerSettings,
                               const std::shared_ptr<ISettingsWatcher>& settingsWatcher,
                               const std::shared_ptr<SocialSettings>& socialSettings, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<UI>(lookAndFeel, captureLimitHelper, settingsManager, this))
    , m_customization(customization)
    , m_hotkeyGuard(hotkeyGuard)
    , m_settingsWatcher(settingsWatcher)
{
    setObjectName(QStringLiteral("SettingsDialog"));
    // The pages receive their settings objects and the watcher, in the order General, Files,
    // Video, Shortcuts, Web camera, Effects, Timer options, Sharing.
    if (auto* general = dynamic_cast<GeneralTabWidget*>(m_ui->Page(General)))
    {
        general->SetProductSettings(userSettings->GetProductSettings());
        general->SetVideoSettings(captureSettings->GetVideoSettings());
        general->SetLookAndFeelManager(lookAndFeel);
        general->SetCustomizationManager(customization);
        general->SetLinksManager(linksManager);
        general->SetUISettings(userSettings->GetUiSettings());
        general->SetCaptureGeneralSettings(captureSettings->GetGeneralSettings());
        general->SetPrivacyMonitor(privacyMonitor);
        general->SetSettingsWatcher(settingsWatcher);
    }
    if (auto* files = dynamic_cast<FilesTabWidget*>(m_ui->Page(Files)))
    {
        files->SetPathSettings(userSettings->GetPathsSettings());
        files->SetConvertationSettings(userSettings->GetConvertationSettings());
        files->SetSettingsManager(settingsManager);
        files->SetSettingsWatcher(settingsWatcher);
    }
    if (auto* video = dynamic_cast<VideoTabWidget*>(m_ui->Page(Video)))
    {
        video->SetVideoSettings(captureSettings->GetVideoSettings());
        video->SetLinksGenerator(std::static_pointer_cast<App::ILinksGenerator>(linksManager));
        video->SetConvertationSettings(userSettings->GetConvertationSettings());
        video->SetSettingsManager(settingsManager);
        video->SetAudioSettings(captureSettings->GetAudioSettings());
        video->SetSettingsWatcher(settingsWatcher);
    }
    if (auto* shortcuts = dynamic_cast<ShortcutsTabWidget*>(m_ui->Page(Shortcuts)))
    {
        shortcuts->SetHotkeyManager(hotkeyManager);
        shortcuts->SetHokeySettings(userSettings->GetHotkeySettings());
        shortcuts->SetSettingsWatcher(settingsWatcher);
        shortcuts->SetCustomizationManager(customization);
    }
    if (auto* webCamera = dynamic_cast<WebCameraTabWidget*>(m_ui->Page(WebCamera)))
    {
        webCamera->SetCameraSettings(captureSettings->GetWebCameraSettings());
        webCamera->SetDeviceMonitor(deviceMonitor);
        webCamera->SetPrivacyMonitor(privacyMonitor);
        webCamera->SetSettingsWatcher(settingsWatcher);
    }
    if (auto* effects = dynamic_cast<EffectsTabWidget*>(m_ui->Page(Effects)))
    {
        effects->SetCursorSettings(captureSettings->GetCursorSettings());
        effects->SetKeyboardSettings(captureSettings->GetKeyboardSettings());
        effects->SetSettingsWatcher(settingsWatcher);
    }
    if (auto* timer = dynamic_cast<TimerOptionsTabWidget*>(m_ui->Page(TimerOptions)))
    {
        timer->SetSchedulerSettings(schedulerSettings);
        timer->SetCaptureFinishActionSettings(userSettings->GetCaptureFinishActionSettings());
        timer->SetPathSettings(userSettings->GetPathsSettings());
        timer->SetSettingsWatcher(settingsWatcher);
    }
    if (auto* social = dynamic_cast<SocialTabWidget*>(m_ui->Page(Sharing)))
    {
        social->SetSocialSettings(socialSettings, customization, lookAndFeel);
        social->SetLinksGenerator(std::static_pointer_cast<App::ILinksGenerator>(linksManager));
        social->Retranslate();
        // Its disclaimer lies at the bottom, where OK and Cancel lie over the page.
        social->setContentsMargins(0, 0, 0, m_ui->buttonsFrame->sizeHint().height());
    }

    for (int value = 0; value < UI::PAGE_COUNT; ++value)
        if (ISettingsTab* tab = m_ui->Tab(value))
            m_pages.push_back(tab);

    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this, [this] { OnOk(); });

    UpdateTitle();
    m_customization->UpdateControls(this);

    setWindowFlags(DIALOG_FLAGS);
    setModal(true);
    ensurePolished();
    adjustSize();
    setFixedSize(minimumSizeHint().expandedTo(sizeHint()));
}

SettingsDialog::~SettingsDialog()
{
    UnlockHotkeys();
}

void SettingsDialog::SetSelectedPage(SettingDialogPage page)
{
    if (QWidget* widget = m_ui->Page(static_cast<int>(page)))
        m_ui->tabWidget->setCurrentWidget(widget);
}

void SettingsDialog::UpdateTitle()
{
    std::string title = m_customization->GetApplicationTitle();
    if (title.empty())
        title = m_customization->GetProductNameWithOrganization();
    const QString text = QString::fromStdString(title);
    if (text != windowTitle())
        setWindowTitle(text);
}

void SettingsDialog::OnOk()
{
    for (ISettingsTab* page : m_pages)
    {
        if (!page->ValidateSettings())
        {
            if (auto* widget = dynamic_cast<QWidget*>(page))
                m_ui->tabWidget->setCurrentWidget(widget);
            return;
        }
    }
    accept();
}

void SettingsDialog::closeEvent(QCloseEvent* event)
{
    // Detached from its parent (which hides it) before the standard close.
    if (parentWidget())
        setParent(nullptr, windowFlags());
    QDialog::closeEvent(event);
}

void SettingsDialog::showEvent(QShowEvent* event)
{
    LockHotkeys();
    // A page that cannot show a stored value keeps the controls it loaded; the failure stays out
    // of the show handling, which cannot carry an exception, and the other pages still load.
    for (ISettingsTab* page : m_pages)
    {
        try
        {
            page->RestoreSettings();
        }
        catch (const std::exception& error)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": a settings page could not show its values: " << error.what();
        }
    }
    QDialog::showEvent(event);
}

void SettingsDialog::hideEvent(QHideEvent* event)
{
    UnlockHotkeys();
    QDialog::hideEvent(event);
}

void SettingsDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
    {
        m_ui->Retranslate();
        UpdateTitle();
        return;
    }
    QDialog::changeEvent(event);
}

// One lock at most: a second show without a hide in between (the window manager may show an
// iconified window again) must not leave the hotkeys locked after the dialog is gone.
void SettingsDialog::LockHotkeys()
{
    if (m_hotkeysLocked)
        return;
    m_hotkeyGuard->Lock();
    m_hotkeysLocked = true;
}

void SettingsDialog::UnlockHotkeys()
{
    if (!m_hotkeysLocked)
        return;
    m_hotkeysLocked = false;
    m_hotkeyGuard->Unlock();
}
}
