#include "SettingsDialog/Widgets/Files/FilesTabWidget.h"

#include "SettingsDialog/Widgets/Files/FilesTabWidgetForm.h"

#include "Common/Helpers.h"
#include "FS/PathValidation.h"
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Rv/UserSettings/UserValueTypes.h"
#include "Korvel/Util/PathUtils.h"
#include "KorvelWidget/KLabel.h"
#include "SettingsController/ISettingsWatcher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPushButton>
#include <QSlider>

#include <glog/logging.h>

namespace Korvel::Rv::UI
{
FilesTabWidget::FilesTabWidget(QWidget* parent)
    : MFrame(parent)
    , m_ui(std::make_unique<UI>(this))
{
    m_ui->Retranslate();
    m_ui->screenshotFormat->addItems(
        {ScreenshotFormat::PNG.toUpper(), ScreenshotFormat::BMP.toUpper(), ScreenshotFormat::JPG.toUpper()});
    connect(m_ui->screenshotFormat, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { OnFormatChanged(m_ui->screenshotFormat->itemText(index)); });
    m_ui->screenshotQualityFrame->hide();

    m_ui->screenshotQualitySlider->setRange(ConvertationSettings::MIN_SCREENSHOT_QUALITY,
                                            ConvertationSettings::MAX_SCREENSHOT_QUALITY);
    connect(m_ui->screenshotQualitySlider, &QSlider::valueChanged, this, &FilesTabWidget::OnQualityChanged);
    m_ui->screenshotQualitySlider->setValue(90);

    connect(m_ui->selectDirectoryResultsSave, &QPushButton::clicked, this,
            [this] { SelectDirectoryFromOpenDialog(m_ui->directoryResultsSave); });
    connect(m_ui->directoryResultsSave, &QComboBox::currentTextChanged, this, &FilesTabWidget::OnFolderChanged);
    connect(m_ui->deleteTemporaryFiles, &QCheckBox::stateChanged, this, [this](int state) {
        if (m_watcher)
            m_watcher->OnDeleteProjectAfterConversionChanged(state == Qt::Checked);
    });
}

FilesTabWidget::~FilesTabWidget() = default;

void FilesTabWidget::SetPathSettings(const NotNull<std::shared_ptr<PathsSettings>>& settings)
{
    m_paths = settings;
}

void FilesTabWidget::SetConvertationSettings(const NotNull<std::shared_ptr<ConvertationSettings>>& settings)
{
    m_convertation = settings;
}

void FilesTabWidget::SetSettingsManager(const NotNull<std::shared_ptr<App::ISettingsManager>>& settingsManager)
{
    m_settingsManager = settingsManager;
}

void FilesTabWidget::SetSettingsWatcher(const std::shared_ptr<ISettingsWatcher>& watcher)
{
    m_watcher = watcher;
}

void FilesTabWidget::SelectDirectoryFromOpenDialog(QComboBox* list)
{
    QString path = list->currentData(Qt::UserRole).toString();
    if (!GetExisitingDirectory(this, QCoreApplication::translate("FilesTabWidget", "Select capture folder"),
                               m_closeCallback, path) ||
        path.isEmpty())
        return;
    path += QLatin1Char('/');
    int index = -1;
    for (int item = 0; item < list->count() && index < 0; ++item)
        if (list->itemData(item, Qt::UserRole).toString() == path)
            index = item;
    if (index < 0)
    {
        list->addItem(path, path);
        index = list->count() - 1;
    }
    list->setCurrentIndex(index);
}

bool FilesTabWidget::ValidateSettings()
{
    const QString path = m_ui->directoryResultsSave->currentData(Qt::UserRole).toString();
    UpdateWarning(path);
    return CheckPathAndAnnoyUserIfInvalid(path, this);
}

void FilesTabWidget::RestoreSettings()
{
    const QString defaultFolder = m_paths->GetDefaultResultsFolderPath();
    const QString currentFolder = m_paths->GetResultsFolderPath();
    m_ui->directoryResultsSave->clear();
    AddFolderItem(defaultFolder);
    if (currentFolder != defaultFolder)
    {
        m_ui->directoryResultsSave->insertSeparator(1);
        AddFolderItem(currentFolder);
        m_ui->directoryResultsSave->setCurrentIndex(2);
    }

    const QString extension = m_paths->GetScreenshotsFileExt();
    int format = 0;
    for (int item = 0; item < m_ui->screenshotFormat->count(); ++item)
    {
        if (GetFileExtesionByFormatString(m_ui->screenshotFormat->itemText(item))
                .compare(extension, Qt::CaseInsensitive) == 0)
        {
            format = item;
            break;
        }
    }
    m_ui->screenshotFormat->setCurrentIndex(format);

    m_ui->screenshotQualitySlider->setValue(m_convertation->GetScreenshotQuality());
    m_ui->deleteTemporaryFiles->setChecked(m_convertation->IsDeleteProjectAfterConversion());
}

void FilesTabWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->Retranslate();
    MFrame::changeEvent(event);
}

void FilesTabWidget::hideEvent(QHideEvent* event)
{
    if (m_closeCallback)
        m_closeCallback();
    MFrame::hideEvent(event);
}

void FilesTabWidget::OnFormatChanged(const QString& text)
{
    const QString extension = text.toLower();
    if (m_watcher)
        m_watcher->OnScreenshotFileExtChanged(extension);
    m_ui->screenshotQualityFrame->setVisible(extension == ScreenshotFormat::JPG);
}

void FilesTabWidget::OnQualityChanged(int value)
{
    m_ui->screenshotQualityValue->setOriginalText(QString::number(value) + QStringLiteral(" %"));
    if (m_watcher)
        m_watcher->OnScreenshotQualityChanged(value);
}

void FilesTabWidget::OnFolderChanged(const QString& path)
{
    if (m_watcher)
        m_watcher->ResultFolderPathChanged(path);
    UpdateWarning(path);
}

void FilesTabWidget::UpdateWarning(const QString& path)
{
    QString reason;
    if (Util::IsThisPathValid(path, &reason))
    {
        m_ui->directoryResultsSaveWarningLabel->hide();
        return;
    }
    m_ui->directoryResultsSaveWarningLabel->setOriginalText(reason);
    m_ui->directoryResultsSaveWarningLabel->show();
}

// A listed folder exists: a missing one is created with its missing parents.
void FilesTabWidget::AddFolderItem(const QString& path)
{
    if (!path.isEmpty() && !QDir(path).exists() && !QDir(path).mkpath(QStringLiteral(".")))
        LOG(WARNING) << "The folder " << path.toStdString() << " could not be created";
    m_ui->directoryResultsSave->addItem(path, path);
}
}
