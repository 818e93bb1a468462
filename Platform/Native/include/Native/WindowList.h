#pragma once

// Top-level windows of the desktop, as the window picker, still grabber and helpers see them.

#include "Native/CGCompat.h"

#include <boost/intrusive_ptr.hpp>

#include <QRect>
#include <QString>

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// A description of one window (the values are read once; a description of a window that
// vanished keeps what was read).
struct __CFDictionary : Native::RefCounted
{
    std::uint32_t number = 0;   // client window id
    std::uint32_t frame = 0;    // top-level ancestor (the window manager's frame, or the window itself)
    CGRect bounds;              // outer rectangle of the frame in root pixels
    int ownerPid = -1;          // -1 when unknown
    std::string ownerName;      // class, or a system name ("Dock", "Finder", "Window Server")
    std::string windowName;
    std::string wmClass;        // the class part of WM_CLASS
    std::string wmInstance;     // the instance part of WM_CLASS
    std::string windowType;     // "normal", "dock", "desktop", ...
    bool overrideRedirect = false;
    bool onScreen = false;
};

using CFDictionaryPtr = boost::intrusive_ptr<const __CFDictionary>;

namespace Native
{
using WindowDescription = __CFDictionary;

class IWindowList
{
public:
    virtual ~IWindowList() = default;
    // The windows on screen, front to back.
    virtual std::vector<CFDictionaryPtr> OnScreenFrontToBack() = 0;
    // The on-screen windows stacked above `number`'s frame, front to back.
    virtual std::vector<CFDictionaryPtr> AboveWindow(std::uint32_t number) = 0;
    // Null when the window does not exist.
    virtual CFDictionaryPtr Describe(std::uint32_t number) = 0;
    virtual bool Exists(std::uint32_t number) = 0;
};

// This process's id and the native ids of its Qt windows.
class OwnWindows
{
public:
    static OwnWindows& Instance();
    // Re-reads QGuiApplication::allWindows(); GUI thread only.
    void Refresh();
    bool Contains(std::uint32_t windowId) const;
    // The ids read by the last Refresh(), and the windows kept out of recordings (ExcludedWindows).
    std::set<std::uint32_t> Ids() const;
    static int OwnPid();

private:
    OwnWindows() = default;
    mutable std::mutex m_mutex;
    std::set<std::uint32_t> m_ids;
};
}

namespace Korvel::Util
{
CFDictionaryPtr CreateWindowDescriptionDictForWinId(unsigned long windowId);
CGRect GetWindowBoundsFromWindowDescriptionDict(const CFDictionaryPtr& description);
unsigned long GetWindowNumberFromWindowDescriptionDict(const CFDictionaryPtr& description);
int GetWindowOwnerPidFromWindowDescriptionDict(const CFDictionaryPtr& description);
std::string GetWindowOwnerNameFromWindowDescriptionDict(const CFDictionaryPtr& description);
std::string GetWindowNameFromWindowDescriptionDict(const CFDictionaryPtr& description);
}
