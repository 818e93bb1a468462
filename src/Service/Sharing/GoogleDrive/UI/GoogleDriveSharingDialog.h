#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/Converting/ConvertationContext.h>
#include <Korvel/Rv/Sharing/AbstractAuthDialog.h>
#include <Korvel/Rv/Sharing/GoogleDrive/GoogleDriveSharingLogic.h>

#include <QPixmap>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILinksGenerator;
class ILookAndFeelManager;
}

namespace Korvel::Rv
{
class ConvertationSettings;
class IConvertationSettingsController;
class IProjectStreamsBuilder;
class PathsSettings;
class SocialSettings;
}

namespace Korvel::Rv::Service::Sharing::GoogleDrive::UI
{
// The modal dialog in which the user prepares an upload to Google Drive: the account, the target
// folder in the drive's folder tree, the name, the privacy, whether a local copy stays and where,
// and the output format (a video preset, or image format and quality). Start emits StartRequested
// with the conversion to run and the upload's description; the dialog never closes itself: Cancel,
// Escape and the close button emit CancelRequested and the owner decides.
class GoogleDriveSharingDialog : public AbstractAuthDialog
{
    Q_OBJECT
    Q_PROPERTY(QPixmap notAuthenticatedPixmap READ NotAuthenticatedPixmap WRITE SetNotAuthenticatedPixmap)
public:
    // The look-and-feel manager and the links generator are not used. A null collaborator
    // throws std::logic_error.
    GoogleDriveSharingDialog(const std::shared_ptr<SocialSettings>& socialSettings,
                             const std::shared_ptr<PathsSettings>& pathsSettings,
                             const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder,
                             const std::shared_ptr<App::ICustomizationManager>& customization,
                             const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                             const std::shared_ptr<App::ILinksGenerator>& linksGenerator,
                             const std::shared_ptr<IConvertationSettingsController>& controller,
                             const std::shared_ptr<ConvertationSettings>& convertationSettings,
                             QWidget* parent = nullptr);
    ~GoogleDriveSharingDialog() override;

    // Prepares the dialog for one share: the page of the file's kind, "Only me", the file's name
    // as title and, for a screenshot, the stored format and quality.
    void SetFileContext(const ConvertationContext& context);

    void SetUserName(const QString& name) override;
    void SetUserPicture(const QPixmap& picture) override;
    void SetLoginStatus(bool loggedIn) override;

    QPixmap NotAuthenticatedPixmap() const;
    void SetNotAuthenticatedPixmap(const QPixmap& picture);

signals:
    void CancelRequested();
    void StartRequested(const Korvel::Rv::ConvertationContext& context,
                        const Korvel::Rv::Service::Sharing::GoogleDrive::GoogleDriveSharingLogic::GoogleDriveInfoData& info,
                        bool needSaveAfterExport);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();
    void OnStart();
    void RefitSize();

    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
