#include "AreaSelector/PickingStrategy.h"

#include "HoverPaneCache.h"
#include "WindowElementMatch.h"
#include "X11WindowHitFinder.h"

#include "Common/Helpers.h"
#include "Common/PlatformHelpers.h"

#include "Native/Privacy.h"
#include "Native/Services.h"
#include "Native/WindowList.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>

#include <algorithm>
#include <map>
#include <set>
#include <typeindex>
#include <typeinfo>

namespace Korvel::Rv::Service::AreaSelector
{
namespace
{
enum class WindowType
{
    Regular = 0,
    WindowServer = 1,
    System = 2
};

const std::vector<CFStringRef> elementRoles = {kAXScrollAreaRole, kAXTextAreaRole, kAXImageRole};

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

WindowType GetWindowType(const CFDictionaryPtr& description)
{
    const QString owner = Text(Korvel::Util::GetWindowOwnerNameFromWindowDescriptionDict(description));
    const QString name = Text(Korvel::Util::GetWindowNameFromWindowDescriptionDict(description));
    const QString windowServer = QStringLiteral("Window Server");
    if (owner == QLatin1String("SystemUIServer"))
        return WindowType::System;
    if (owner == windowServer && (name.contains(QLatin1String("Menubar")) || name == QLatin1String("Cursor")))
        return WindowType::System;
    if (owner == QLatin1String("Dock"))
        return WindowType::System;
    if (owner == QLatin1String("Finder") && name.isEmpty())
        return WindowType::System;
    if (owner == windowServer)
        return WindowType::WindowServer;
    return WindowType::Regular;
}

QString GetFormattedWindowTitle(const CFDictionaryPtr& description)
{
    const QString owner = Text(Korvel::Util::GetWindowOwnerNameFromWindowDescriptionDict(description));
    const QString name = Text(Korvel::Util::GetWindowNameFromWindowDescriptionDict(description));
    if (owner.isEmpty())
        return name;
    if (!name.isEmpty())
        return QStringLiteral("%1 - [%2]").arg(owner, name);
    return owner;
}

QRect WindowRect(const CFDictionaryPtr& description)
{
    return QRectFromCGRect(Korvel::Util::GetWindowBoundsFromWindowDescriptionDict(description));
}

Area WindowArea(const CFDictionaryPtr& description)
{
    return Area(WindowRect(description), GetFormattedWindowTitle(description));
}

bool IsAvailable(const CFDictionaryPtr& window, int ownPid)
{
    const Native::OwnWindows& own = Native::OwnWindows::Instance();
    if (Korvel::Util::GetWindowOwnerPidFromWindowDescriptionDict(window) == ownPid || own.Contains(window->number) ||
        own.Contains(window->frame))
        return false;
    return GetWindowType(window) == WindowType::Regular;
}

int OwnPid()
{
    Native::OwnWindows::Instance().Refresh();
    return static_cast<int>(QCoreApplication::applicationPid());
}

// On-screen windows front to back, without the program's own and without system windows.
std::vector<CFDictionaryPtr> GetAvailableWindowDescriptions()
{
    const std::shared_ptr<Native::IWindowList> list = Native::Services::WindowList();
    if (!list)
        return {};
    const int ownPid = OwnPid();
    std::vector<CFDictionaryPtr> result;
    for (const CFDictionaryPtr& window : list->OnScreenFrontToBack())
        if (IsAvailable(window, ownPid))
            result.push_back(window);
    return result;
}

bool AccessibilityGranted()
{
    return Korvel::Util::IsPrivacyAccessGranted(static_cast<Korvel::Util::PrivacyType>(Native::kPrivacyAccessibility)) ==
           0;
}

QString ElementTitle(const AXUIElementPtr& element)
{
    AXValue value;
    if (Native::Ax::AXUIElementCopyAttributeValue(element, kAXTitleAttribute, value) != kAXErrorSuccess)
        return QString();
    const auto* text = std::get_if<std::string>(&value);
    return text ? Text(*text) : QString();
}

bool ElementRole(const AXUIElementPtr& element, std::string& role)
{
    AXValue value;
    if (Native::Ax::AXUIElementCopyAttributeValue(element, kAXRoleAttribute, value) != kAXErrorSuccess)
        return false;
    const auto* text = std::get_if<std::string>(&value);
    if (!text)
        return false;
    role = *text;
    return true;
}

std::vector<AXUIElementPtr> Children(const AXUIElementPtr& element)
{
    CFArrayPtr children;
    if (AXUIElementCopyAttributeValues(element, kAXChildrenAttribute, children) != kAXErrorSuccess || !children)
        return {};
    return std::vector<AXUIElementPtr>(children->elements.begin(), children->elements.end());
}

std::vector<AXUIElementPtr> FindChildWindowsForAppElement(const AXUIElementPtr& application)
{
    std::vector<AXUIElementPtr> windows;
    for (const AXUIElementPtr& child : Children(application))
    {
        std::string role;
        if (ElementRole(child, role) && role == kAXWindowRole)
            windows.push_back(child);
    }
    return windows;
}

// The element of the program's window that the window list found under the point.
AXUIElementPtr WindowElementAt(const AXUIElementPtr& application, const CFDictionaryPtr& window, const QPoint& point)
{
    std::vector<WindowElementInfo> candidates;
    for (const AXUIElementPtr& element : FindChildWindowsForAppElement(application))
    {
        const QRect rect = GetElementQRect(element);
        if (rect.contains(point))
            candidates.push_back({element, rect, ElementTitle(element)});
    }
    return MatchWindowElement(candidates, WindowRect(window),
                              Text(Korvel::Util::GetWindowNameFromWindowDescriptionDict(window)), point);
}

// The window elements of the program of `pid`, with their rectangles and titles; none for a
// window without a known owner.
std::vector<WindowElementInfo> WindowElementsOf(int pid)
{
    std::vector<WindowElementInfo> elements;
    if (pid <= 0)
        return elements;
    for (const AXUIElementPtr& element : FindChildWindowsForAppElement(Native::Ax::AXUIElementCreateApplication(pid)))
        elements.push_back({element, GetElementQRect(element), ElementTitle(element)});
    return elements;
}

bool IsRectCovered(const QRect& rect, const QRegion& covered)
{
    return (covered & rect) == QRegion(rect);
}

// Another program answers the children: a walk over its tree looks at each element once,
// goes no deeper than real widget trees and stops after a bounded number of elements.
struct TreeWalkLimit
{
    bool Enter(const AXUIElementPtr& element, int depth)
    {
        return depth < Native::kMaxElementTreeDepth && visited.size() < std::size_t(Native::kMaxElementsPerWalk) &&
               visited.insert(element->Identity()).second;
    }
    std::set<const void*> visited;
};

// Visible descendants with one of the roles, deepest first, each clipped to its ancestors;
// `covered` grows with every visible element.
void FindVisibleChildrenWithOneOfRoles(const AXUIElementPtr& element, const QRect& parentRect, QRegion& covered,
                                       std::vector<std::pair<AXUIElementPtr, QRect>>& result, TreeWalkLimit& limit,
                                       int depth = 0)
{
    if (!limit.Enter(element, depth))
        return;
    for (const AXUIElementPtr& child : Children(element))
    {
        const QRect visible = GetElementQRect(child) & parentRect;
        if (visible.left() > visible.right() || visible.top() > visible.bottom())
            continue;
        if (IsRectCovered(visible, covered))
            continue;
        if (limit.visited.count(child->Identity()))
            continue;
        FindVisibleChildrenWithOneOfRoles(child, visible, covered, result, limit, depth + 1);
        covered += visible;
        std::string role;
        if (ElementRole(child, role) &&
            std::find_if(elementRoles.begin(), elementRoles.end(), [&](CFStringRef r) { return role == r; }) !=
                elementRoles.end())
            result.emplace_back(child, visible);
    }
}

Area MakeAreaForScreen(const QScreen* screen)
{
    if (!screen)
        return Area();
    QString name = screen->name();
    name.remove(QStringLiteral("\\\\.\\"));
    return Area(MapGlobalToNative(screen->geometry(), screen), name);
}
}

struct PickingStrategy::Impl
{
    PickingMode Mode() const { return modeGetter ? modeGetter() : WindowsAndPanes; }

