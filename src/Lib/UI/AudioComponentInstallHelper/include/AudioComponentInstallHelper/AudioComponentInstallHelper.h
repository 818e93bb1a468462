#pragma once

// The provider is complete here, so that a container can build the helper wherever it is
// resolved.
#include "Korvel/Rv/IAudioProvider.h"

#include <memory>

class QAction;

namespace Korvel::Rv::UI
{
// Keeps the menus' install and uninstall actions of the system-audio component in step with
// the provider: an install action is enabled and visible exactly while the component can be
// installed, an uninstall action while it can be uninstalled. It polls the provider once a
// second while it holds actions of an installable provider, and installs or uninstalls when an
// action is triggered. The actions stay the menus'. GUI thread only.
class AudioComponentInstallHelper
{
public:
    enum ActionType
    {
        Install = 0,
        Uninstall = 1,
    };

    explicit AudioComponentInstallHelper(const std::shared_ptr<IAudioProvider>& provider);
    ~AudioComponentInstallHelper();

    AudioComponentInstallHelper(const AudioComponentInstallHelper&) = delete;
    AudioComponentInstallHelper& operator=(const AudioComponentInstallHelper&) = delete;

    // Null actions are ignored.
    void RegisterAction(QAction* action, ActionType type);
    // The action leaves its group and keeps its current state.
    void UnregisterAction(QAction* action);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
