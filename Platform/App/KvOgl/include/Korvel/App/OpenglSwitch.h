#pragma once

#include "Korvel/RefCount.h"

#include <boost/intrusive_ptr.hpp>

#include <functional>
#include <memory>

class QWidget;

namespace Korvel::App
{
class ICustomizationManager;
class ILinksManager;
class ISettingsManager;

enum OpenglImplementation
{
    OpenglNone = 0,
    OpenglSoftware = 1,
    OpenglHardware = 2,
};

enum InitializationStrategy
{
    InitializationDefault = 0,
};

// Results of InitializeOpengl.
enum OpenglInitializationResult
{
    // A hardware renderer draws.
    OpenglHardwareReady = 0,
    // Software OpenGL was chosen, or the only renderer there is draws on the processor.
    OpenglSoftwareInUse = 1,
    // Hardware OpenGL cannot create a context: the caller offers the switch to software OpenGL.
    OpenglHardwareFailed = 2,
    // Software OpenGL cannot create a context either; there is nothing to offer.
    OpenglFailed = 3,
};

// Override for tests of the restart road: while this environment variable is "1", hardware
// OpenGL counts as failing without being tried, so InitializeOpengl answers OpenglHardwareFailed
// as long as hardware OpenGL is in use.
constexpr char OPENGL_HARDWARE_FAILS_VARIABLE[] = "KORVEL_TEST_OPENGL_HARDWARE_FAILS";

// Runs before the application object exists: applies a pending implementation request (it
// becomes the current one) and selects software or desktop OpenGL for the process.
void UseDesktopOpenGL();

// Checks the OpenGL implementation in use with a real context (ProbeOpenglRenderer) and tells
// from its renderer whether it draws in hardware; see OpenglInitializationResult. GUI thread,
// after the application object exists.
int InitializeOpengl(std::shared_ptr<ISettingsManager> productStore,
                     std::shared_ptr<ICustomizationManager> customization, std::shared_ptr<ILinksManager> links,
                     QWidget* parent, InitializationStrategy strategy);

// Asks whether the program may restart to apply another OpenGL implementation.
class IOpenglSwitcher : public virtual Korvel::IRefCountable
{
public:
    // Bit of `flags`: ask `confirm` rather than the user.
    static constexpr int ASK_CALLBACK = 1;
    // `mode`: the question is a restart offer.
    static constexpr int MODE_RESTART_OFFER = 2;

    // True when the switch was accepted; the requested implementation (the pending request, else
    // the other one than the current) is then recorded for the next start. `result` is unused.
    virtual bool AskSwitch(std::function<bool()> confirm, int flags, int mode,
                           boost::intrusive_ptr<Korvel::IRefCountable> result) = 0;
};

// The OpenGL implementation choice, kept in $XDG_CONFIG_HOME/Korvel/opengl.ini.
class OpenglSwitchHelper
{
public:
    // The implementation applied at start (UseDesktopOpenGL), else the stored one.
    static OpenglImplementation currentImplementation();
    // Records the request for the next start; requesting the current one clears it.
    static void requestImplementationSwitch(OpenglImplementation implementation);
    // The pending request, or OpenglNone.
    static OpenglImplementation requestedImplementation();
    static boost::intrusive_ptr<IOpenglSwitcher> createSwitcher(QWidget* parent);
};
}