    // The first available window, front to back, whose bounds contain the point. On the X
    // server only the windows under the point are described.
    CFDictionaryPtr FrontMostAvailableAt(const QPoint& point)
    {
        const std::shared_ptr<Native::IWindowList> list = Native::Services::WindowList();
        overX = list && FinderApplies(*list);
        if (overX)
        {
            if (const auto clients = finder.ClientsAt(point))
            {
                const int ownPid = OwnPid();
                for (std::uint32_t client : *clients)
                {
                    const CFDictionaryPtr window = finder.Describe(*list, client);
                    if (window && window->onScreen && IsAvailable(window, ownPid) && WindowRect(window).contains(point))
                        return window;
                }
                return nullptr;
            }
        }
        for (const CFDictionaryPtr& window : GetAvailableWindowDescriptions())
            if (WindowRect(window).contains(point))
                return window;
        return nullptr;
    }

    // The pane under the point inside the window found, else none (the whole window). Over
    // the X server's windows what was found is kept while the windows stay as they are (see
    // HoverPaneCache), so that moving within one element asks the program nothing.
    std::optional<Area> PaneAt(const CFDictionaryPtr& hit, const QPoint& point)
    {
        const bool keep = overX;
        const std::uint32_t number = hit->number;
        const std::uint64_t generation = keep ? finder.Generation() : 0;
        const HoverPaneCache::Clock::time_point now = HoverPaneCache::Clock::now();
        if (keep)
            if (const HoverPaneCache::Hit* known = hover.Find(number, generation, point, now))
                return known->pane;

        AXUIElementPtr window;
        auto matched = windowElements.find(number);
        if (keep && matched != windowElements.end() && matched->second.first == generation)
            window = matched->second.second;
        else
        {
            // The hit test runs inside the window found, not in the program's first window
            // that holds the point: that may lie behind (a dialog over its main window).
            const int pid = Korvel::Util::GetWindowOwnerPidFromWindowDescriptionDict(hit);
            if (pid > 0)
                window = WindowElementAt(Native::Ax::AXUIElementCreateApplication(pid), hit, point);
            if (keep && window)
            {
                if (windowElements.size() > 64)
                    windowElements.clear();
                windowElements[number] = {generation, window};
            }
        }

        // Without the window's element (a program without accessibility, or a point outside
        // the element, on the frame) nothing is kept: another point may lie in the element.
        if (!window)
            return std::nullopt;
        HoverPaneCache::Hit found;
        AXUIElementPtr element;
        if (AXUIElementCopyElementAtPosition(window, static_cast<float>(point.x()), static_cast<float>(point.y()),
                                             element) == kAXErrorSuccess &&
            element)
        {
            const std::vector<AXUIElementPtr> children = Children(element);
            if (children.size() <= kMaxKeptChildren)
            {
                found.leaf = GetElementQRect(element);
                for (const AXUIElementPtr& child : children)
                    found.leafChildren.push_back(GetElementQRect(child));
            }
            if (const AXUIElementPtr pane = FindParentWithOneOfRoles(element, elementRoles))
                found.pane = Area(GetElementQRectCroppedByParents(pane), ElementTitle(pane));
        }
        if (keep)
            hover.Store(number, generation, found, now);
        return found.pane;
    }

