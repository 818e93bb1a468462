/*
 * Connects the controls of the General page to the settings behind them. The setters hand in the
 * settings objects, RestoreSettings copies their values into the controls, and edits travel the
 * other way through the settings watcher; without a watcher they are not reported. The product,
 * interface and capture settings must be set before RestoreSettings, which reads them unchecked.
 * The window panes box is special: it shows the saved wish combined with the accessibility
 * permission, so the wish is kept apart in m_windowPanesWish and the box follows permission
 * changes.
 */
#include "SettingsDialog/Widgets/General/GeneralTabWidget.h"

#include "SettingsDialog/Widgets/General/GeneralTabWidgetForm.h"
#include "SettingsDialog/Widgets/PageFormHelpers.h"

#include "AccessibilityRequestDialog/AccessibilityRequestDialog.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILinksManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/App/OpenglSwitch.h"
#include "Korvel/Core/LocalizationManager.h"
#include "Korvel/Rv/CaptureSettings/CaptureGeneralSettings.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "Korvel/Util/ModalResponder.h"
#include "Korvel/Util/WidgetStyle.h"
#include "KorvelWidget/KLabel.h"
#include "SettingsController/ISettingsWatcher.h"
#include "UtilApp/AutoLauncherApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <glog/logging.h>

#include <stdexcept>

