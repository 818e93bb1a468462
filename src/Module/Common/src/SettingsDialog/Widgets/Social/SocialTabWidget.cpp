#include "SettingsDialog/Widgets/Social/SocialTabWidget.h"

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILinksGenerator.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/Sharing/AuthWidget.h"
#include "Korvel/Rv/Sharing/RetranslateProtocolWrapper.h"
#include "Korvel/Rv/Sharing/ServiceProtocol.h"
#include "Korvel/Rv/Sharing/SharingServices.h"
#include "Korvel/Rv/Sharing/SharingUtil.h"
#include "Korvel/Social/Ability/Auth.h"
#include "Korvel/Social/BaseProtocol.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <list>

namespace Korvel::Rv::UI
{
namespace
{
using Service::Sharing::ServiceProtocol;
using SharingType = Service::Sharing::Type;

const char* const DISCLAIMER = QT_TRANSLATE_NOOP(
    "SocialTabWidget",
    "Exporting to YouTube via %1 signifies your agreement to <a href=\"%2\">Google Privacy Policy</a>, the use of "
    "YouTube API Services and <a href=\"%3\">YouTube's Terms of Services</a>. When deleting stored data, you can "
    "revoke the API Client's access to your data via the Google security settings <a href=\"%4\">page</a>.");

// Whether any file kind offers the service.
bool IsOffered(SharingType type)
{
    return Service::Sharing::SHARING_SERVICES_IMAGE.contains(type) || Service::Sharing::SHARING_SERVICES_VIDEO.contains(type)
           || Service::Sharing::SHARING_SERVICES_AUDIO.contains(type);
}
}

// The form: the two rows, a stretch and the disclaimer.
class SocialTabWidget::UI
{
public:
    explicit UI(SocialTabWidget* page)
    {
        youTubeAuth = new AuthWidget(page);
        youTubeAuth->setObjectName(QStringLiteral("youTubeAuth"));
        googleDriveAuth = new AuthWidget(page);
        googleDriveAuth->setObjectName(QStringLiteral("googleDriveAuth"));
        korvelCloudAuth = new AuthWidget(page);
        korvelCloudAuth->setObjectName(QStringLiteral("korvelCloudAuth"));
        korvelCloudAuth->SetSignOutOnly(true);
        korvelCloudAuth->hide();
        youtubeDisclaimer = new QLabel(page);
        youtubeDisclaimer->setObjectName(QStringLiteral("youtubeDisclaimer"));
        youtubeDisclaimer->setTextFormat(Qt::RichText);
        youtubeDisclaimer->setWordWrap(true);
        youtubeDisclaimer->setOpenExternalLinks(true);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(youTubeAuth);
        layout->addWidget(googleDriveAuth);
        layout->addWidget(korvelCloudAuth);
        layout->addStretch();
        layout->addWidget(youtubeDisclaimer);
    }

    AuthWidget* youTubeAuth = nullptr;
    AuthWidget* googleDriveAuth = nullptr;
    AuthWidget* korvelCloudAuth = nullptr;
    QLabel* youtubeDisclaimer = nullptr;
};

class SocialTabWidget::Impl
{
public:
    explicit Impl(SocialTabWidget* page) : ui(page) {}

    UI ui;
    std::shared_ptr<App::ICustomizationManager> customization;
    std::shared_ptr<App::ILinksGenerator> links;
    // Destroyed first when the page goes.
    std::list<Korvel::PropagateConstPtr<Service::Sharing::RetranslateProtocolWrapper, Korvel::UniquePtr>> wrappers;
};

SocialTabWidget::SocialTabWidget(QWidget* parent) : MFrame(parent), m_impl(new Impl(this))
{
}

SocialTabWidget::~SocialTabWidget()
{
    m_impl->wrappers.clear();
}

void SocialTabWidget::SetSocialSettings(const std::shared_ptr<SocialSettings>& socialSettings,
                                        const std::shared_ptr<App::ICustomizationManager>& customization,
                                        const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel)
{
    const NotNull<std::shared_ptr<SocialSettings>> settings(socialSettings);
    SetProtocols(Service::Sharing::YouTubeProtocolOf(*settings), Service::Sharing::GoogleDriveProtocolOf(*settings),
                 customization, lookAndFeel);
    SetCloudProtocol(Service::Sharing::KorvelCloudProtocolOf(*settings));
}

void SocialTabWidget::SetCloudProtocol(const ServiceProtocol& korvelCloud)
{
    AuthWidget* row = m_impl->ui.korvelCloudAuth;
    if (korvelCloud.IsAvailable() && IsOffered(SharingType::KorvelCloud))
        row->SetAuthorizer(korvelCloud.auth);
    else
        row->hide();
}

// A service without a client keeps its row hidden rather than failing the whole dialog.
void SocialTabWidget::SetProtocols(const ServiceProtocol& youTube, const ServiceProtocol& googleDrive,
                                   const std::shared_ptr<App::ICustomizationManager>& customization,
                                   const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel)
{
    const NotNull<std::shared_ptr<App::ICustomizationManager>> checkedCustomization(customization);
    const NotNull<std::shared_ptr<App::ILookAndFeelManager>> checkedLookAndFeel(lookAndFeel);
    UI& ui = m_impl->ui;
    if (youTube.IsAvailable())
        ui.youTubeAuth->SetAuthorizer(youTube.auth);
    if (googleDrive.IsAvailable())
        ui.googleDriveAuth->SetAuthorizer(googleDrive.auth);
    const bool youTubeShown = IsOffered(SharingType::YouTube) && youTube.IsAvailable();
    ui.youTubeAuth->setVisible(youTubeShown);
    ui.googleDriveAuth->setVisible(IsOffered(SharingType::GoogleDrive) && googleDrive.IsAvailable());
    ui.youtubeDisclaimer->setVisible(youTubeShown);
    for (const ServiceProtocol* protocol : {&youTube, &googleDrive})
        if (protocol->IsAvailable())
            m_impl->wrappers.emplace_back(
                new Service::Sharing::RetranslateProtocolWrapper(customization, lookAndFeel, protocol->base));
    m_impl->customization = customization;
}

void SocialTabWidget::SetLinksGenerator(const std::shared_ptr<App::ILinksGenerator>& links)
{
    m_impl->links = links;
}

// Every part is made safe for rich text before it goes in, and all four go in at once, so that a
// "%2" in the product name stays as it is.
void SocialTabWidget::Retranslate()
{
    if (!m_impl->customization || !m_impl->links)
        return;
    const App::ILinksGenerator& links = *m_impl->links;
    const QString productName = QString::fromStdString(m_impl->customization->GetProductNameWithOrganization());
    using Service::Sharing::LinkAddressForHtml;
    m_impl->ui.youtubeDisclaimer->setText(QCoreApplication::translate("SocialTabWidget", DISCLAIMER)
                                              .arg(productName.toHtmlEscaped(),
                                                   LinkAddressForHtml(links.GetLink(URLKeys::GOOGLE_PRIVACY_POLICY_URL)),
                                                   LinkAddressForHtml(links.GetLink(URLKeys::YOUTUBE_TERMS_OF_SERVICES_URL)),
                                                   LinkAddressForHtml(links.GetLink(URLKeys::GOOGLE_SECURITY_PERMISSIONS_URL))));
}

bool SocialTabWidget::ValidateSettings()
{
    return true;
}

void SocialTabWidget::RestoreSettings()
{
}

void SocialTabWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
    {
        Retranslate();
        return;
    }
    MFrame::changeEvent(event);
}
}