    // Whether the hit finder answers for `list`, asked once per kind of list.
    bool FinderApplies(const Native::IWindowList& list)
    {
        const std::type_index type(typeid(list));
        if (!checkedType || *checkedType != type)
        {
            checkedType = type;
            finderApplies = X11WindowHitFinder::AppliesTo(list);
        }
        return finderApplies;
    }

    // An element with more children than this is asked again at every move.
    static constexpr std::size_t kMaxKeptChildren = 32;

    std::optional<std::type_index> checkedType;
    bool finderApplies = false;
    // Whether the window of the pick under way came from the hit finder.
    bool overX = false;

    X11WindowHitFinder finder;
    HoverPaneCache hover;
    std::map<std::uint32_t, std::pair<std::uint64_t, AXUIElementPtr>> windowElements;

    std::function<PickingMode()> modeGetter;
    std::uint32_t pickedWindow = 0;
    bool pickedIsWindow = false;
};

PickingStrategy::PickingStrategy()
    : m_impl(new Impl)
{
}

PickingStrategy::~PickingStrategy() = default;

void PickingStrategy::SetPickingModeGetter(const std::function<PickingMode()>& getter)
{
    m_impl->modeGetter = getter;
}

Area PickingStrategy::PickArea(const QPoint& point)
{
    m_impl->pickedWindow = 0;
    m_impl->pickedIsWindow = false;
    const PickingMode mode = m_impl->Mode();
    const CFDictionaryPtr hit = m_impl->FrontMostAvailableAt(point);
    if (!hit)
        return GetScreenArea(point);
    if (mode == WindowsAndPanes && AccessibilityGranted())
        if (std::optional<Area> pane = m_impl->PaneAt(hit, point))
            return *pane;
    m_impl->pickedWindow = static_cast<std::uint32_t>(Korvel::Util::GetWindowNumberFromWindowDescriptionDict(hit));
    m_impl->pickedIsWindow = true;
    return WindowArea(hit);
}

Area PickingStrategy::GetPickedArea() const
{
    if (!m_impl->pickedIsWindow)
        return Area();
    // A window closed since the pick has no description (the lookup is a checked request).
    const CFDictionaryPtr description = Korvel::Util::CreateWindowDescriptionDictForWinId(m_impl->pickedWindow);
    if (!description)
        return Area();
    return WindowArea(description);
}

bool PickingStrategy::IsPickedAreaWindow() const
{
    return m_impl->pickedIsWindow;
}

std::vector<Area> PickingStrategy::GetAllAreas() const
{
    std::vector<Area> result;
    const PickingMode mode = m_impl->Mode();
    const std::vector<CFDictionaryPtr> windows = GetAvailableWindowDescriptions();
    if (mode == WindowsOnly || !AccessibilityGranted())
    {
        for (const CFDictionaryPtr& window : windows)
            result.push_back(WindowArea(window));
    }
    else
    {
        QRegion covered;
        std::map<int, std::vector<WindowElementInfo>> windowElements;
        for (const CFDictionaryPtr& window : windows)
        {
            const int pid = Korvel::Util::GetWindowOwnerPidFromWindowDescriptionDict(window);
            auto cached = windowElements.find(pid);
            if (cached == windowElements.end())
                cached = windowElements.emplace(pid, WindowElementsOf(pid)).first;
            // A window manager's frame, or the shadow a program draws, lies around the element.
            const QRect r = WindowRect(window);
            AXUIElementPtr windowElement;
            QRect content = r;
            std::vector<WindowElementInfo>& candidates = cached->second;
            const std::size_t matched =
                MatchWindowElement(candidates, r, Text(Korvel::Util::GetWindowNameFromWindowDescriptionDict(window)));
            if (matched < candidates.size())
            {
                windowElement = candidates[matched].element;
                content &= candidates[matched].rect;
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(matched));
            }
            if (IsRectCovered(r, covered))
                continue;
            if (windowElement)
            {
                std::vector<std::pair<AXUIElementPtr, QRect>> elements;
                TreeWalkLimit limit;
                FindVisibleChildrenWithOneOfRoles(windowElement, content, covered, elements, limit);
                for (const auto& [element, rect] : elements)
                    result.emplace_back(rect, ElementTitle(element));
            }
            covered += r;
            result.push_back(WindowArea(window));
        }
    }
    const std::vector<Area> screens = GetAllScreenAreas();
    result.insert(result.end(), screens.begin(), screens.end());
    return result;
}

std::vector<Area> PickingStrategy::GetAllScreenAreas() const
{
    std::vector<Area> result;
    for (const QScreen* screen : QGuiApplication::screens())
        result.push_back(MakeAreaForScreen(screen));
    return result;
}

Area PickingStrategy::GetScreenArea(const QPoint& point) const
{
    return MakeAreaForScreen(QGuiApplication::screenAt(MapNativeToGlobal(point)));
}
}
