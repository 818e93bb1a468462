#include "Common/PlatformHelpers.h"

#include "Native/Services.h"

#include <unistd.h>

#include <set>

namespace Korvel::Rv
{
std::vector<int> GetPidsOfVisibleWindows(const std::function<bool(const boost::intrusive_ptr<const __CFDictionary>&)>& skip)
{
    const std::set<int> excluded = {static_cast<int>(getpid())};
    std::vector<int> pids;
    std::shared_ptr<Native::IWindowList> list = Native::Services::WindowList();
    if (!list)
        return pids;
    for (const CFDictionaryPtr& description : list->OnScreenFrontToBack())
    {
        const int pid = Korvel::Util::GetWindowOwnerPidFromWindowDescriptionDict(description);
        if (excluded.count(pid))
            continue;
        if (!skip || !skip(description))
            pids.push_back(pid);
    }
    return pids;
}

std::vector<int> GetPidsOfVisibleWindows(const CGPoint& point)
{
    return GetPidsOfVisibleWindows([point](const boost::intrusive_ptr<const __CFDictionary>& description) {
        return !CGRectContainsPoint(Korvel::Util::GetWindowBoundsFromWindowDescriptionDict(description), point);
    });
}

CGRect GetWindowRect(unsigned long windowId)
{
    return Korvel::Util::GetWindowBoundsFromWindowDescriptionDict(
        Korvel::Util::CreateWindowDescriptionDictForWinId(windowId));
}

QRect GetWindowQRect(unsigned long windowId)
{
    return QRectFromCGRect(GetWindowRect(windowId));
}

bool WindowIDIsValid(unsigned long windowId)
{
    std::shared_ptr<Native::IWindowList> list = Native::Services::WindowList();
    return list && list->Exists(static_cast<std::uint32_t>(windowId));
}
}
