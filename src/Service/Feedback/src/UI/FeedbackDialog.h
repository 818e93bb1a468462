#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <QDialog>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILinksGenerator;
class ILinksOpener;
}

namespace Korvel::Rv::Service::Feedback
{
// The feedback form: whom the message is for, the e-mail, the message, a five-point rating, the
// privacy consent and, for a good rating to the developers, the offer to write a review. Send
// is enabled only with an acceptable e-mail, a message of 1 to 2000 characters and the consent;
// it opens the review page when asked to and accepts the form. It sends nothing itself.
class FeedbackDialog : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int headerLineHeight READ GetHeaderLineHeight WRITE SetHeaderLineHeight)
    Q_PROPERTY(int descriptionLineHeight READ GetDescriptionLineHeight WRITE SetDescriptionLineHeight)
    Q_PROPERTY(int privacyPolicyLineHeight READ GetPrivacyPolicyLineHeight WRITE SetPrivacyPolicyLineHeight)

public:
    static constexpr int MAX_MESSAGE_LENGTH = 2000;

    FeedbackDialog(const std::shared_ptr<App::ICustomizationManager>& customizationManager,
                   const std::shared_ptr<App::ILinksGenerator>& linksGenerator,
                   const std::shared_ptr<App::ILinksOpener>& linksOpener, QWidget* parent);
    ~FeedbackDialog() override;

    // 1 developers, 2 support, 0 neither.
    int GetFeedbackType() const;
    QString GetEmail() const;
    QString GetDescription() const;
    // "FeedbackSentTo" followed by "Developers" or "Support" and "Trustpilot" for a review.
    QString GetTag() const;

    int GetHeaderLineHeight() const;
    void SetHeaderLineHeight(int percent);
    int GetDescriptionLineHeight() const;
    void SetDescriptionLineHeight(int percent);
    int GetPrivacyPolicyLineHeight() const;
    void SetPrivacyPolicyLineHeight(int percent);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
