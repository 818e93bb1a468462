#include "AccessibilityBus.h"
#include "Native/AtspiAccessibility.h"
#include "Native/Privacy.h"

#include <glog/logging.h>

#include <atspi/atspi.h>

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace Native
{
namespace
{
constexpr int kMaxHitTestDepth = kMaxElementTreeDepth;

// Position and size come from one request for the extents; the second of the two, asked
// right after the first, takes what that request answered.
constexpr int kExtentsReuseMs = 50;

struct AtspiElement : __AXUIElement
{
    // Adopts the reference of `object` (may be null: an application that is not on the bus).
    AtspiElement(AtspiAccessible* object, int ownerPid, bool isApplication = false)
        : accessible(object), pid(ownerPid), application(isApplication)
    {
    }
    ~AtspiElement() override
    {
        if (accessible)
            g_object_unref(accessible);
    }
    // libatspi keeps one object per element of a program while it is referenced.
    const void* Identity() const override { return accessible ? static_cast<const void*>(accessible) : this; }
    AtspiAccessible* accessible;
    int pid;
    bool application;
    // The extents read last, and when.
    mutable AtspiRect extents{};
    mutable std::chrono::steady_clock::time_point extentsRead;
    mutable bool extentsKnown = false;
};

const AtspiElement* AsAtspi(const AXUIElementPtr& element)
{
    return dynamic_cast<const AtspiElement*>(element.get());
}

// Releases a GObject reference when it goes out of scope.
template <class T>
struct Ref
{
    explicit Ref(T* p = nullptr) : object(p) {}
    ~Ref()
    {
        if (object)
            g_object_unref(object);
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    T* Release()
    {
        T* p = object;
        object = nullptr;
        return p;
    }
    T* object;
};

// Frees a GError when it goes out of scope; converts to true when a call failed.
struct Error
{
    ~Error()
    {
        if (error)
            g_error_free(error);
    }
    GError** Out()
    {
        if (error)
            g_clear_error(&error);
        return &error;
    }
    explicit operator bool() const { return error != nullptr; }
    GError* error = nullptr;
};

const char* AxRoleOf(AtspiRole role)
{
    switch (role)
    {
    case ATSPI_ROLE_SCROLL_PANE:
    case ATSPI_ROLE_VIEWPORT:
        return kAXScrollAreaRole;
    case ATSPI_ROLE_TEXT:
    case ATSPI_ROLE_PASSWORD_TEXT:
    case ATSPI_ROLE_DOCUMENT_TEXT:
    case ATSPI_ROLE_TERMINAL:
        return kAXTextAreaRole;
    case ATSPI_ROLE_IMAGE:
    case ATSPI_ROLE_ICON:
        return kAXImageRole;
    case ATSPI_ROLE_FRAME:
    case ATSPI_ROLE_WINDOW:
    case ATSPI_ROLE_DIALOG:
        return kAXWindowRole;
    case ATSPI_ROLE_PUSH_BUTTON:
    case ATSPI_ROLE_TOGGLE_BUTTON:
        return kAXButtonRole;
    case ATSPI_ROLE_APPLICATION:
        return kAXApplicationRole;
    default:
        return "AXUnknown";
    }
}

// Roles a toolkit gives to plain widgets; as a top-level (a child of the application) such a
// widget is a window, as Qt's plain top-level widgets are.
bool IsPlainContainer(AtspiRole role)
{
    return role == ATSPI_ROLE_FILLER || role == ATSPI_ROLE_PANEL || role == ATSPI_ROLE_UNKNOWN ||
           role == ATSPI_ROLE_INVALID;
}

bool IsApplication(AtspiRole role)
{
    return role == ATSPI_ROLE_APPLICATION;
}

// The role of the parent; ATSPI_ROLE_INVALID when it cannot be read.
AtspiRole ParentRole(AtspiAccessible* object)
{
    GError* error = nullptr;
    AtspiAccessible* parent = atspi_accessible_get_parent(object, &error);
    if (error)
        g_error_free(error);
    if (!parent)
        return ATSPI_ROLE_INVALID;
    AtspiRole role = atspi_accessible_get_role(parent, &error);
    if (error)
    {
        g_error_free(error);
        role = ATSPI_ROLE_INVALID;
    }
    g_object_unref(parent);
    return role;
}

bool ExtentsOf(AtspiAccessible* object, AtspiRect& rect, bool& failed)
{
    failed = false;
    Ref<AtspiComponent> component(atspi_accessible_get_component_iface(object));
    if (!component.object)
        return false;
    Error error;
    AtspiRect* extents = atspi_component_get_extents(component.object, ATSPI_COORD_TYPE_SCREEN, error.Out());
    if (error || !extents)
    {
        failed = static_cast<bool>(error);
        g_free(extents);
        return false;
    }
    rect = *extents;
    g_free(extents);
    return rect.width >= 0 && rect.height >= 0;
}

bool Contains(const AtspiRect& rect, int x, int y)
{
    return x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height;
}
}

namespace
{
// Whether the calls since `mark` ran into the timeout; `mark` moves on to now.
bool RanIntoTimeout(std::chrono::steady_clock::time_point& mark)
{
    const auto now = std::chrono::steady_clock::now();
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(now - mark).count();
    mark = now;
    return spent >= AtspiAccessibilityBackend::kCallTimeoutMs * 9 / 10;
}
}

// Measures the calls of one operation on one program; a call that ran into the timeout
// marks the program silent, so the operation gives up and later ones are not even tried.
class CallWatch
{
public:
    CallWatch(AtspiAccessibilityBackend& backend, int pid, std::chrono::steady_clock::time_point& mark)
        : m_backend(backend), m_pid(pid), m_mark(mark)
    {
        m_mark = std::chrono::steady_clock::now();
    }
    // True when the program stopped answering during the calls since the last check.
    bool Lapsed()
    {
        const auto start = m_mark;
        const bool lapsed = RanIntoTimeout(m_mark);
        if (lapsed)
            m_backend.NoteFailure(m_pid, start);
        return lapsed || m_backend.IsSilent(m_pid);
    }

private:
    AtspiAccessibilityBackend& m_backend;
    int m_pid;
    std::chrono::steady_clock::time_point& m_mark;
};

// The same for the registry and the bus daemon, which answer the list of programs while the
// program of `wanted` is looked for.
class RegistryWatch
{
public:
    RegistryWatch(AtspiAccessibilityBackend& backend, int wanted)
        : m_backend(backend), m_wanted(wanted), m_mark(std::chrono::steady_clock::now())
    {
    }
    bool Lapsed()
    {
        const bool lapsed = RanIntoTimeout(m_mark);
        if (lapsed)
            m_backend.NoteRegistryFailure(m_wanted);
        return lapsed || m_backend.IsRegistrySilent();
    }

private:
    AtspiAccessibilityBackend& m_backend;
    int m_wanted;
    std::chrono::steady_clock::time_point m_mark;
};

struct AtspiAccessibilityBackend::Application
{
    explicit Application(AtspiAccessible* object) : accessible(object) {}
    ~Application() { g_object_unref(accessible); }
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    AtspiAccessible* accessible;
};

std::shared_ptr<AtspiAccessibilityBackend> AtspiAccessibilityBackend::Connect(const std::string& busAddress)
{
    if (busAddress.empty() || !AccessibilityBusAnswers(busAddress))
        return nullptr;
    // libatspi finds its bus through this variable first; it must be the bus that answered.
    setenv("AT_SPI_BUS_ADDRESS", busAddress.c_str(), 1);
    const int started = atspi_init();
    if (started != 0 && started != 1)
        return nullptr;
    // No longer grace period for programs that started recently: every call is bounded alike.
    atspi_set_timeout(kCallTimeoutMs, 0);
    std::shared_ptr<AtspiAccessibilityBackend> backend(new AtspiAccessibilityBackend);
    backend->m_busAddress = busAddress;
    return backend;
}

AtspiAccessibilityBackend::~AtspiAccessibilityBackend() = default;

int AtspiAccessibilityBackend::OwnerPid(const AXUIElementPtr& element)
{
    const AtspiElement* atspi = AsAtspi(element);
    return atspi ? atspi->pid : -1;
}

bool AtspiAccessibilityBackend::IsSilent(int pid) const
{
    auto found = m_silentUntil.find(pid);
    return found != m_silentUntil.end() && Clock::now() < found->second;
}

void AtspiAccessibilityBackend::NoteFailure(int pid, Clock::time_point start)
{
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    if (spent < kCallTimeoutMs * 9 / 10)
        return;
    if (!IsSilent(pid))
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": process " << pid << " did not answer accessibility calls within "
                     << kCallTimeoutMs << " ms; its windows are picked whole for " << kSilentHoldMs << " ms";
    const Clock::time_point now = Clock::now();
    for (auto entry = m_silentUntil.begin(); entry != m_silentUntil.end();)
        entry = entry->second <= now ? m_silentUntil.erase(entry) : std::next(entry);
    m_silentUntil[pid] = now + std::chrono::milliseconds(kSilentHoldMs);
}

bool AtspiAccessibilityBackend::IsRegistrySilent() const
{
    return Clock::now() < m_registrySilentUntil;
}

void AtspiAccessibilityBackend::NoteRegistryFailure(int wanted)
{
    if (!IsRegistrySilent())
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": the accessibility registry did not list its programs within "
                     << kCallTimeoutMs << " ms while process " << wanted << " was looked for; windows are picked whole"
                     << " unless their program was listed before, for " << kSilentHoldMs << " ms";
    m_registrySilentUntil = Clock::now() + std::chrono::milliseconds(kSilentHoldMs);
}

AXUIElementPtr AtspiAccessibilityBackend::CreateApplication(int pid)
{
    if (pid <= 0 || IsSilent(pid))
        return new AtspiElement(nullptr, pid);
    auto found = m_applications.find(pid);
    if (found == m_applications.end() &&
        (!m_listed || Clock::now() - m_listedAt >= std::chrono::milliseconds(kRelistMs)))
    {
        ListApplications(pid);
        found = m_applications.find(pid);
    }
    if (found == m_applications.end())
        return new AtspiElement(nullptr, pid);
    return new AtspiElement(static_cast<AtspiAccessible*>(g_object_ref(found->second->accessible)), pid, true);
}

void AtspiAccessibilityBackend::ListApplications(int wanted)
{
    m_listed = true;
    m_listedAt = Clock::now();
    if (IsRegistrySilent())
        return;
    // The desktop's children are the registered programs; libatspi keeps them as the registry
    // reports them. A program's process id is asked of the bus daemon once: the programs
    // listed before keep theirs, so listing again asks only about programs new on the bus.
    RegistryWatch watch(*this, wanted);
    // One request tells whether the registered programs are those listed last (the program
    // looked for is then not on the bus); only otherwise are they read one by one.
    std::optional<QStringList> programs = RegisteredPrograms(m_busAddress, kCallTimeoutMs);
    if (watch.Lapsed())
        return;
    if (programs && m_listedPrograms && *programs == *m_listedPrograms)
        return;
    Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
    if (!desktop.object)
        return;
    std::map<const AtspiAccessible*, int> known;
    for (const auto& [owner, listed] : m_applications)
        known[listed->accessible] = owner;
    std::map<int, std::shared_ptr<Application>> applications;
    Error error;
    const int count = atspi_accessible_get_child_count(desktop.object, error.Out());
    if (watch.Lapsed() || error)
        return;
    for (int i = 0; i < count; ++i)
    {
        Ref<AtspiAccessible> application(atspi_accessible_get_child_at_index(desktop.object, i, error.Out()));
        if (watch.Lapsed())
            return;
        if (error || !application.object)
        {
            programs.reset();
            continue;
        }
        auto listedBefore = known.find(application.object);
        guint owner = 0;
        if (listedBefore != known.end())
            owner = static_cast<guint>(listedBefore->second);
        else
        {
            owner = atspi_accessible_get_process_id(application.object, error.Out());
            if (watch.Lapsed())
                return;
            if (error || owner == 0)
            {
                programs.reset(); // asked again next time
                continue;
            }
            // Read every attribute live: a cached tree would frame widgets that are gone. What
            // an element is and implements stays as long as the element does, and is asked
            // before almost every call: it is asked once per element.
            atspi_accessible_set_cache_mask(application.object,
                                            static_cast<AtspiCache>(ATSPI_CACHE_INTERFACES | ATSPI_CACHE_ROLE));
        }
        applications[static_cast<int>(owner)] = std::make_shared<Application>(application.Release());
    }
    m_applications.swap(applications);
    m_listedPrograms = std::move(programs);
}

void AtspiAccessibilityBackend::ForgetApplication(int pid)
{
    m_applications.erase(pid);
    m_listedPrograms.reset();
}

AXError AtspiAccessibilityBackend::ElementAtPosition(const AXUIElementPtr& application, float x, float y,
                                                     AXUIElementPtr& element)
{
    element.reset();
    const AtspiElement* app = AsAtspi(application);
    if (!app)
        return kAXErrorIllegalArgument;
    if (!app->accessible || IsSilent(app->pid))
        return kAXErrorCannotComplete;
    const int px = static_cast<int>(x);
    const int py = static_cast<int>(y);
    Clock::time_point mark;
    CallWatch watch(*this, app->pid, mark);

    // Toolkits answer the hit test with a direct child or with the deepest element: go down
    // until no child holds the point.
    const auto descend = [&](AtspiAccessible* start) -> AXError {
        Error error;
        Ref<AtspiAccessible> current(start);
        for (int depth = 0; depth < kMaxHitTestDepth; ++depth)
        {
            Ref<AtspiComponent> component(atspi_accessible_get_component_iface(current.object));
            if (!component.object)
                break;
            AtspiAccessible* child =
                atspi_component_get_accessible_at_point(component.object, px, py, ATSPI_COORD_TYPE_SCREEN, error.Out());
            if (watch.Lapsed())
            {
                if (child)
                    g_object_unref(child);
                return kAXErrorCannotComplete;
            }
            if (error || !child || child == current.object)
            {
                if (child)
                    g_object_unref(child);
                break;
            }
            g_object_unref(current.object);
            current.object = child;
        }
        element = new AtspiElement(current.Release(), app->pid);
        return kAXErrorSuccess;
    };

    // Asked about one of its windows: the element under the point inside that window.
    if (!app->application)
    {
        AtspiRect bounds{};
        bool failed = false;
        const bool known = ExtentsOf(app->accessible, bounds, failed);
        if (watch.Lapsed() || failed)
            return kAXErrorCannotComplete;
        if (!known || !Contains(bounds, px, py))
            return kAXErrorNoValue;
        return descend(static_cast<AtspiAccessible*>(g_object_ref(app->accessible)));
    }

    Error error;
    const int windows = atspi_accessible_get_child_count(app->accessible, error.Out());
    if (watch.Lapsed())
        return kAXErrorCannotComplete;
    if (error)
    {
        ForgetApplication(app->pid);
        return kAXErrorCannotComplete;
    }
    for (int i = 0; i < windows; ++i)
    {
        Ref<AtspiAccessible> window(atspi_accessible_get_child_at_index(app->accessible, i, error.Out()));
        if (watch.Lapsed())
            return kAXErrorCannotComplete;
        if (error || !window.object)
            continue;
        AtspiRect bounds{};
        bool failed = false;
        const bool known = ExtentsOf(window.object, bounds, failed);
        if (watch.Lapsed())
            return kAXErrorCannotComplete;
        if (!known || !Contains(bounds, px, py))
            continue;
        return descend(window.Release());
    }
    return kAXErrorNoValue;
}

AXError AtspiAccessibilityBackend::AttributeValueCount(const AXUIElementPtr& element, CFStringRef attribute,
                                                       CFIndex& count)
{
    count = 0;
    const AtspiElement* atspi = AsAtspi(element);
    if (!atspi)
        return kAXErrorInvalidUIElement;
    if (!atspi->accessible || IsSilent(atspi->pid))
        return kAXErrorCannotComplete;
    if (std::strcmp(attribute, kAXChildrenAttribute) != 0)
        return kAXErrorAttributeUnsupported;
    Clock::time_point mark;
    CallWatch watch(*this, atspi->pid, mark);
    Error error;
    const int children = atspi_accessible_get_child_count(atspi->accessible, error.Out());
    if (watch.Lapsed())
        return kAXErrorCannotComplete;
    if (error || children < 0)
    {
        // A program that left the bus answers no more: it is looked for anew next time.
        if (error && atspi->application)
            ForgetApplication(atspi->pid);
        return kAXErrorCannotComplete;
    }
    count = children;
    return kAXErrorSuccess;
}

AXError AtspiAccessibilityBackend::CopyAttributeValues(const AXUIElementPtr& element, CFStringRef attribute,
                                                       CFIndex index, CFIndex maxValues, CFArrayPtr& values)
{
    values.reset();
    CFIndex count = 0;
    const AXError counted = AttributeValueCount(element, attribute, count);
    if (counted != kAXErrorSuccess)
        return counted;
    if (index > count)
        return kAXErrorIllegalArgument;
    const AtspiElement* atspi = AsAtspi(element);
    Clock::time_point mark;
    CallWatch watch(*this, atspi->pid, mark);
    boost::intrusive_ptr<__CFArray> array(new __CFArray);
    for (CFIndex i = index; i < count && i < index + maxValues; ++i)
    {
        Error error;
        AtspiAccessible* child = atspi_accessible_get_child_at_index(atspi->accessible, static_cast<gint>(i), error.Out());
        if (watch.Lapsed())
        {
            if (child)
                g_object_unref(child);
            return kAXErrorCannotComplete;
        }
        if (error || !child)
        {
            if (child)
                g_object_unref(child);
            continue;
        }
        array->elements.push_back(new AtspiElement(child, atspi->pid));
    }
    values = array;
    return kAXErrorSuccess;
}

AXError AtspiAccessibilityBackend::CopyAttributeValue(const AXUIElementPtr& element, CFStringRef attribute,
                                                      AXValue& value)
{
    value = std::monostate{};
    const AtspiElement* atspi = AsAtspi(element);
    if (!atspi)
        return kAXErrorInvalidUIElement;
    if (!atspi->accessible || IsSilent(atspi->pid))
        return kAXErrorCannotComplete;
    Clock::time_point mark;
    CallWatch watch(*this, atspi->pid, mark);
    Error error;
    const std::string name = attribute;

    if (name == kAXRoleAttribute)
    {
        const AtspiRole role = atspi_accessible_get_role(atspi->accessible, error.Out());
        if (watch.Lapsed() || error)
            return kAXErrorCannotComplete;
        value = std::string(IsPlainContainer(role) && IsApplication(ParentRole(atspi->accessible)) ? kAXWindowRole
                                                                                                      : AxRoleOf(role));
        return watch.Lapsed() ? kAXErrorCannotComplete : kAXErrorSuccess;
    }
    if (name == kAXTitleAttribute)
    {
        gchar* title = atspi_accessible_get_name(atspi->accessible, error.Out());
        const bool lapsed = watch.Lapsed();
        value = std::string(title ? title : "");
        g_free(title);
        if (lapsed || error)
        {
            value = std::monostate{};
            return kAXErrorCannotComplete;
        }
        return kAXErrorSuccess;
    }
    if (name == kAXParentAttribute)
    {
        // The application is the top of a program's tree; above it lies the desktop.
        const AtspiRole role = atspi_accessible_get_role(atspi->accessible, error.Out());
        if (watch.Lapsed() || error)
            return kAXErrorCannotComplete;
        if (role == ATSPI_ROLE_APPLICATION)
            return kAXErrorNoValue;
        AtspiAccessible* parent = atspi_accessible_get_parent(atspi->accessible, error.Out());
        if (watch.Lapsed() || error)
        {
            if (parent)
                g_object_unref(parent);
            return kAXErrorCannotComplete;
        }
        if (!parent)
            return kAXErrorNoValue;
        value = AXUIElementPtr(new AtspiElement(parent, atspi->pid));
        return kAXErrorSuccess;
    }
    if (name == kAXPositionAttribute || name == kAXSizeAttribute)
    {
        const Clock::time_point asked = Clock::now();
        AtspiRect rect = atspi->extents;
        if (!atspi->extentsKnown || asked - atspi->extentsRead >= std::chrono::milliseconds(kExtentsReuseMs))
        {
            bool failed = false;
            atspi->extentsKnown = false;
            const bool known = ExtentsOf(atspi->accessible, rect, failed);
            if (watch.Lapsed() || failed)
                return kAXErrorCannotComplete;
            if (!known)
                return kAXErrorNoValue;
            atspi->extents = rect;
            atspi->extentsRead = asked;
            atspi->extentsKnown = true;
        }
        if (name == kAXPositionAttribute)
            value = CGPoint{static_cast<CGFloat>(rect.x), static_cast<CGFloat>(rect.y)};
        else
            value = CGSize{static_cast<CGFloat>(rect.width), static_cast<CGFloat>(rect.height)};
        return kAXErrorSuccess;
    }
    return kAXErrorAttributeUnsupported;
}

bool InstallProductionAccessibilityBackend()
{
    constexpr int kDiscoveryTimeoutMs = 2000;
    auto backend = AtspiAccessibilityBackend::Connect(AccessibilityBusAddress(kDiscoveryTimeoutMs));
    const bool enabled = backend && IsAccessibilityEnabled();
    if (backend)
        SetAccessibilityBackend(backend);
    else
        SetAccessibilityBackend(std::make_shared<NullAccessibilityBackend>());
    LOG(INFO) << __PRETTY_FUNCTION__
              << (backend ? ": elements inside windows are read over AT-SPI" : ": no accessibility bus")
              << "; accessibility " << (enabled ? "enabled" : "not enabled, only whole windows can be picked");
    // The accessibility permission of this platform is the accessibility bus with programs
    // publishing on it; an explicit RV_NATIVE_PRIVACY choice stays.
    if (!getenv("RV_NATIVE_PRIVACY"))
        PrivacyStore::Instance().Set(kPrivacyAccessibility, enabled ? kAccessGranted : kAccessRefused);
    return static_cast<bool>(backend);
}
}
