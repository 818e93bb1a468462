/*
 * Ties the widgets that ConvertDialogUi builds to the project, the presets widget and the output
 * file. The extension label is the one store of the current extension: a preset choice rewrites
 * it, and the name limit, the validator and the output path take it from there. Typed text passes
 * the validator, but QLineEdit::setText does not ask it, so names set by code are cut with
 * OutputFileName::Limited first. The loaded project and the name text together decide whether Save
 * is enabled.
 */
#include "Korvel/Rv/Module/Editing/UI/ConvertDialog.h"

#include "ConvertDialogUi.h"
#include "OutputFileName.h"
#include "OutputNameValidator.h"

#include <FS/PathValidation.h>
#include <MMWidgets/MMPresetsWidget.h>
#include <RvUiWidgets/ModalChoosers.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <glog/logging.h>

namespace Korvel::Rv::Module::Editing::UI
{
namespace
{
// Longer names cannot be typed; a name taken from a recording is cut to it.
constexpr int MAX_NAME_LENGTH = 100;
}

struct ConvertDialog::Impl
{
    explicit Impl(QDialog* dialog) : ui(dialog), validator(new OutputNameValidator(dialog)) {}

    ConvertDialogUi ui;
    // A Qt child of the dialog, like the widgets in `ui`; destroying Impl deletes none of them.
    OutputNameValidator* validator;
    std::shared_ptr<IProject> project;
    std::shared_ptr<const IProjectStreamsBuilder> streamsBuilder;
};

ConvertDialog::ConvertDialog(const std::shared_ptr<IConvertationSettingsController>& controller,
                             const std::shared_ptr<ConvertationSettings>& settings, QWidget* parent)
    : QDialog(parent), m_impl(new Impl(this))
{
    auto& ui = m_impl->ui;
    setObjectName(QStringLiteral("ConvertDialog"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                   | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);

    // close() on a visible QDialog ends in reject(), so Cancel shares the CloseRequested emitted
    // there.
    connect(ui.cancelSaveButtons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(ui.cancelSaveButtons, &QDialogButtonBox::accepted, this, &ConvertDialog::OnSave);
    connect(ui.advancedPresetsSettingsButton, &QPushButton::clicked, ui.presetsWidget,
            &Korvel::Rv::UI::MMPresetsWidget::ShowAdvancedPresetsSettingsDialog);
    // Connected before the widget gets its settings below, so that a preset selected while it
    // fills also reaches the label and the validator.
    connect(ui.presetsWidget, &Korvel::Rv::UI::MMPresetsWidget::PresetSelected, this,
            &ConvertDialog::OnPresetSelected);
    connect(ui.browseButton, &QPushButton::clicked, this, &ConvertDialog::OnBrowse);
    connect(ui.saveToComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &ConvertDialog::OnFolderChosen);
    connect(ui.fileNameLineEdit, &QLineEdit::textChanged, this, &ConvertDialog::UpdateSaveButton);

    ui.fileNameLineEdit->setMaxLength(MAX_NAME_LENGTH);
    m_impl->validator->SetExtension(ui.extensionLabel->text());
    ui.fileNameLineEdit->setValidator(m_impl->validator);

    ui.presetsWidget->SetConvertationSettings(settings);
    ui.presetsWidget->SetConvertationSettingsController(controller);
    // The empty field has sent no textChanged yet, so Save has to be turned off by hand.
    UpdateSaveButton();

    // Polishing applies the style sheet first; otherwise the size fixed below would be measured
    // without its fonts and paddings.
    ensurePolished();
    adjustSize();
    setFixedSize(minimumSize());
}

ConvertDialog::~ConvertDialog() = default;

// Selects the folder in the list, adding it when missing. The path is made absolute and clean
// before the search, so "/a/First/" and "/a/First/../First" share one entry, while "/a/first" gets
// its own. An empty path becomes the current directory. Whether the folder can be used is checked
// only in OnSave.
void ConvertDialog::SetOutputDirPath(const QString& path)
{
    QComboBox* folders = m_impl->ui.saveToComboBox;
    const QString folder = QDir::toNativeSeparators(QDir(path).absolutePath());
    // Silently: adding the first item selects it, and only the user's choices are announced.
    const bool wasBlocked = folders->blockSignals(true);
    int index = folders->findText(folder, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
    {
        index = folders->count();
        folders->addItem(folder);
    }
    folders->setCurrentIndex(index);
    folders->blockSignals(wasBlocked);
}

// Takes over the project and proposes its file name without the last extension:
// "holiday.part.2.mp4" gives "holiday.part.2". A null project unloads the one before and empties
// the name.
void ConvertDialog::SetProject(const std::shared_ptr<IProject>& project,
                               const std::shared_ptr<const IProjectStreamsBuilder>& streamsBuilder)
{
    if (!project)
    {
        LOG(ERROR) << "Export dialog: no project to export, saving stays off";
        UnloadProject();
        m_impl->ui.fileNameLineEdit->clear();
        return;
    }
    m_impl->project = project;
    m_impl->streamsBuilder = streamsBuilder;
    const QString name = QString::fromStdString(project->GetFilePath().stem().utf8string());
    m_impl->ui.fileNameLineEdit->setText(
        OutputFileName::Limited(name, m_impl->ui.extensionLabel->text(), MAX_NAME_LENGTH));
    // Needed besides the textChanged connection: when the field already holds the same name,
    // setText sends no signal and Save would stay off.
    UpdateSaveButton();
    // Comes after the name is set: if the widget now selects another preset, OnPresetSelected cuts
    // the new name and not the old one.
    m_impl->ui.presetsWidget->SetProject(project, streamsBuilder);
}

void ConvertDialog::UnloadProject()
{
    m_impl->ui.presetsWidget->UnloadProject();
    m_impl->streamsBuilder.reset();
    m_impl->project.reset();
    UpdateSaveButton();
}

// Joins the fields as they stand, "/out" + "/" + "clip" + ".mp4", without checking the name or the
// folder.
QString ConvertDialog::GetOutputFilePath() const
{
    const auto& ui = m_impl->ui;
    return ui.saveToComboBox->currentText() + QDir::separator() + ui.fileNameLineEdit->text()
           + ui.extensionLabel->text();
}

bool ConvertDialog::IsProjectLoaded() const
{
    return m_impl->project != nullptr;
}

void ConvertDialog::SetCutIntervals(const AbstractConvertDialog::CutIntervals& intervals)
{
    m_impl->ui.presetsWidget->SetCutIntervals(intervals);
}

// Each call returns a new copy, or null when no preset is selected.
boost::intrusive_ptr<const Korvel::Conf::IPreset> ConvertDialog::GetCurrentPreset() const
{
    const auto selected = m_impl->ui.presetsWidget->GetSelectedPreset();
    return selected ? selected->Copy() : nullptr;
}

bool ConvertDialog::IsVelocopyUsageDisabled() const
{
    return m_impl->ui.presetsWidget->IsVelocopyUsageDisabled();
}

// Cancel, Escape and the window's close button all arrive here. The signal goes out before the
// dialog hides, and a reject of a hidden dialog sends none.
void ConvertDialog::reject()
{
    if (isVisible())
        emit CloseRequested();
    QDialog::reject();
}

void ConvertDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_impl->ui.Retranslate();
    QDialog::changeEvent(event);
}

// Repeats the conditions of UpdateSaveButton, because the button box's accepted signal can arrive
// while Save is disabled.
void ConvertDialog::OnSave()
{
    if (!IsProjectLoaded())
    {
        LOG(ERROR) << "Export dialog: Save without a project refused";
        return;
    }
    if (!OutputFileName::IsUsable(m_impl->ui.fileNameLineEdit->text()))
        return;
    // The check may show an alert, whose loop may close or destroy the dialog.
    QPointer<ConvertDialog> self(this);
    const bool valid = CheckPathAndAnnoyUserIfInvalid(m_impl->ui.saveToComboBox->currentText(), this);
    // The project is asked for again, since it may have been unloaded while the alert was up.
    if (!self || !valid || !IsProjectLoaded())
        return;
    // The dialog is hidden first, so receivers of SaveButtonClicked run with it gone from the
    // screen but before the modal run returns.
    accept();
    emit SaveButtonClicked();
}

void ConvertDialog::OnBrowse()
{
    const QString start = QDir(m_impl->ui.saveToComboBox->currentText()).absolutePath();
    QPointer<ConvertDialog> self(this);
    const QString chosen = Korvel::Rv::UI::ChooseExistingDirectory(
        this, QCoreApplication::translate("ConvertDialog", "Save to"), start);
    if (!self || chosen.isEmpty())
        return;
    SetOutputDirPath(chosen);
    // SetOutputDirPath is silent, so the user's choice is announced here, also when that folder
    // was already selected.
    emit OutputDirPathChanged(chosen);
}

// An index of -1 means that nothing is selected. The path is sent with Qt's forward slashes, not
// in the native form the list shows.
void ConvertDialog::OnFolderChosen(int index)
{
    if (index < 0)
        return;
    emit OutputDirPathChanged(QDir(m_impl->ui.saveToComboBox->currentText()).absolutePath());
}

void ConvertDialog::OnPresetSelected(const boost::intrusive_ptr<const Korvel::Conf::IPreset>& preset)
{
    if (!preset)
        return;
    auto& ui = m_impl->ui;
    const QString extension = QLatin1Char('.') + QString::fromStdString(preset->GetFileExtension());
    ui.extensionLabel->setText(extension);
    m_impl->validator->SetExtension(extension);
    // A longer extension leaves less room for the name.
    const QString name = ui.fileNameLineEdit->text();
    // A name of 251 bytes fits with ".mp4" (255) but not with ".webm" (256), so its last character
    // goes. Returning to the shorter extension does not bring it back.
    const QString limited = OutputFileName::Limited(name, extension, MAX_NAME_LENGTH);
    if (limited != name)
        ui.fileNameLineEdit->setText(limited);
}

void ConvertDialog::UpdateSaveButton()
{
    m_impl->ui.saveButton->setEnabled(IsProjectLoaded()
                                      && OutputFileName::IsUsable(m_impl->ui.fileNameLineEdit->text()));
}
}
