#include "AudioComponentInstallHelper/AudioComponentInstallHelper.h"

#include "Korvel/NotNull.h"
#include "Korvel/Rv/IAudioProvider.h"

#include <QAction>
#include <QActionGroup>
#include <QMap>
#include <QTimer>

namespace Korvel::Rv::UI
{
namespace
{
constexpr int REFRESH_INTERVAL_MS = 1000;

void SetGroupShown(QActionGroup& group, bool shown)
{
    group.setEnabled(shown);
    group.setVisible(shown);
}
}

struct AudioComponentInstallHelper::Impl
{
    Korvel::NotNull<std::shared_ptr<IAudioProvider>> provider;
    QActionGroup installGroup{nullptr};
    QActionGroup uninstallGroup{nullptr};
    QMap<ActionType, QActionGroup*> groups;
    QTimer refreshTimer;

    explicit Impl(const std::shared_ptr<IAudioProvider>& audioProvider)
        : provider(audioProvider)
    {
        SetGroupShown(installGroup, false);
        SetGroupShown(uninstallGroup, false);
        groups.insert(Install, &installGroup);
        groups.insert(Uninstall, &uninstallGroup);
        QObject::connect(&installGroup, &QActionGroup::triggered, &installGroup, [this] { OnInstallTriggered(); },
                         Qt::DirectConnection);
        QObject::connect(&uninstallGroup, &QActionGroup::triggered, &uninstallGroup,
                         [this] { OnUninstallTriggered(); }, Qt::DirectConnection);
        refreshTimer.setSingleShot(false);
        refreshTimer.setInterval(REFRESH_INTERVAL_MS);
        refreshTimer.setTimerType(Qt::CoarseTimer);
        QObject::connect(&refreshTimer, &QTimer::timeout, &refreshTimer, [this] { Refresh(); });
    }

    ~Impl()
    {
        for (QActionGroup* group : {&installGroup, &uninstallGroup})
            for (QAction* action : group->actions())
                action->setActionGroup(nullptr);
    }

    bool CanInstall() const { return provider->IsInstallable() && provider->CanInstall(); }
    bool CanUninstall() const { return provider->IsInstallable() && provider->CanUninstall(); }

    void Refresh()
    {
        SetGroupShown(installGroup, CanInstall());
        SetGroupShown(uninstallGroup, CanUninstall());
    }

    void OnInstallTriggered()
    {
        if (CanInstall())
            provider->Install();
        Refresh();
    }

    void OnUninstallTriggered()
    {
        if (CanUninstall())
            provider->Uninstall();
        Refresh();
    }

    // Polls only while there is something to show and the provider can install at all.
    void UpdateTimer()
    {
        const bool holdsActions = !installGroup.actions().isEmpty() || !uninstallGroup.actions().isEmpty();
        const bool wanted = provider->IsInstallable() && holdsActions;
        if (wanted && !refreshTimer.isActive())
            refreshTimer.start();
        else if (!wanted && refreshTimer.isActive())
            refreshTimer.stop();
    }
};

AudioComponentInstallHelper::AudioComponentInstallHelper(const std::shared_ptr<IAudioProvider>& provider)
    : m_impl(std::make_unique<Impl>(provider))
{
}

AudioComponentInstallHelper::~AudioComponentInstallHelper() = default;

void AudioComponentInstallHelper::RegisterAction(QAction* action, ActionType type)
{
    if (!action)
        return;
    QActionGroup* group = m_impl->groups.value(type, nullptr);
    if (!group)
        return;
    group->addAction(action);
    m_impl->UpdateTimer();
}

void AudioComponentInstallHelper::UnregisterAction(QAction* action)
{
    if (!action)
        return;
    action->setActionGroup(nullptr);
    m_impl->UpdateTimer();
}
}
