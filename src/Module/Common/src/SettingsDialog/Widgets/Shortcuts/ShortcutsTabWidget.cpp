#include "SettingsDialog/Widgets/Shortcuts/ShortcutsTabWidget.h"

#include "SettingsDialog/Widgets/PageFormHelpers.h"
#include "SettingsDialog/Widgets/Shortcuts/ShortcutsTabWidgetForm.h"

#include "Korvel/App/HotkeyRecordButton.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/Hotkey/HotkeyIds.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Util/AlertBox.h"
#include "Korvel/Util/WidgetStyle.h"
#include "KorvelWidget/KLabel.h"
#include "SettingsController/ISettingsWatcher.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QScrollArea>

namespace Korvel::Rv::UI
{
namespace
{
QString Translate(const char* text)
{
    return QCoreApplication::translate("ShortcutsTabWidget", text);
}

const char APP_COLLISION_TEXT[] = QT_TRANSLATE_NOOP("ShortcutsTabWidget",
                                                    "The key combination you have entered is already used as a %1 "
                                                    "shortcut. Please choose a different combination.");

std::string PortableText(const QKeySequence& sequence)
{
    return sequence.toString(QKeySequence::PortableText).toStdString();
}

QKeySequence FromPortableText(const std::string& text)
{
    return QKeySequence::fromString(QString::fromStdString(text), QKeySequence::PortableText);
}

// One chord carrying at least one of Shift, Ctrl, Alt and Meta (the keypad bit does not count).
bool IsAcceptable(const QKeySequence& combination)
{
    return combination.count() == 1 &&
           (combination[0] & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}

// The alert of the page: no title, plain text (names and shortcuts are shown as they are),
// the page as parent, fixed size.
std::unique_ptr<Util::AlertBox> MakeAlert(const QString& text, QMessageBox::StandardButtons buttons,
                                          QWidget* parent)
{
    auto box = std::make_unique<Util::AlertBox>(Util::AlertBox::Warning, QString(), text, buttons, parent,
                                                Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box->setTextFormat(Qt::PlainText);
    return box;
}
}

ShortcutsTabWidget::ShortcutsTabWidget(QWidget* parent)
    : MFrame(parent)
    , m_ui(std::make_unique<UI>(this))
{
    m_ui->hotkeyConflictLabel->hide();
    for (App::HotkeyRecordButton* button : findChildren<App::HotkeyRecordButton*>())
    {
        connect(button, &App::HotkeyRecordButton::RecordingSuccessfully, this,
                &ShortcutsTabWidget::CheckHotkeysCollision);
        connect(button, &App::HotkeyRecordButton::RecordingHotkeyChanged, this, &ShortcutsTabWidget::ShowCombination);
        connect(button, &App::HotkeyRecordButton::RecordingStoped, this, &ShortcutsTabWidget::ShowInstructions);
    }
    connect(m_ui->resetButton, &QPushButton::clicked, this, &ShortcutsTabWidget::ResetToDefault);

    using Report = void (IHotkeySettingsObserver::*)(const std::string&);
    const std::pair<App::HotkeyRecordButton*, Report> hotkeys[] = {
        {m_ui->startStopHotkey, &IHotkeySettingsObserver::OnGlobalHotkeyStartStopCaptureChanged},
        {m_ui->pauseResumeHotkey, &IHotkeySettingsObserver::OnGlobalHotkeyPauseResumeCaptureChanged},
        {m_ui->screenshotHotkey, &IHotkeySettingsObserver::OnGlobalHotkeyTakeScreenshotChanged},
    };
    for (const auto& [button, report] : hotkeys)
    {
        connect(button, &App::HotkeyRecordButton::HotkeyChanged, this,
                [this, report = report](const QKeySequence& hotkey) {
                    if (m_watcher)
                        (m_watcher.get()->*report)(PortableText(hotkey));
                });
    }
    for (const auto& [presetId, button] : m_ui->presetButtons)
    {
        connect(button, &App::HotkeyRecordButton::HotkeyChanged, this,
                [this, presetId = presetId](const QKeySequence& hotkey) {
                    if (m_watcher)
                        m_watcher->OnHotkeyForFastPresetChanged(presetId, PortableText(hotkey));
                });
    }
    connect(m_ui->disableHotkeysCkeckBox, &QCheckBox::stateChanged, this, [this](int state) {
        if (!m_watcher)
            return;
        const bool enabled = state != Qt::Checked;
        m_watcher->OnHotkeyEnableStateChanged(enabled);
        m_ui->hotkeysList->setEnabled(enabled);
    });
}

ShortcutsTabWidget::~ShortcutsTabWidget() = default;

void ShortcutsTabWidget::SetHotkeyManager(const NotNull<std::shared_ptr<GlobalHotkeyManager>>& hotkeyManager)
{
    m_hotkeyManager = hotkeyManager;
}

void ShortcutsTabWidget::SetHokeySettings(const NotNull<std::shared_ptr<HotkeySettings>>& settings)
{
    m_hotkeySettings = settings;
}

void ShortcutsTabWidget::SetSettingsWatcher(const std::shared_ptr<ISettingsWatcher>& watcher)
{
    m_watcher = watcher;
}

void ShortcutsTabWidget::SetCustomizationManager(const std::shared_ptr<App::ICustomizationManager>& customization)
{
    m_customization = customization;
}

void ShortcutsTabWidget::CheckHotkeysCollision()
{
    std::map<QString, QKeySequence> request = {
        {Hotkey::CAPTURE_START_STOP, m_ui->startStopHotkey->GetHotkey()},
        {Hotkey::CAPTURE_PAUSE_RESUME, m_ui->pauseResumeHotkey->GetHotkey()},
        {Hotkey::TAKE_SCREENSHOT, m_ui->screenshotHotkey->GetHotkey()},
    };
    // A fast preset's hotkey is registered under the preset's id.
    for (const auto& [presetId, button] : m_ui->presetButtons)
        request.emplace(QString::fromStdString(presetId), button->GetHotkey());
    m_systemCollision = false;
    m_appCollision = false;
    const App::GlobalHotkeyManager::Collisions collisions = m_hotkeyManager->CheckCollision(request);

    for (App::HotkeyRecordButton* button : findChildren<App::HotkeyRecordButton*>())
    {
        const auto found = collisions.find(button->GetHotkey());
        if (found == collisions.end())
        {
            Util::ApplyWidgetStyle(button, QString(), "SubStyle");
            button->setToolTip(QString());
        }
        else if (found->second == App::GlobalHotkeyManager::SystemShortcut)
        {
            m_systemCollision = true;
            Util::ApplyWidgetStyle(button, QStringLiteral("SystemCollision"), "SubStyle");
            button->setToolTip(PageForm::PlainToolTip(Translate(
                QT_TRANSLATE_NOOP("ShortcutsTabWidget",
                                  "The key combination you have entered is already used as a system shortcut. Please "
                                  "choose a different combination."))));
        }
        else if (found->second == App::GlobalHotkeyManager::UsedByAnotherHotkey)
        {
            m_appCollision = true;
            Util::ApplyWidgetStyle(button, QStringLiteral("AppCollision"), "SubStyle");
            button->setToolTip(PageForm::PlainToolTip(AppCollisionText()));
        }
    }
}

bool ShortcutsTabWidget::ValidateSettings()
{
    if (m_appCollision)
    {
        MakeAlert(AppCollisionText(), QMessageBox::Ok, this)->Exec();
        return false;
    }
    if (!m_systemCollision)
        return true;
    // OK goes on with the colliding shortcut inactive; Cancel keeps the dialog on this page to
    // change it.
    const auto box = MakeAlert(
        Translate(QT_TRANSLATE_NOOP("ShortcutsTabWidget",
                                    "You have set a custom keyboard shortcut that is already registered as a system "
                                    "shortcut and cannot be used. Click Change Shortcuts to set a different shortcut. "
                                    "If you click Continue, the custom shortcut will be inactive.")),
        QMessageBox::Ok | QMessageBox::Cancel, this);
    return box->Exec() == QMessageBox::Ok;
}

void ShortcutsTabWidget::RestoreSettings()
{
    m_ui->startStopHotkey->SetHotkey(FromPortableText(m_hotkeySettings->GetGlobalHotkeyStartStopCapture()));
    m_ui->pauseResumeHotkey->SetHotkey(FromPortableText(m_hotkeySettings->GetGlobalHotkeyPauseResumeCapture()));
    m_ui->screenshotHotkey->SetHotkey(FromPortableText(m_hotkeySettings->GetGlobalHotkeyTakeScreenshot()));
    for (const auto& [presetId, button] : m_ui->presetButtons)
        button->SetHotkey(FromPortableText(m_hotkeySettings->GetHotkeyForFastPreset(presetId)));
    m_ui->disableHotkeysCkeckBox->setChecked(!m_hotkeySettings->HotkeysEnabled());
}

void ShortcutsTabWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->Retranslate();
    MFrame::changeEvent(event);
}

void ShortcutsTabWidget::ShowCombination(const QKeySequence& combination)
{
    const bool acceptable = IsAcceptable(combination);
    m_ui->hotkeyConflictLabel->setVisible(!acceptable);
    m_ui->title->setVisible(acceptable);
}

void ShortcutsTabWidget::ShowInstructions()
{
    m_ui->hotkeyConflictLabel->hide();
    m_ui->title->show();
}

void ShortcutsTabWidget::ResetToDefault()
{
    if (!m_hotkeySettings)
        return;
    // The defaults are stored in the portable form, like every hotkey text.
    m_ui->startStopHotkey->SetHotkey(FromPortableText(HotkeySettings::GetDefaulGlobalStartStopCaptureHotkey()));
    m_ui->pauseResumeHotkey->SetHotkey(FromPortableText(HotkeySettings::GetDefaulGlobalPauseResumeHotkey()));
    m_ui->screenshotHotkey->SetHotkey(FromPortableText(HotkeySettings::GetDefaulGlobalTakeScreenshotHotkey()));
    CheckHotkeysCollision();
}

QString ShortcutsTabWidget::ProductName() const
{
    return m_customization ? QString::fromStdString(m_customization->GetProductNameWithOrganization()) : QString();
}

QString ShortcutsTabWidget::AppCollisionText() const
{
    return Translate(APP_COLLISION_TEXT).arg(ProductName());
}
}
