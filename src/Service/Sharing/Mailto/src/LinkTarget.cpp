// One source for the three link targets; the library being built defines which one
// (LUMETRA_LINK_TARGET_MAILTO, _TELEGRAM or _WHATSAPP).

#include <Korvel/App/ConfigFile.h>
#include <Korvel/Rv/Sharing/KorvelCloud/KorvelCloudWiring.h>
#include <Korvel/App/ICustomizationManager.h>
#include <Korvel/App/ILinksOpener.h>
#include <Korvel/NotNull.h>
#include <Korvel/Rv/IProgressStrategy.h>
#include <Korvel/Rv/Sharing/SharingProgressBehaviour.h>
#include <Korvel/Rv/Sharing/SharingUtil.h>

#include <QRegularExpression>
#include <QUrl>

#include <glog/logging.h>

#if defined(LUMETRA_LINK_TARGET_MAILTO)
#include <Korvel/Rv/Sharing/Mailto/MailtoSharing.h>
// These three names are expanded in the definitions below, which thereby become the members of the
// classes the included header declares. Each branch must set all three.
#define LINK_TARGET Mailto
#define LINK_MANAGER MailtoSharingManager
#define LINK_BEHAVIOUR MailtoResultBehaviour
#elif defined(LUMETRA_LINK_TARGET_TELEGRAM)
#include <Korvel/Rv/Sharing/Telegram/TelegramSharing.h>
#define LINK_TARGET Telegram
#define LINK_MANAGER TelegramSharingManager
#define LINK_BEHAVIOUR TelegramResultBehaviour
#elif defined(LUMETRA_LINK_TARGET_WHATSAPP)
#include <Korvel/Rv/Sharing/WhatsApp/WhatsAppSharing.h>
#define LINK_TARGET WhatsApp
#define LINK_MANAGER WhatsAppSharingManager
#define LINK_BEHAVIOUR WhatsAppResultBehaviour
#else
#error "Define which link target this library is"
#endif

namespace Korvel::Rv::Service::Sharing
{
namespace
{
// The start of the share address; the link follows it, percent-encoded.
struct LinkAddress
{
    // "Sharing/<key>" of the customization names the messenger's host; empty for mail.
    const char* hostKey;
    // Null together with hostKey, as mail has no host; it is read only when hostKey is set.
    const char* defaultHost;
    const char* path;
};

#if defined(LUMETRA_LINK_TARGET_MAILTO)
const Type TYPE = Type::Mailto;
const char NAME[] = "Mailto";
const LinkAddress ADDRESS = {nullptr, nullptr, "mailto:?body="};
#elif defined(LUMETRA_LINK_TARGET_TELEGRAM)
const Type TYPE = Type::Telegram;
const char NAME[] = "Telegram";
const LinkAddress ADDRESS = {"Sharing/TelegramShareHost", "telegram.me", "/share/?url="};
#else
// Reached only for WhatsApp, since the #error above stops a build that defines none of the
// targets.
const Type TYPE = Type::WhatsApp;
const char NAME[] = "WhatsApp";
const LinkAddress ADDRESS = {"Sharing/WhatsAppShareHost", "api.whatsapp.com", "/send?text="};
#endif

// The host of the customization when it is a plain host name, else the built-in one.
QString HostOf(const App::ICustomizationManager& customization)
{
    // The reader may be null; that counts as nothing configured, just like a missing key.
    const std::shared_ptr<const App::ConfigFile> file = customization.GetReader();
    const QString configured =
        file && file->Contains(ADDRESS.hostKey) ? QString::fromStdString(file->GetString(ADDRESS.hostKey)).trimmed()
                                                : QString();
    // Labels of letters, digits and inner hyphens, joined by dots. "share.example" passes;
    // "share.example:8080", "share.example/x" and "-a.example" do not, so a configured value can't
    // bring in a port, a path or a user name. The trimming above also matters here, because "$"
    // would accept a final line break.
    static const QRegularExpression plainHost(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?"
                                                             "(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    if (plainHost.match(configured).hasMatch())
        return configured;
    // An empty value fails the pattern too, but only means that no host was set, so it falls back
    // without an error in the log.
    if (!configured.isEmpty())
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << ADDRESS.hostKey << " is no host name; the built-in one is used";
    return QString::fromLatin1(ADDRESS.defaultHost);
}

// Builds the address from a link that the caller has already checked. The link is first written in
// its encoded form and then encoded again as a value: "a%20b?x=1&y=2#top" at its end becomes
// "a%2520b%3Fx%3D1%26y%3D2%23top". The receiver decodes once and gets the link back with its own
// "%20" intact.
QString ShareAddress(const App::ICustomizationManager& customization, const QUrl& link)
{
    // The whole link is one query value: its "&", "#", "?" and "%" must not end it or add to it.
    const QString value = QString::fromLatin1(QUrl::toPercentEncoding(link.toString(QUrl::FullyEncoded)));
    // Mail must leave here, before HostOf, which uses the key without a null check.
    if (!ADDRESS.hostKey)
        return QString::fromLatin1(ADDRESS.path) + value;
    // The scheme and path are fixed in code; the customization can replace only the host between
    // them.
    return QStringLiteral("https://") + HostOf(customization) + QString::fromLatin1(ADDRESS.path) + value;
}
}

namespace LINK_TARGET
{
LINK_MANAGER::~LINK_MANAGER() = default;

Type LINK_MANAGER::GetType() const
{
    return TYPE;
}

QString LINK_MANAGER::GetSharingName() const
{
    return QString::fromLatin1(NAME);
}

// Binds the two strategies for this manager type only, so other targets in the same container can
// keep their own result behaviour.
Hypodermic::ContainerBuilder Register()
{
    Hypodermic::ContainerBuilder builder;
    builder.registerType<LINK_MANAGER>()
        .with<IProgressStrategy, SharingProgressBehaviour>()
        .with<KorvelCloud::SharingResultStrategy, LINK_BEHAVIOUR>();
    return builder;
}

// Expects a context whose container includes the registrations from Register().
std::shared_ptr<AbstractSharingManager> Resolve(Hypodermic::ComponentContext& context)
{
    return context.resolve<LINK_MANAGER>();
}
}

// The opener and the customization go to the base class and are also kept here, because
// OnSuccessSharing uses them directly.
LINK_BEHAVIOUR::LINK_BEHAVIOUR(const std::shared_ptr<IUiSettings>& uiSettings,
                               const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
                               const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer,
                               const std::shared_ptr<IFileManager>& fileManager,
                               const std::shared_ptr<App::ILinksOpener>& linksOpener,
                               const std::shared_ptr<App::ICustomizationManager>& customization)
    : SharingResultBehaviour(uiSettings, parentProvider, audioPlayer, fileManager, linksOpener, customization)
    , m_linksOpener(linksOpener)
    , m_customization(customization)
{
}

LINK_BEHAVIOUR::~LINK_BEHAVIOUR() = default;

// Replaces the base class's success handling instead of extending it: the only visible effect of a
// success is the opened address.
void LINK_BEHAVIOUR::OnSuccessSharing(const SharingResultContext& resultContext)
{
    // Must come before ShareAddress, which would encode whatever it is given. An empty link or one
    // with "file:", "javascript:" or "mailto:" is turned away here.
    if (!IsWebLink(resultContext.link))
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": a share without a web link is no success";
        // Shows the failure as the base class does; the return then keeps the address from being
        // opened as well.
        OnError(resultContext);
        return;
    }
    m_linksOpener->OpenUrl(ShareAddress(*m_customization, resultContext.link));
}
}
