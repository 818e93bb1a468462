/*
 * Hands out the native services from one process-wide registry guarded by a mutex. A getter builds
 * the X11 implementation on first use unless a setter has installed another object, and later
 * calls share that instance. Frame grabbers are the exception: each call makes a new one, through
 * the installed factory if there is one. Reset() empties the slots, so the next getter builds
 * afresh, while callers still holding a shared pointer keep their old object alive.
 */
#include "Native/Services.h"

#include "Backends.h"
#include "Native/CaptureExclusion.h"
#include "Native/InputHub.h"
#include "Native/WindowComposer.h"

#include <mutex>

namespace Native
{
namespace
{
struct Registry
{
    std::mutex mutex;
    std::shared_ptr<IScreens> screens;
    std::shared_ptr<IPointer> pointer;
    std::shared_ptr<ICursorSource> cursor;
    std::shared_ptr<IWindowList> windows;
    std::shared_ptr<IInputSources> input;
    std::shared_ptr<IWindowComposer> composer;
    std::shared_ptr<ICaptureExclusion> exclusion;
    std::function<std::unique_ptr<IFrameGrabber>()> grabberFactory;
};

Registry& TheRegistry()
{
    // Built on first use, so getters work even when called during the static initialization of
    // another source file.
    static Registry registry;
    return registry;
}

// The member pointer picks the slot. The lock is held while Production is constructed, so
// concurrent first callers get the same object; it also means such a constructor must not call
// back into Services, as the mutex is not recursive.
template <class Interface, class Production>
std::shared_ptr<Interface> GetOrCreate(std::shared_ptr<Interface> Registry::*slot)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (!(registry.*slot))
        registry.*slot = std::make_shared<Production>();
    return registry.*slot;
}

template <class Interface>
void Install(std::shared_ptr<Interface> Registry::*slot, std::shared_ptr<Interface> value)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // A null value empties the slot, and the next getter then builds the default again. If this
    // was the last reference to the old object, its destructor runs under the lock and must not
    // call Services either.
    registry.*slot = std::move(value);
}
}

std::shared_ptr<IScreens> Services::Screens()
{
    return GetOrCreate<IScreens, X11::X11Screens>(&Registry::screens);
}

std::shared_ptr<IPointer> Services::Pointer()
{
    return GetOrCreate<IPointer, X11::X11Pointer>(&Registry::pointer);
}

std::shared_ptr<ICursorSource> Services::CursorSource()
{
    return GetOrCreate<ICursorSource, X11::X11CursorSource>(&Registry::cursor);
}

std::shared_ptr<IWindowList> Services::WindowList()
{
    return GetOrCreate<IWindowList, X11::X11WindowList>(&Registry::windows);
}

std::shared_ptr<IInputSources> Services::InputSources()
{
    return GetOrCreate<IInputSources, X11InputSources>(&Registry::input);
}

std::shared_ptr<IWindowComposer> Services::WindowComposer()
{
    return GetOrCreate<IWindowComposer, X11::X11WindowComposer>(&Registry::composer);
}

std::shared_ptr<ICaptureExclusion> Services::CaptureExclusion()
{
    return GetOrCreate<ICaptureExclusion, X11::X11CaptureExclusion>(&Registry::exclusion);
}

std::unique_ptr<IFrameGrabber> Services::CreateFrameGrabber()
{
    std::function<std::unique_ptr<IFrameGrabber>()> factory;
    {
        Registry& registry = TheRegistry();
        std::lock_guard<std::mutex> lock(registry.mutex);
        // The factory is copied out and called after the lock is released, so it may itself use
        // the other services.
        factory = registry.grabberFactory;
    }
    return factory ? factory() : X11::CreateX11FrameGrabber();
}

void Services::SetScreens(std::shared_ptr<IScreens> screens) { Install(&Registry::screens, std::move(screens)); }
void Services::SetPointer(std::shared_ptr<IPointer> pointer) { Install(&Registry::pointer, std::move(pointer)); }
void Services::SetCursorSource(std::shared_ptr<ICursorSource> source) { Install(&Registry::cursor, std::move(source)); }
void Services::SetWindowList(std::shared_ptr<IWindowList> list) { Install(&Registry::windows, std::move(list)); }
void Services::SetInputSources(std::shared_ptr<IInputSources> sources) { Install(&Registry::input, std::move(sources)); }
void Services::SetWindowComposer(std::shared_ptr<IWindowComposer> composer)
{
    Install(&Registry::composer, std::move(composer));
}

void Services::SetCaptureExclusion(std::shared_ptr<ICaptureExclusion> exclusion)
{
    Install(&Registry::exclusion, std::move(exclusion));
}

void Services::SetFrameGrabberFactory(std::function<std::unique_ptr<IFrameGrabber>()> factory)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.grabberFactory = std::move(factory);
}

void Services::Reset()
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.screens.reset();
    registry.pointer.reset();
    registry.cursor.reset();
    registry.windows.reset();
    registry.input.reset();
    registry.composer.reset();
    registry.exclusion.reset();
    registry.grabberFactory = nullptr;
}
}