namespace Korvel::Rv::UI
{
namespace
{
// The privacy type this page asks the monitor about; notifications for other types are ignored.
constexpr auto ACCESSIBILITY = static_cast<Korvel::Util::PrivacyType>(2);
// Kept as an int, so an access status is cast to int before it is compared with this.
constexpr int GRANTED = 0;
// Section numbers for SelectSection, unrelated to GRANTED although one value is the same.
constexpr int BASIC = 0;
constexpr int ADVANCED = 1;
}

GeneralTabWidget::GeneralTabWidget(QWidget* parent)
    : MFrame(parent)
    , m_ui(std::make_unique<UI>(this))
{
    // The alternative capture method, Aero and DirectX belong to other systems' capture; on
    // this one the rows stay hidden and record nothing.
    for (const UI::Row* row : {&m_ui->gdi, &m_ui->aero, &m_ui->directX})
        row->frame->hide();
    // Connected before any settings or watcher exist; the handlers that report edits test
    // m_watcher at the moment of the edit, so a watcher can be set later.
    ConnectEdits();
    connect(m_ui->basicSettingsButton, &QPushButton::clicked, this, [this] { SelectSection(BASIC); });
    connect(m_ui->advancedSettingsButton, &QPushButton::clicked, this, [this] { SelectSection(ADVANCED); });
    connect(m_ui->privacyPolicyLink, &QLabel::linkActivated, m_ui->privacyPolicyLink,
            [this](const QString&) { OpenPrivacyPolicy(); });
    // Runs the handler connected above, so it must follow that connection. It sets the initial
    // state: basic section open, advanced section closed, button styles to match.
    m_ui->basicSettingsButton->click();
}

GeneralTabWidget::~GeneralTabWidget()
{
    // The monitor is shared and can outlive the page, so it must drop its pointer to this observer
    // first.
    if (m_privacyMonitor)
        m_privacyMonitor->UnregisterEventHandler(this);
}

void GeneralTabWidget::SetProductSettings(const NotNull<std::shared_ptr<ProductSettings>>& settings)
{
    m_productSettings = settings;
}

void GeneralTabWidget::SetVideoSettings(const NotNull<std::shared_ptr<CaptureVideoSettings>>& settings)
{
    m_videoSettings = settings;
}

void GeneralTabWidget::SetLookAndFeelManager(const NotNull<std::shared_ptr<App::ILookAndFeelManager>>& lookAndFeel)
{
    m_lookAndFeel = lookAndFeel;
    // Adding the first item to an empty combo box selects it and emits currentIndexChanged.
    // Unblocked, filling the list would reach the watcher as if the user had picked a language.
    const QSignalBlocker blocker(m_ui->languageList);
    const std::string current = m_lookAndFeel->GetCurrentLocale();
    const auto names = Core::GetLocalizationManagerForDomain("core");
    // If the current locale is not among the available ones, the first entry ends up selected.
    int selected = 0;
    for (const std::string& locale : m_lookAndFeel->GetAvailableLocales())
    {
        // Without a localization manager for the domain the locale code itself serves as the
        // display name.
        const std::string name = names ? names->Lookup(locale, std::string()) : locale;
        // The locale code is stored as the item's user data, where the change handler and
        // changeEvent look for it; the visible name is for display.
        m_ui->languageList->addItem(QString::fromStdString(name), QString::fromStdString(locale));
        // The item just added is the last one. With de, en, fr and current en, the count is 2
        // after en is added, so index 1 is selected.
        if (locale == current)
            selected = m_ui->languageList->count() - 1;
    }
    m_ui->languageList->setCurrentIndex(selected);
}

void GeneralTabWidget::SetCustomizationManager(
    const NotNull<std::shared_ptr<App::ICustomizationManager>>& customization)
{
    m_customization = customization;
    // The statistics tooltip contains the product name, which can be looked up from now on.
    Retranslate();
}

void GeneralTabWidget::SetLinksManager(const NotNull<std::shared_ptr<App::ILinksManager>>& links)
{
    m_links = links;
}

void GeneralTabWidget::SetUISettings(const NotNull<std::shared_ptr<IUiSettings>>& settings)
{
    m_uiSettings = settings;
}

void GeneralTabWidget::SetCaptureGeneralSettings(const NotNull<std::shared_ptr<CaptureGeneralSettings>>& settings)
{
    m_captureGeneral = settings;
}

void GeneralTabWidget::SetPrivacyMonitor(const NotNull<std::shared_ptr<PrivacyMonitor>>& monitor)
{
    // Leaves the previous monitor first, since the destructor unregisters from the latest one
    // alone and the old one would keep a dangling pointer.
    if (m_privacyMonitor)
        m_privacyMonitor->UnregisterEventHandler(this);
    m_privacyMonitor = monitor;
    m_privacyMonitor->RegisterEventHandler(this);
}

void GeneralTabWidget::SetSettingsWatcher(const std::shared_ptr<ISettingsWatcher>& watcher)
{
    m_watcher = watcher;
}

// Accepts any state, since the page consists of check boxes and a list and has no free text to
// check.
bool GeneralTabWidget::ValidateSettings()
{
    return true;
}

// Boxes connected through stateChanged emit it here when their value changes, so a watcher that is
// already set hears of those changes. The capture panel and window panes boxes are connected
// through clicked, which setChecked does not emit.
void GeneralTabWidget::RestoreSettings()
{
    m_ui->checkUpdates.box->setChecked(m_productSettings->IsAutoUpdateCheckEnabled());
    m_ui->downloadUpdatesInBackground.box->setChecked(m_productSettings->IsDownloadUpdatesInBackground());
    // Set directly because stateChanged fires only on a change: an unticked box restored to false
    // emits nothing, and the dependent row would stay enabled.
    m_ui->downloadUpdatesInBackground.frame->setEnabled(m_productSettings->IsAutoUpdateCheckEnabled());
    m_ui->sendStatistic.box->setChecked(m_productSettings->IsAllowSendStatistics());
    // The box says "disable" while the setting says "show", so a stored true leaves the box
    // unticked.
    m_ui->disableCountDown.box->setChecked(!m_uiSettings->IsShowCountdownWindow());
    m_ui->disableCaptureFrameBlinking.box->setChecked(m_uiSettings->IsCaptureFrameBlinkingDisabled());
    m_ui->hideCaptureControlPanel.box->setChecked(!m_uiSettings->IsShowCapturePanel());
    m_ui->soundNotification.box->setChecked(m_uiSettings->IsSoundNotificationEnabled());
    m_ui->useSoftwareOpenGL.box->setChecked(App::OpenglSwitchHelper::currentImplementation() ==
                                            App::OpenglSoftware);
    m_ui->useExtendentLog.box->setChecked(m_productSettings->IsExtendedLogsEnabled());
    // A runtime_error from the startup query is logged and leaves the box as it was, so the
    // remaining settings are still restored.
    try
    {
        m_ui->autostart.box->setChecked(Korvel::Util::AutoLauncherApp::Instance().IsInStartup());
    }
    catch (const std::runtime_error& error)
    {
        LOG(ERROR) << "virtual void Korvel::Rv::UI::GeneralTabWidget::RestoreSettings(): " << error.what();
    }
    m_ui->separateStreams.box->setChecked(m_captureGeneral->GetStreamsWriteMode() == StreamsWriteModeSeparate);
    // The wish is remembered even when the permission is missing. With a stored true and no
    // permission the box is unticked, but a later grant can tick it.
    m_windowPanesWish = m_uiSettings->IsSelectingWindowPanesEnabled();
    m_ui->allowSelectingWindowPanes.box->setChecked(m_windowPanesWish && AccessibilityGranted());
}

void GeneralTabWidget::OnPrivacyAccessChanged(Korvel::Util::PrivacyType type, Korvel::Util::AccessStatus status)
{
    if (type != ACCESSIBILITY)
        return;
    // With the wish true, a grant ticks the box and any other status unticks it; with the wish
    // false it stays unticked. The wish itself does not change here.
    m_ui->allowSelectingWindowPanes.box->setChecked(static_cast<int>(status) == GRANTED && m_windowPanesWish);
}

void GeneralTabWidget::Retranslate()
{
    m_ui->Retranslate();
    // Without the customization manager there is no product name, so the statistics tooltip is
    // left as it is.
    if (!m_customization)
        return;
    m_ui->sendStatistic.info->setToolTip(PageForm::PlainToolTip(
        QCoreApplication::translate("GeneralSettingsTab", "Tooltip about enabling will allow %1 to send statistic")
            .arg(QString::fromStdString(m_customization->GetProductName()))));
}

void GeneralTabWidget::changeEvent(QEvent* event)
{
    // With a look-and-feel manager the list is first moved to the new locale. If the user's own
    // choice caused the change, that index is already selected and no further signal is emitted,
    // which ends the round trip.
    if (event->type() == QEvent::LanguageChange && m_lookAndFeel)
    {
        // A locale the list does not hold selects nothing; the list then reports nothing.
        m_ui->languageList->setCurrentIndex(
            m_ui->languageList->findData(QString::fromStdString(m_lookAndFeel->GetCurrentLocale()), Qt::UserRole));
        Retranslate();
    }
    else if (event->type() == QEvent::LanguageChange)
    {
        Retranslate();
    }
    MFrame::changeEvent(event);
}

void GeneralTabWidget::ConnectEdits()
{
    connect(m_ui->languageList, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        // No item selected means no language: nothing is applied or stored.
        if (m_watcher && index >= 0)
            m_watcher->OnLocaleChanged(m_ui->languageList->itemData(index, Qt::UserRole).toString().toStdString());
    });

