#pragma once

#include "Korvel/DesktopNotification/INotification.h"

#include <memory>

namespace Korvel::DesktopNotification
{
// Shows notifications on the desktop. Call on the GUI thread; returns at once.
class IPresenter
{
public:
    virtual ~IPresenter() = default;
    // A null notification is ignored.
    virtual void ShowNotification(const std::shared_ptr<INotification>& notification) = 0;
};
}
