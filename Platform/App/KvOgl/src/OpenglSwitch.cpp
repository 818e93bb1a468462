/*
 * Stores the choice between software and hardware OpenGL in an ini file and carries it over a
 * restart. A switch is never applied to the running process: AskSwitch records a request, and
 * UseDesktopOpenGL at the next start turns it into the current choice and sets the Qt attribute
 * for it. From then on g_applied answers what this process uses, while the file holds what the
 * next start will use. InitializeOpengl later tests the applied choice with a real context.
 */
#include "Korvel/App/OpenglSwitch.h"

#include "Korvel/App/OpenglRenderer.h"
#include "Korvel/Util/ModalResponder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include <glog/logging.h>

#include <cstdlib>
#include <cstring>

namespace Korvel::App
{
namespace
{
const char IMPLEMENTATION_KEY[] = "Implementation";
const char REQUESTED_KEY[] = "Requested";

// The implementation applied at this process's start; OpenglNone until UseDesktopOpenGL ran.
OpenglImplementation g_applied = OpenglNone;

// The environment is read on every call, so a changed XDG_CONFIG_HOME takes effect at once. An
// empty value is treated like an unset one.
QString OpenglSettingsPath()
{
    QString folder = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    if (folder.isEmpty())
        folder = QDir::homePath() + "/.config";
    return folder + "/Korvel/opengl.ini";
}

// Guards against values in the file that are not a real choice: 1 and 2 pass, while 0 or 7 gives
// the fallback. Callers use hardware as the fallback for the stored choice and OpenglNone for the
// request.
OpenglImplementation ToImplementation(int value, OpenglImplementation fallback)
{
    return value == OpenglSoftware || value == OpenglHardware ? static_cast<OpenglImplementation>(value) : fallback;
}

// A missing key gives hardware by default; text that is not a number reads as 0 and so ends up as
// hardware too.
OpenglImplementation StoredImplementation(const QSettings& settings)
{
    return ToImplementation(settings.value(IMPLEMENTATION_KEY, static_cast<int>(OpenglHardware)).toInt(),
                            OpenglHardware);
}

bool HardwareFailsForTests()
{
    const char* value = std::getenv(OPENGL_HARDWARE_FAILS_VARIABLE);
    return value && std::strcmp(value, "1") == 0;
}

bool AskUser(QWidget* parent)
{
    const QString title = QCoreApplication::translate("OpenglSwitcher", "OpenGL");
    const QString text = QCoreApplication::translate(
        "OpenglSwitcher", "The application must restart to change the OpenGL mode. Restart now?");
    Korvel::Util::ModalRequest request;
    request.kind = "OpenglSwitch";
    request.level = 2;
    request.title = title;
    request.text = text;
    request.buttons = QMessageBox::Yes | QMessageBox::No;
    // The responder is asked first, and an answer from it replaces the dialog. Any button other
    // than Yes declines.
    if (const auto answer = Korvel::Util::ModalResponder::Ask(request))
        return answer->button == QMessageBox::Yes;
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

// Reference-counted switcher that obtains consent and then records the request through
// OpenglSwitchHelper; restarting is left to the caller.
class OpenglSwitcher final : public Korvel::RefCounted<IOpenglSwitcher>
{
public:
    explicit OpenglSwitcher(QWidget* parent)
        : m_parent(parent)
    {
    }

    bool AskSwitch(std::function<bool()> confirm, int flags, int mode,
                   boost::intrusive_ptr<Korvel::IRefCountable>) override
    {
        // With ASK_CALLBACK set, an empty confirm counts as a refusal and the user is not asked
        // instead. The mode only goes into the log.
        const bool accepted = (flags & ASK_CALLBACK) ? (confirm && confirm()) : AskUser(m_parent);
        LOG(INFO) << __PRETTY_FUNCTION__ << ": OpenGL switch (mode " << mode << ") "
                  << (accepted ? "accepted" : "declined");
        if (!accepted)
            return false;
        // A request that is already pending is kept. Otherwise the opposite of the current choice
        // is recorded: hardware in use leads to a request for software, and the reverse.
        if (OpenglSwitchHelper::requestedImplementation() == OpenglNone)
        {
            const OpenglImplementation other =
                OpenglSwitchHelper::currentImplementation() == OpenglHardware ? OpenglSoftware : OpenglHardware;
            OpenglSwitchHelper::requestImplementationSwitch(other);
        }
        return true;
    }

private:
    // QPointer turns null if the widget is destroyed before the question is asked, and the dialog
    // then simply has no parent.
    QPointer<QWidget> m_parent;
};
}

// Qt reads these attributes when the application object is created, so setting them later would
// have no effect.
void UseDesktopOpenGL()
{
    QSettings settings(OpenglSettingsPath(), QSettings::IniFormat);
    OpenglImplementation current = StoredImplementation(settings);
    const OpenglImplementation requested =
        ToImplementation(settings.value(REQUESTED_KEY, static_cast<int>(OpenglNone)).toInt(), OpenglNone);
    if (requested != OpenglNone)
    {
        // The request is moved, not copied: with Implementation=2 and Requested=1 the file ends up
        // with Implementation=1 and no request, so the switch is applied once.
        current = requested;
        settings.setValue(IMPLEMENTATION_KEY, static_cast<int>(current));
        settings.remove(REQUESTED_KEY);
        settings.sync();
    }
    g_applied = current;
    if (current == OpenglSoftware)
    {
        QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL, true);
        // Mesa reads this variable when it loads a driver, so it has to be set before the first
        // context is made.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }
    else
    {
        QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
    }
}

int InitializeOpengl(std::shared_ptr<ISettingsManager>, std::shared_ptr<ICustomizationManager>,
                     std::shared_ptr<ILinksManager>, QWidget*, InitializationStrategy)
{
    const OpenglImplementation current = OpenglSwitchHelper::currentImplementation();
    // The override applies only while hardware is chosen. After a switch to software the real
    // probe runs, which lets a test follow the restart to its end.
    if (current == OpenglHardware && HardwareFailsForTests())
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": hardware OpenGL reported as failing";
        return OpenglHardwareFailed;
    }
    const OpenglRenderer renderer = ProbeOpenglRenderer();
    if (!renderer.created)
    {
        // Hardware OpenGL that cannot make a context may still work in software; software that
        // cannot has nothing left to switch to.
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << (current == OpenglSoftware ? "software" : "hardware")
                   << " OpenGL cannot create a context";
        return current == OpenglSoftware ? OpenglFailed : OpenglHardwareFailed;
    }
    // The choice alone is not enough: with hardware selected, a machine that offers only llvmpipe
    // still reports software in use.
    if (current == OpenglSoftware || IsSoftwareRenderer(renderer))
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": software OpenGL in use";
        return OpenglSoftwareInUse;
    }
    return OpenglHardwareReady;
}