    // A box and what its state reports: `checked` is whether the state is Qt::Checked.
    using Report = std::function<void(ISettingsWatcher&, bool checked)>;
    // Pairs the boxes with a uniform reporting rule. The countdown entry inverts its value:
    // ticking "disable" reports show as false.
    const std::pair<QCheckBox*, Report> boxes[] = {
        {m_ui->disableCountDown.box, [](ISettingsWatcher& w, bool on) { w.OnShowCountdownChanged(!on); }},
        {m_ui->disableCaptureFrameBlinking.box,
         [](ISettingsWatcher& w, bool on) { w.OnCaptureFrameBlinkingDisabledChanged(on); }},
        {m_ui->separateStreams.box,
         [](ISettingsWatcher& w, bool on) {
             w.OnStreamsWriteModeChanged(on ? StreamsWriteModeSeparate : StreamsWriteModeMixed);
         }},
        {m_ui->soundNotification.box, [](ISettingsWatcher& w, bool on) { w.OnSoundNotificationEnabledChanged(on); }},
        {m_ui->useSoftwareOpenGL.box, [](ISettingsWatcher& w, bool on) { w.OnSoftwareOpenglChanged(on); }},
        {m_ui->autostart.box, [](ISettingsWatcher& w, bool on) { w.AutoStartEnabledChanged(on); }},
        {m_ui->useExtendentLog.box, [](ISettingsWatcher& w, bool on) { w.ExtendedLogsEnabledChanged(on); }},
        {m_ui->checkUpdates.box, [](ISettingsWatcher& w, bool on) { w.AutoUpdateCheckEnabledChanged(on); }},
        {m_ui->downloadUpdatesInBackground.box,
         [](ISettingsWatcher& w, bool on) { w.DownloadUpdatesInBackgroundChanged(on); }},
        {m_ui->sendStatistic.box, [](ISettingsWatcher& w, bool on) { w.AllowSendStatisticsChanged(on); }},
    };
    for (const auto& [box, report] : boxes)
    {
        // The report is copied into the lambda because the array is gone once this method returns,
        // while the connection lives on.
        connect(box, &QCheckBox::stateChanged, this, [this, report = report](int state) {
            if (m_watcher)
                report(*m_watcher, state == Qt::Checked);
        });
    }
    // A separate connection that does not depend on the watcher, so the download row follows the
    // update box even before one is set.
    connect(m_ui->checkUpdates.box, &QCheckBox::stateChanged, this, [this](int state) {
        m_ui->downloadUpdatesInBackground.frame->setEnabled(state == Qt::Checked);
    });
    // Uses clicked, so a value set by RestoreSettings is not reported back as an edit.
    connect(m_ui->hideCaptureControlPanel.box, &QCheckBox::clicked, this, [this] {
        if (m_watcher)
            m_watcher->OnShowCapturePanelChanged(!m_ui->hideCaptureControlPanel.box->isChecked());
    });
    // It has to be clicked here: the page unticks this box itself when the permission is missing,
    // and with stateChanged that would be taken as the user withdrawing the wish.
    connect(m_ui->allowSelectingWindowPanes.box, &QCheckBox::clicked, this, &GeneralTabWidget::OnWindowPanesClicked);
}

