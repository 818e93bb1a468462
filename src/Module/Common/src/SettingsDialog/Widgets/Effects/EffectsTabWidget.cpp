#include "SettingsDialog/Widgets/Effects/EffectsTabWidget.h"

#include "SettingsDialog/Widgets/Effects/ClickSoundFile.h"
#include "SettingsDialog/Widgets/Effects/CursorEffects.h"
#include "SettingsDialog/Widgets/Effects/EffectsTabWidgetForm.h"

#include "Korvel/Rv/CaptureSettings/CaptureCursorSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureKeyboardSettings.h"
#include "Korvel/Util/AlertBox.h"
#include "KorvelWidget/KLabel.h"
#include "RvUiWidgets/ClickSoundComboBox.h"
#include "RvUiWidgets/ColorButton.h"
#include "RvUiWidgets/CursorHighlightPreviewWidget.h"
#include "RvUiWidgets/ModalChoosers.h"
#include "SettingsController/ISettingsWatcher.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTimer>

namespace Korvel::Rv::UI
{
const QString EffectsTabWidget::FILE_NAME_TO_ADD = QStringLiteral("/* ADD SOUND */");

namespace
{
QStandardItem* CreateItem(const QString& text, const QString& data)
{
    auto* item = new QStandardItem(text);
    item->setData(data, EffectsTabWidget::SOUND_ROLE);
    return item;
}

QStandardItem* CreateItem(const QString& path)
{
    return CreateItem(QFileInfo(path).fileName(), path);
}

QString Translate(const char* text)
{
    return QCoreApplication::translate("EffectsTabWidget", text);
}
}

EffectsTabWidget::EffectsTabWidget(QWidget* parent)
    : MFrame(parent)
    , m_ui(std::make_unique<UI>(this))
{
    m_ui->highlightSizeSlider->setRange(CaptureCursorSettings::MIN_CURSOR_HIGHLIGHT_SIZE,
                                        CaptureCursorSettings::MAX_CURSOR_HIGHLIGHT_SIZE);
    ConnectControls();
}

EffectsTabWidget::~EffectsTabWidget() = default;

template <class Report>
void EffectsTabWidget::Tell(Report report)
{
    if (m_watcher)
        report(*m_watcher);
}

void EffectsTabWidget::ConnectControls()
{
    UI& ui = *m_ui;
    connect(ui.highlighCursorCheckBox, &QCheckBox::toggled, this, &EffectsTabWidget::EnableCursorHighlight);
    connect(ui.highlighCursorCheckBox, &QCheckBox::toggled, this, &EffectsTabWidget::EnableCursorPreview);
    connect(ui.highlightClicksCheckBox, &QCheckBox::toggled, this, &EffectsTabWidget::EnableClickHighlight);
    connect(ui.mouseClickSoundCheckBox, &QCheckBox::toggled, this, &EffectsTabWidget::EnableClickSound);
    connect(ui.highlightSizeSlider, &QSlider::valueChanged, ui.cursorHighlighPreview,
            &CursorHighlightPreviewWidget::SetDiameter);
    connect(ui.highligtColorButton, &ColorButton::ColorChanged, ui.cursorHighlighPreview,
            &CursorHighlightPreviewWidget::SetColor);
    connect(ui.mouseClickSoundBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EffectsTabWidget::OnSoundSelected);
    connect(ui.deleteCustomAudio, &QPushButton::clicked, this, &EffectsTabWidget::DeleteCurrentSound);
    connect(ui.resetToDefaultButton, &QPushButton::clicked, this, &EffectsTabWidget::ResetCursorEffects);

    // The reports are members of the cursor observer interface, named through it: a member of a
    // base named through the derived watcher is called on the base part, which the compiler's
    // type check of the call takes for the watcher itself.
    const auto reportCheck = [this](QCheckBox* box, void (ICaptureCursorSettingsObserver::*report)(bool)) {
        connect(box, &QCheckBox::stateChanged, this,
                [this, report](int state) { Tell([&](ISettingsWatcher& w) { (w.*report)(state == Qt::Checked); }); });
    };
    reportCheck(ui.enableCursorEffects, &ICaptureCursorSettingsObserver::OnCursorEnabledChanged);
    reportCheck(ui.highlighCursorCheckBox, &ICaptureCursorSettingsObserver::OnCursorHighlightEnabledChanged);
    reportCheck(ui.highlightClicksCheckBox, &ICaptureCursorSettingsObserver::OnClicksHighlightEnabledChanged);
    reportCheck(ui.mouseClickSoundCheckBox, &ICaptureCursorSettingsObserver::OnUseClickSoundsChanged);

    const auto reportColor = [this](ColorButton* button, void (ICaptureCursorSettingsObserver::*report)(const QColor&)) {
        connect(button, &ColorButton::ColorChanged, this,
                [this, report](const QColor& color) { Tell([&](ISettingsWatcher& w) { (w.*report)(color); }); });
    };
    reportColor(ui.highligtColorButton, &ICaptureCursorSettingsObserver::OnCursorHighlightColorChanged);
    reportColor(ui.highlightClicksLeftButton, &ICaptureCursorSettingsObserver::OnLeftClicksHighlightColorChanged);
    reportColor(ui.highlightClicksRightButton, &ICaptureCursorSettingsObserver::OnRightClicksHighlightColorChanged);

    connect(ui.highlightSizeSlider, &QSlider::valueChanged, this,
            [this](int size) { Tell([&](ISettingsWatcher& w) { w.OnCursorHighlightSizeChanged(size); }); });

    // A radio button reports its mode whenever it toggles; in the exclusive group the button that
    // gains the check toggles last, so its mode is the one that stays.
    const auto reportMode = [this](QRadioButton* button, TypeRecordKeystrokes mode) {
        connect(button, &QRadioButton::toggled, this,
                [this, mode](bool) { Tell([&](ISettingsWatcher& w) { w.OnRecordKeystrokesTypeChanged(mode); }); });
    };
    reportMode(ui.keystrokesShortcutOnlyButton, RecordKeystrokesHotkeysOnly);
    reportMode(ui.allKeystrokesButton, RecordKeystrokesAll);
    reportMode(ui.disableCaptureKeystrokesButton, RecordKeystrokesNone);
}

void EffectsTabWidget::SetCursorSettings(const NotNull<std::shared_ptr<CaptureCursorSettings>>& settings)
{
    m_cursorSettings = settings.get();
}

void EffectsTabWidget::SetKeyboardSettings(const NotNull<std::shared_ptr<CaptureKeyboardSettings>>& settings)
{
    m_keyboardSettings = settings.get();
}

void EffectsTabWidget::SetSettingsWatcher(const std::shared_ptr<ISettingsWatcher>& watcher)
{
    m_watcher = watcher;
}

bool EffectsTabWidget::ValidateSettings()
{
    return true;
}

void EffectsTabWidget::RestoreSettings()
{
    RestoreCursorEffects();
    RestoreShortcutSettings();
}

void EffectsTabWidget::RestoreCursorEffects()
{
    ShowCursorEffects(ReadCursorEffects(*m_cursorSettings));
}

// The controls change with their signals live, so every value that differs from what the
// controls showed is reported; the watcher drops a report that equals the stored value.
void EffectsTabWidget::ShowCursorEffects(const CursorEffects& values)
{
    UI& ui = *m_ui;
    ui.enableCursorEffects->setChecked(values.cursorEnabled);
    ui.highlighCursorCheckBox->setChecked(values.cursorHighlightEnabled);
    ui.highlightClicksCheckBox->setChecked(values.clicksHighlightEnabled);
    ui.mouseClickSoundCheckBox->setChecked(values.useClickSounds);

    ui.highligtColorButton->SetColor(values.cursorHighlightColor);
    ui.highlightClicksLeftButton->SetColor(values.leftClicksHighlightColor);
    ui.highlightClicksRightButton->SetColor(values.rightClicksHighlightColor);
    ui.highlightSizeSlider->setValue(values.cursorHighlightSize);

    m_soundList = values.customClickDownSoundList;
    m_currentSound = values.customClickDownSound;
    // A sound in use that the list lost is listed again, so that it stays selected rather than
    // being replaced by the default sound.
    if (!m_currentSound.isEmpty() && !m_soundList.contains(m_currentSound))
        m_soundList.append(m_currentSound);

    EnableCursorHighlight(values.cursorHighlightEnabled);
    EnableClickHighlight(values.clicksHighlightEnabled);
    EnableCursorPreview(values.cursorHighlightEnabled);
    EnableClickSound(values.useClickSounds);

    FillSoundBox();
    SelectCurrentSound();
    ui.deleteCustomAudio->setVisible(ui.mouseClickSoundBox->currentIndex() > 0);
}

// The reset is written to the cursor settings at once, outside the pending changes, so Cancel
// does not undo it; the controls then show the values the settings hold.
void EffectsTabWidget::ResetCursorEffects()
{
    m_cursorSettings->ResetCursorEffectsSettingsToDefaults();
    RestoreCursorEffects();
}

void EffectsTabWidget::RestoreShortcutSettings()
{
    UI& ui = *m_ui;
    switch (m_keyboardSettings->GetTypeRecordKeystrokes())
    {
    case RecordKeystrokesNone: ui.disableCaptureKeystrokesButton->setChecked(true); break;
    case RecordKeystrokesAll: ui.allKeystrokesButton->setChecked(true); break;
    case RecordKeystrokesHotkeysOnly: ui.keystrokesShortcutOnlyButton->setChecked(true); break;
    default: break;
    }
}

void EffectsTabWidget::FillSoundBox()
{
    ClickSoundComboBox* box = m_ui->mouseClickSoundBox;
    const QSignalBlocker blocker(box);
    box->clear();
    QStandardItemModel* model = box->StandardModel();
    model->clear();
    model->insertRow(0, CreateItem(Translate(QT_TRANSLATE_NOOP("EffectsTabWidget", "Default")), QStringLiteral("")));
    for (int i = 0; i < m_soundList.size(); ++i)
        model->insertRow(i + 1, CreateItem(m_soundList.at(i)));
    box->insertSeparator(box->count());
    model->appendRow(CreateItem(Translate(QT_TRANSLATE_NOOP("EffectsTabWidget", "Add sound...")), FILE_NAME_TO_ADD));
    box->setCurrentIndex(0);
}

void EffectsTabWidget::SelectCurrentSound()
{
    ClickSoundComboBox* box = m_ui->mouseClickSoundBox;
    for (int row = 0; row < box->count(); ++row)
    {
        const QVariant data = box->itemData(row, SOUND_ROLE);
        if (data.isValid() && data.toString() == m_currentSound)
        {
            box->setCurrentIndex(row);
            return;
        }
    }
}

void EffectsTabWidget::OnSoundSelected(int index)
{
    const QString data = m_ui->mouseClickSoundBox->itemData(index, SOUND_ROLE).toString();
    if (data == FILE_NAME_TO_ADD)
    {
        QTimer::singleShot(0, this, &EffectsTabWidget::AddCustomClickSound);
        return;
    }
    m_currentSound = data;
    Tell([&](ISettingsWatcher& w) { w.OnCustomClickDownSoundChanged(m_currentSound); });
    m_ui->deleteCustomAudio->setVisible(!data.isEmpty());
}

void EffectsTabWidget::AddCustomClickSound()
{
    const QString start = m_currentSound.isEmpty() ? QDir::home().absolutePath() : m_currentSound;
    const QString path = ChooseOpenFileName(
        this, Translate(QT_TRANSLATE_NOOP("EffectsTabWidget", "Select a click down sound file")), start,
        Translate(QT_TRANSLATE_NOOP("EffectsTabWidget",
                                    "Sounds (*.wav *.wave *.mp3 *.aiff *.aif *.aifc *.au *.snd);; WAV (*.wav "
                                    "*.wave);; MP3 (*.mp3);; AIFF (*.aiff *.aif *.aifc);; AU (*.au *.snd)")));
    if (path.isEmpty() || m_soundList.contains(path))
    {
        SelectCurrentSound();
        return;
    }
    if (!IsPlayableSoundFile(path))
    {
        Util::AlertBox alert(Util::AlertBox::Warning, QString(),
                             Translate(QT_TRANSLATE_NOOP("EffectsTabWidget",
                                                         "\"%1\" cannot be used as a click sound: it holds no sound "
                                                         "that can be played."))
                                 .arg(QFileInfo(path).fileName()),
                             QMessageBox::Ok, this);
        alert.setTextFormat(Qt::PlainText);
        alert.Exec();
        SelectCurrentSound();
        return;
    }

    ClickSoundComboBox* box = m_ui->mouseClickSoundBox;
    m_soundList.append(path);
    m_currentSound = path;
    const QSignalBlocker blocker(box);
    const int row = box->count() - 2;
    box->StandardModel()->insertRow(row, CreateItem(path));
    box->setCurrentIndex(row);
    m_ui->deleteCustomAudio->setVisible(true);
    Tell([&](ISettingsWatcher& w) {
        w.OnCustomClickDownSoundListChanged(m_soundList);
        w.OnCustomClickDownSoundChanged(path);
    });
}

void EffectsTabWidget::DeleteCurrentSound()
{
    ClickSoundComboBox* box = m_ui->mouseClickSoundBox;
    m_ui->deleteCustomAudio->hide();
    m_soundList.removeAll(m_currentSound);
    const int removed = box->currentIndex();
    box->setCurrentIndex(0);
    box->removeItem(removed);
    Tell([&](ISettingsWatcher& w) { w.OnCustomClickDownSoundListChanged(m_soundList); });
}

bool EffectsTabWidget::HighlightChecked() const
{
    return m_ui->highlighCursorCheckBox->isChecked() || m_ui->highlightClicksCheckBox->isChecked();
}

void EffectsTabWidget::EnableCursorHighlight(bool on)
{
    m_ui->highligtColorButton->setEnabled(on);
    m_ui->highlightSizeLabel->setEnabled(on);
    m_ui->highlightSizeSlider->setEnabled(on);
    m_ui->cursorHighlighPreview->setEnabled(HighlightChecked());
}

void EffectsTabWidget::EnableCursorPreview(bool on)
{
    m_ui->cursorHighlighPreview->setEnabled(on && HighlightChecked());
}

void EffectsTabWidget::EnableClickHighlight(bool on)
{
    m_ui->highlightClicksLeftButton->setEnabled(on);
    m_ui->highlightClicksRightButton->setEnabled(on);
    m_ui->cursorHighlighPreview->setEnabled(HighlightChecked());
}

void EffectsTabWidget::EnableClickSound(bool on)
{
    m_ui->mouseClickSoundBox->setEnabled(on);
    m_ui->deleteCustomAudio->setEnabled(on);
}

void EffectsTabWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
    {
        const int selected = m_ui->mouseClickSoundBox->currentIndex();
        m_ui->Retranslate();
        FillSoundBox();
        if (selected >= 0)
            m_ui->mouseClickSoundBox->setCurrentIndex(selected);
    }
    MFrame::changeEvent(event);
}
}
