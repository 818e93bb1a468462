#include "Korvel/Rv/UI/SettingsDialog.h"

#include "SettingsDialog/SettingsDialogForm.h"

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/UI/ISettingsTab.h"
#include "RvUiWidgets/CustomTabWidget.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QEvent>

namespace Korvel::Rv::UI
{
namespace
{
// Dialog window, fixed size, title, stays on top, customised frame with a close button only.
constexpr Qt::WindowFlags DIALOG_FLAGS = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                         Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                         Qt::WindowCloseButtonHint;
}

SettingsDialog::SettingsDialog(const std::shared_ptr<GlobalHotkeyManager>& /*hotkeyManager*/,
                               const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard,
                               const std::shared_ptr<IUserSettingsController>& /*userSettings*/,
                               const std::shared_ptr<ICaptureSettingsController>& /*captureSettings*/,
                               const std::shared_ptr<App::ICustomizationManager>& customization,
                               const std::shared_ptr<App::ISettingsManager>& settingsManager,
                               const std::shared_ptr<App::ILinksManager>& /*linksManager*/,
                               const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                               const std::shared_ptr<ICaptureLimitHelper>& captureLimitHelper,
                               const std::shared_ptr<IDeviceMonitor>& /*deviceMonitor*/,
                               const std::shared_ptr<PrivacyMonitor>& /*privacyMonitor*/,
                               const std::shared_ptr<SchedulerSettings>& /*schedulerSettings*/,
                               const std::shared_ptr<ISettingsWatcher>& settingsWatcher,
                               const std::shared_ptr<SocialSettings>& /*socialSettings*/, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<UI>(lookAndFeel, captureLimitHelper, settingsManager, this))
    , m_customization(customization)
    , m_hotkeyGuard(hotkeyGuard)
    , m_settingsWatcher(settingsWatcher)
{
    setObjectName(QStringLiteral("SettingsDialog"));
    // The pages receive their settings objects and the watcher here once they exist; the
    // stand-ins need none.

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
    for (ISettingsTab* page : m_pages)
        page->RestoreSettings();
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
