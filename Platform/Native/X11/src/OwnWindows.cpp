/*
 * Keeps track of which windows belong to this process by merging two sources: the ids of Qt's
 * native windows, stored by Refresh() under a mutex, and the ids held by ExcludedWindows. The
 * stored set changes only when Refresh() runs again. The free functions at the end fetch a
 * window's description through the window list service and read single fields from it, with a
 * fixed fallback for a null description.
 */
#include "Native/CaptureExclusion.h"
#include "Native/Services.h"
#include "Native/WindowList.h"

#include <QGuiApplication>
#include <QWindow>

#include <unistd.h>

namespace Native
{
OwnWindows& OwnWindows::Instance()
{
    static OwnWindows windows;
    return windows;
}

void OwnWindows::Refresh()
{
    std::set<std::uint32_t> ids;
    // The cast gives null when there is no application object or only a non-GUI one, and the
    // stored set then becomes empty. Windows without a platform handle are skipped because winId()
    // would create a native window for them.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        for (QWindow* window : QGuiApplication::allWindows())
            if (window->handle())
                ids.insert(static_cast<std::uint32_t>(window->winId()));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ids = std::move(ids);
}

// Windows kept out of recordings are ours even when they appeared after the last Refresh().
bool OwnWindows::Contains(std::uint32_t windowId) const
{
    {
        // The inner scope releases m_mutex before ExcludedWindows is asked, so the lock is not
        // held during that call.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_ids.count(windowId) != 0)
            return true;
    }
    return ExcludedWindows::Instance().Contains(windowId);
}

std::set<std::uint32_t> OwnWindows::Ids() const
{
    std::set<std::uint32_t> ids = ExcludedWindows::Instance().Ids();
    std::lock_guard<std::mutex> lock(m_mutex);
    ids.insert(m_ids.begin(), m_ids.end());
    return ids;
}

int OwnWindows::OwnPid()
{
    return static_cast<int>(getpid());
}
}

namespace Korvel::Util
{
CFDictionaryPtr CreateWindowDescriptionDictForWinId(unsigned long windowId)
{
    std::shared_ptr<Native::IWindowList> list = Native::Services::WindowList();
    return list ? list->Describe(static_cast<std::uint32_t>(windowId)) : nullptr;
}

CGRect GetWindowBoundsFromWindowDescriptionDict(const CFDictionaryPtr& description)
{
    return description ? description->bounds : CGRect{};
}

unsigned long GetWindowNumberFromWindowDescriptionDict(const CFDictionaryPtr& description)
{
    return description ? description->number : 0;
}

int GetWindowOwnerPidFromWindowDescriptionDict(const CFDictionaryPtr& description)
{
    return description ? description->ownerPid : -1;
}

std::string GetWindowOwnerNameFromWindowDescriptionDict(const CFDictionaryPtr& description)
{
    return description ? description->ownerName : std::string();
}

std::string GetWindowNameFromWindowDescriptionDict(const CFDictionaryPtr& description)
{
    return description ? description->windowName : std::string();
}
}
