#pragma once

#include "Korvel/DesktopNotification/IPresenter.h"

#include <QString>

#include <memory>

namespace Korvel::DesktopNotification::Presenter
{
// Makes the presenters of the process.
class Factory
{
public:
    static Factory& GetInstance();

    // A presenter named `name` (used in logs and by the test sink) whose notifications expire
    // after `timeoutMs` milliseconds (0: never; negative: the server's default) and of which at
    // most `maxShown` are on the desktop at once: a further one replaces the oldest. A
    // `maxShown` of 0 or less sets no limit.
    std::shared_ptr<IPresenter> CreateNativePresenterOrCustomWithParams(int timeoutMs, int maxShown,
                                                                        const QString& name);

private:
    Factory() = default;
};
}
