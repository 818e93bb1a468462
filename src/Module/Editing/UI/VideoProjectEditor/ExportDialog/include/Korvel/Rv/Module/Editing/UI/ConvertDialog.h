#pragma once

#include "Korvel/Rv/Module/Editing/UI/AbstractConvertDialog.h"

#include <Korvel/PropagateConstPtr.h>

#include <QDialog>

namespace Korvel::Rv
{
class ConvertationSettings;
class IConvertationSettingsController;
}

namespace Korvel::Rv::Module::Editing::UI
{
// The modal "save as" dialog of a trimmed recording: file name, destination folder and output
// preset. Save checks the folder (an invalid one is reported and the dialog stays), then accepts
// and emits SaveButtonClicked. Save is offered only for a loaded project and a name a file can
// carry (not empty, not blank, not only dots); the name is kept within the file system's 255 bytes
// together with the extension.
class ConvertDialog : public QDialog
{
    Q_OBJECT
public:
    ConvertDialog(const std::shared_ptr<IConvertationSettingsController>& controller,
                  const std::shared_ptr<ConvertationSettings>& settings, QWidget* parent);
    ~ConvertDialog() override;

    void SetOutputDirPath(const QString& path);
    void SetProject(const std::shared_ptr<IProject>& project,
                    const std::shared_ptr<const IProjectStreamsBuilder>& streamsBuilder);
    void UnloadProject();
    QString GetOutputFilePath() const;
    bool IsProjectLoaded() const;
    void SetCutIntervals(const AbstractConvertDialog::CutIntervals& intervals);
    boost::intrusive_ptr<const Korvel::Conf::IPreset> GetCurrentPreset() const;
    bool IsVelocopyUsageDisabled() const;

    void reject() override;

signals:
    void CloseRequested();
    void SaveButtonClicked();
    void OutputDirPathChanged(const QString& path);

protected:
    void changeEvent(QEvent* event) override;

private:
    void OnSave();
    void OnBrowse();
    void OnFolderChosen(int index);
    void OnPresetSelected(const boost::intrusive_ptr<const Korvel::Conf::IPreset>& preset);
    void UpdateSaveButton();

    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
