#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/Converting/ConvertationContext.h>
#include <Korvel/Rv/Sharing/AbstractAuthDialog.h>
#include <Korvel/Rv/Sharing/YouTube/YouTubeSharingLogic.h>

#include <QPixmap>

#include <functional>
#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILinksGenerator;
class ILookAndFeelManager;
}

namespace Korvel::Rv
{
class IProjectStreamsBuilder;
class PathsSettings;
class SocialSettings;
}

namespace Korvel::Rv::Service::Sharing::YouTube::UI
{
class YouTubeSharingErrorHandler;

// Where the user prepares an upload of a recording to YouTube: the account, title, description
// and tags, the output preset, category and privacy, whether the converted file stays on disk
// and where, and the expected resolution, size and duration. Start hands the choices on with
// StartRequested; Cancel, Escape and the close button ask for CancelRequested.
class YouTubeSharingDialog : public AbstractAuthDialog
{
    Q_OBJECT
    Q_PROPERTY(QPixmap notAuthenticatedPixmap READ NotAuthenticatedPixmap WRITE SetNotAuthenticatedPixmap)
public:
    using Field = YouTubeSharingLogic::Field;
    using FieldSource = std::function<Field()>;

    // The social settings are not used. A null customization, look-and-feel or links generator
    // throws std::logic_error.
    YouTubeSharingDialog(YouTubeSharingErrorHandler& errors, const std::shared_ptr<SocialSettings>& socialSettings,
                         const std::shared_ptr<PathsSettings>& pathsSettings,
                         const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder,
                         const std::shared_ptr<App::ICustomizationManager>& customization,
                         const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                         const std::shared_ptr<App::ILinksGenerator>& linksGenerator, QWidget* parent = nullptr);
    ~YouTubeSharingDialog() override;

    // Prepares the dialog for one share: the title from the file name, the estimate from the
    // project and the kept spans.
    void SetFileContext(const ConvertationContext& context);
    void SetCategoryDescriptionFetcher(const FieldSource& source);
    void SetPrivacyDescriptionFetcher(const FieldSource& source);

    void SetUserName(const QString& name) override;
    void SetUserPicture(const QPixmap& picture) override;
    void SetLoginStatus(bool loggedIn) override;

    QPixmap NotAuthenticatedPixmap() const;
    void SetNotAuthenticatedPixmap(const QPixmap& pixmap);

signals:
    void CancelRequested();
    void StartRequested(const Korvel::Rv::ConvertationContext& context,
                        const Korvel::Rv::Service::Sharing::YouTube::YouTubeSharingLogic::YouTubeInfoData& info,
                        bool needSaveAfterExport);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
