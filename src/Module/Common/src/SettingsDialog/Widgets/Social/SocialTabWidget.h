#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/UI/ISettingsTab.h"

#include "KorvelWidget/KFrame.h"

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILinksGenerator;
class ILookAndFeelManager;
}

namespace Korvel::Rv
{
class SocialSettings;
}

namespace Korvel::Rv::Service::Sharing
{
struct ServiceProtocol;
}

namespace Korvel::Rv::UI
{
// The Sharing page: a sign-in row for the YouTube and the Google Drive account, a sign-out row for
// the Korvel Cloud account while it is signed in (it signs in by itself at its first share), and
// the YouTube disclaimer with its links. Rows sign in and out at once; the page stores nothing, so
// it has nothing to validate or restore. A service that is not offered for any file kind, or has
// no protocol client, has no row.
class SocialTabWidget : public MFrame, public ISettingsTab
{
    Q_OBJECT
public:
    class UI;

    explicit SocialTabWidget(QWidget* parent);
    ~SocialTabWidget() override;

    // Binds the rows to the settings' protocol objects and keeps the objects' texts in the
    // current language. A null customization or look-and-feel manager throws std::logic_error.
    void SetSocialSettings(const std::shared_ptr<SocialSettings>& socialSettings,
                           const std::shared_ptr<App::ICustomizationManager>& customization,
                           const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel);
    // The same with the protocol objects given directly.
    void SetProtocols(const Service::Sharing::ServiceProtocol& youTube,
                      const Service::Sharing::ServiceProtocol& googleDrive,
                      const std::shared_ptr<App::ICustomizationManager>& customization,
                      const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel);
    // Binds the Korvel Cloud row; without a client it has none.
    void SetCloudProtocol(const Service::Sharing::ServiceProtocol& korvelCloud);
    void SetLinksGenerator(const std::shared_ptr<App::ILinksGenerator>& links);
    // Writes the disclaimer; without a customization manager or links generator it stays as is.
    void Retranslate();

    bool ValidateSettings() override;
    void RestoreSettings() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
