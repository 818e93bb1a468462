#pragma once

#include "Korvel/DesktopNotification/IPresenter.h"
#include "Korvel/PropagateConstPtr.h"

#include <QString>

namespace Korvel::DesktopNotification
{
// Shows notifications through the notification server and routes the user's answer back:
// a click on the notification or on its accept button accepts it, dismissing it rejects it.
// Keeps at most `maxShown` of its notifications on the desktop by replacing the oldest.
class NativePresenter : public IPresenter
{
public:
    NativePresenter(int timeoutMs, int maxShown, const QString& name);
    ~NativePresenter() override;

    void ShowNotification(const std::shared_ptr<INotification>& notification) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
