/*
 * Hands out the process's one factory, built on the first call, which makes a new NativePresenter
 * with its own limit for each request.
 */
#include "Korvel/DesktopNotification/Presenter.h"

#include "NativePresenter.h"

namespace Korvel::DesktopNotification::Presenter
{
Factory& Factory::GetInstance()
{
    static Factory factory;
    return factory;
}

std::shared_ptr<IPresenter> Factory::CreateNativePresenterOrCustomWithParams(int timeoutMs, int maxShown,
                                                                            const QString& name)
{
    return std::make_shared<NativePresenter>(timeoutMs, maxShown, name);
}
}
