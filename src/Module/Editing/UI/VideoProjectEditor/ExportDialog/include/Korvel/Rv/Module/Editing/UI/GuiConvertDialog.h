#pragma once

#include "Korvel/Rv/Module/Editing/UI/AbstractConvertDialog.h"

#include <QPointer>

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Rv
{
class ConvertationSettings;
class IConvertationSettingsController;
}

namespace Korvel::Rv::Module::Editing::UI
{
class ConvertDialog;

// The page's handle on its ConvertDialog: a QObject child of the page that forwards every call to
// the dialog (a QDialog child of the same parent) while the dialog lives. Once the dialog is gone
// the calls answer as for an empty, hidden dialog.
class GuiConvertDialog : public AbstractConvertDialog
{
    Q_OBJECT
public:
    GuiConvertDialog(const std::shared_ptr<IConvertationSettingsController>& controller,
                     const std::shared_ptr<ConvertationSettings>& settings,
                     const std::shared_ptr<Korvel::App::ICustomizationManager>& customization, QWidget* parent);
    // Schedules the dialog's deletion.
    ~GuiConvertDialog() override;

    void SetOutputDirPath(const QString& path) override;
    void SetProject(const std::shared_ptr<IProject>& project,
                    const std::shared_ptr<const IProjectStreamsBuilder>& streamsBuilder) override;
    void UnloadProject() override;
    QString GetOutputFilePath() const override;
    bool IsProjectLoaded() const override;
    void SetCutIntervals(const CutIntervals& intervals) override;
    boost::intrusive_ptr<const Korvel::Conf::IPreset> GetCurrentPreset() const override;
    bool IsVelocopyUsageDisabled() const override;
    // Centred on the screen under the mouse; the wrapper may be destroyed while it runs.
    int Exec() override;
    void Close() override;

    bool event(QEvent* event) override;

private:
    QPointer<ConvertDialog> m_dialog;
};
}
