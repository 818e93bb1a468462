/*
 * Supplies the error texts shown to users, each looked up through Qt's translation at the time of
 * the call, so the language follows the translators installed then. Most are fixed sentences, and
 * two take a project name. The graphics card message also needs a link, which comes from a
 * replaceable source or, without one, from the application's links manager. That source is the
 * shared state here, and a mutex guards it.
 */
#include "Capture/Messages.h"

#include "Korvel/App/Application.h"
#include "Korvel/App/ILinksManager.h"
#include "Korvel/URLKeys.h"

#include <QCoreApplication>

#include <mutex>

namespace Korvel::Rv::Messages
{
namespace
{
constexpr const char* kContext = "CaptureErrorMessages";

// The English text is the lookup key together with the context, so changing either one detaches
// the existing translations.
QString Translate(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

// One text serves the audio, video, camera and generic start failures, so an edit here changes all
// four.
QString ConfiguredWorkError()
{
    return Translate("Impossible to create work configuration with configured devices. Please make shure they are OK.");
}

// A local static is built on first use, so a call made during the start-up of other static objects
// still finds a working mutex.
std::mutex& LinkSourceMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Callers hold LinkSourceMutex() while they use the returned reference.
TroubleshootingLinkSource& LinkSource()
{
    static TroubleshootingLinkSource source;
    return source;
}

// Gives an empty string while there is no application object or no links manager.
QString ApplicationTroubleshootingLink()
{
    Korvel::App::Application* application = Korvel::App::Application::Instance();
    if (!application)
        return {};
    const std::shared_ptr<Korvel::App::ILinksManager> links = application->GetLinksManager();
    if (!links)
        return {};
    return links->GetLink(Korvel::URLKeys::INSTRUCTION_FOR_CHANGED_SELECT_VIDEOCARDS_URL_kb_tip);
}

QString TroubleshootingLink()
{
    TroubleshootingLinkSource source;
    {
        // The source is copied under the lock and called after it is released. Called under the
        // lock, a source that itself calls SetTroubleshootingLinkSource would deadlock.
        std::lock_guard<std::mutex> lock(LinkSourceMutex());
        source = LinkSource();
    }
    return source ? source() : ApplicationTroubleshootingLink();
}
}

// Replaces the source for later messages; an empty one brings back the application's own link.
void SetTroubleshootingLinkSource(TroubleshootingLinkSource source)
{
    std::lock_guard<std::mutex> lock(LinkSourceMutex());
    LinkSource() = std::move(source);
}

QString GetNoDiskSpaceMessage()
{
    return Translate("No disk space left.");
}

QString GetWriteFailedMessage()
{
    return Translate("Writing the recording to the file failed. The recording may be incomplete.");
}

QString GetInvalidDestinationPathMessage()
{
    return Translate("Invalid destination path. Can't access the specified output folder.");
}

QString GetAudioCaptureInitErrorMessage()
{
    return ConfiguredWorkError();
}

QString GetGenericCaptureInitErrorMessage()
{
    return ConfiguredWorkError();
}

QString GetVideoCaptureInitErrorMessage()
{
    return ConfiguredWorkError();
}

QString GetCameraCaptureInitErrorMessage()
{
    return ConfiguredWorkError();
}

QString GetGenericCaptureErrorMessage()
{
    return Translate("Something wrong with capturing.");
}

QString GetCodecErrorMessage()
{
    return Translate("Can not use a required codec.");
}

QString GetDXGIInitErrorMessage()
{
    return Translate("Capture cannot start because your graphics card settings are not defined correctly. <a "
                     "href='%1%'>Click here</a> to read full troubleshooting instructions and get help.")
        .arg(TroubleshootingLink());
}

QString GetInvalidAreaSizeMessage()
{
    return Translate("Invalid window size selected. Please reselect capture area.");
}

QString GetUnknownCaptureErrorMessage()
{
    return Translate("Something goes wrong. Please try again.");
}

QString GetAudioDeviceErrorMessage()
{
    return Translate("The selected audio device is not working properly. Try unplugging and reconnecting the device "
                     "or use a different device for recording audio.");
}

QString GetProjectAlreadyExistsMessage(const QString& name)
{
    return Translate("The project %1 already exists").arg(name);
}

QString GetGenericProjectProblemMessage(const QString& name)
{
    return Translate("Something wrong with the project %1").arg(name);
}
}
