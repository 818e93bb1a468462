#pragma once

#include "Korvel/Rv/Module/Editing/UI/RvPlayer.h"

#include <Korvel/Rv/Project/IProject.h>
#include <Korvel/Rv/Project/IProjectStreamsBuilder.h>

#include <memory>

namespace Korvel::Rv::Module::Editing::UI
{
// The player of the video editor page: loads a recording project through the project streams
// builder and unloads it once the engine has let go of its streams. GUI thread only.
class PlayerWidget : public RvPlayer
{
public:
    explicit PlayerWidget(QWidget* parent);
    ~PlayerWidget() override;

    void SetProjectSetreamsBuilder(const std::shared_ptr<Korvel::Rv::IProjectStreamsBuilder>& builder);
    // Unloads the current project, then loads `project` and stands at time 0, not playing. On any
    // failure (no builder, the builder throws, the project gives no streams) the failure is logged
    // and the widget stays unloaded.
    void LoadFile(const std::shared_ptr<const Korvel::Rv::IProject>& project);
    void UnloadFile();
    bool IsLoaded() const;
    void DestroyPlayerSystemAndClearStreams();

protected:
    // Unloads unless the top-level window was minimized.
    void hideEvent(QHideEvent* event) override;

private:
    // Waits until the engine holds no reference to the streams, at most a bounded time.
    void WaitForEngineToReleaseStreams();
    // Drops what a failed load left behind.
    void AbandonLoad();

    std::shared_ptr<Korvel::Rv::IProjectStreamsBuilder> m_projectStreamsBuilder;
    bool m_unloaded = true;
};
}