OpenglImplementation OpenglSwitchHelper::currentImplementation()
{
    // The applied choice wins over the file, so the answer stays the same for the life of the
    // process once UseDesktopOpenGL has run.
    if (g_applied != OpenglNone)
        return g_applied;
    QSettings settings(OpenglSettingsPath(), QSettings::IniFormat);
    return StoredImplementation(settings);
}

void OpenglSwitchHelper::requestImplementationSwitch(OpenglImplementation implementation)
{
    QDir().mkpath(QFileInfo(OpenglSettingsPath()).path());
    QSettings settings(OpenglSettingsPath(), QSettings::IniFormat);
    // Asking for what is already in use means no restart is needed, so a pending request is
    // dropped. With software in use, a request for hardware followed by one for software leaves
    // nothing pending.
    if (implementation == OpenglNone || implementation == currentImplementation())
        settings.remove(REQUESTED_KEY);
    else
        settings.setValue(REQUESTED_KEY, static_cast<int>(implementation));
    // Writing now rather than when the object is destroyed lets the status below report a failed
    // write.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": cannot write " << OpenglSettingsPath().toStdString();
}

OpenglImplementation OpenglSwitchHelper::requestedImplementation()
{
    QSettings settings(OpenglSettingsPath(), QSettings::IniFormat);
    return ToImplementation(settings.value(REQUESTED_KEY, static_cast<int>(OpenglNone)).toInt(), OpenglNone);
}

boost::intrusive_ptr<IOpenglSwitcher> OpenglSwitchHelper::createSwitcher(QWidget* parent)
{
    return boost::intrusive_ptr<IOpenglSwitcher>(new OpenglSwitcher(parent));
}
}