// Shows one section and hides the other, and marks button and icon alike. A value other than BASIC
// or ADVANCED would hide both.
void GeneralTabWidget::SelectSection(int section)
{
    const QString basic = section == BASIC ? QStringLiteral("Active") : QStringLiteral("Inactive");
    const QString advanced = section == ADVANCED ? QStringLiteral("Active") : QStringLiteral("Inactive");
    Korvel::Util::ApplyWidgetStyle(m_ui->basicSettingsButton, basic, "SubStyle");
    Korvel::Util::ApplyWidgetStyle(m_ui->basicSettingsButtonIcon, basic, "SubStyle");
    Korvel::Util::ApplyWidgetStyle(m_ui->advancedSettingsButton, advanced, "SubStyle");
    Korvel::Util::ApplyWidgetStyle(m_ui->advancedSettingsButtonIcon, advanced, "SubStyle");
    m_ui->basicSettingsFrame->setVisible(section == BASIC);
    m_ui->advancedSettingsFrame->setVisible(section == ADVANCED);
}

void GeneralTabWidget::OnWindowPanesClicked()
{
    if (!m_watcher)
        return;
    // The wish is stored and reported before the permission is looked at, so it survives even if
    // the user does not grant access now.
    m_windowPanesWish = m_ui->allowSelectingWindowPanes.box->isChecked();
    m_watcher->OnSelectingWindowPanesEnabledChanged(m_windowPanesWish);
    if (!m_windowPanesWish || AccessibilityGranted())
        return;
    // Shows that the feature is not active yet. The wish stays true, so OnPrivacyAccessChanged
    // ticks the box once access is granted.
    m_ui->allowSelectingWindowPanes.box->setChecked(false);
    // Over the settings dialog, which is modal and stays on top: a window without that parent
    // would open behind it, out of the user's reach.
    AccessibilityRequestDialog dialog(m_customization, std::static_pointer_cast<App::ILinksOpener>(m_links), window());
    Korvel::Util::ExecModalDialog(&dialog, QStringLiteral("AccessibilityRequestDialog"));
}

// The address comes from the links manager, not from the link text; without a manager a click does
// nothing.
void GeneralTabWidget::OpenPrivacyPolicy()
{
    if (m_links)
        m_links->OpenUrl(m_links->GetLink(URLKeys::PRIVACY_POLICY_URL));
}

// Without a monitor the permission counts as missing, so the window panes box stays unticked.
bool GeneralTabWidget::AccessibilityGranted() const
{
    return m_privacyMonitor && static_cast<int>(m_privacyMonitor->GetLastPrivacyAccess(ACCESSIBILITY)) == GRANTED;
}
}
