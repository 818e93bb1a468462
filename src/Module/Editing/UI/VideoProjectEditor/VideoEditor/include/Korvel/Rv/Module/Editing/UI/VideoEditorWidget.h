#pragma once

#include "Korvel/Rv/Module/Editing/UI/PlayerActionID.h"

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/Converting/ConvertationContext.h>
#include <Korvel/Rv/Project/IProject.h>
#include <Korvel/Rv/Sharing/SharingType.h>

#include <QWidget>

#include <memory>

class QAction;

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Rv
{
class ConvertationSettings;
class GlobalHotkeyGuard;
class IConvertationSettingsController;
class IProjectStreamsBuilder;
class ISimpleAudioPlayer;
class IUiSettings;
class PathsSettings;
}

namespace Korvel::Rv::Module::Editing::UI
{
// The editor window's page for a recording: the player above its control bar, and the export
// dialog, made on first use and kept in step with the project, the trim state and the output
// folder the user chose. It answers the conversion request of the trimmed recording and tracks
// whether the current trim state has been saved. GUI thread only.
class VideoEditorWidget : public QWidget
{
    Q_OBJECT
public:
    // A null customization, streams builder or paths settings throws std::logic_error.
    VideoEditorWidget(const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
                      const std::shared_ptr<IConvertationSettingsController>& convertationSettingsController,
                      const std::shared_ptr<ConvertationSettings>& convertationSettings,
                      const std::shared_ptr<PathsSettings>& pathsSettings,
                      const std::shared_ptr<IUiSettings>& uiSettings,
                      const std::shared_ptr<IProjectStreamsBuilder>& projectStreamsBuilder,
                      const std::shared_ptr<ISimpleAudioPlayer>& simpleAudioPlayer, QWidget* parent);
    ~VideoEditorWidget() override;

    // False, and nothing else of the page changed, when the player cannot load the project.
    bool LoadProject(const std::shared_ptr<IProject>& project);
    void UnloadProject();
    bool IsProjectLoaded() const;
    // Trimmed, and not saved since the last change.
    bool HasUnsavedChanges() const;
    // Pauses, then runs the export dialog modally: 1 when the user saved this page's current
    // project, 0 otherwise.
    int ExecSaveAsDialog();
    // The request for the current state; the video part's project is left for the caller. Without a
    // loaded project: an empty request (with an empty video part) and an error in the log.
    ConvertationContext GetConvertationContext();
    void DestroyPlayerSystemAndClearStreams();
    void OnFinishConvertation(bool success);
    // Closes the export dialog from the event loop, never from the caller's frame.
    void CloseConvertDialog();
    void SetFitVideoToPlayerEnabled(bool enabled);
    // The guard the page's boxes hold the global hotkeys with while they run.
    void SetHotkeyGuard(const std::shared_ptr<GlobalHotkeyGuard>& guard);
    void LinkAction(QAction* action, PlayerActionID id);

signals:
    void SaveButtonClicked();
    void FrameSaved(const QString& screenshotPath);
    void PlaybackEndedOnEOS();
    void ShareRequested(Korvel::Rv::Service::Sharing::Type type);
    void BeforeExportProject();
    void ConvertDialogShowAborted();
    void ConvertDialogOpened();

protected:
    void changeEvent(QEvent* event) override;

private:
    class UI;
    class Impl;
    Korvel::PropagateConstPtr<UI, Korvel::UniquePtr> m_ui;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
