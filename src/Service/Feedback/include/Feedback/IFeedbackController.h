#pragma once

#include <QString>

namespace Korvel::Rv::Service::Feedback
{
// Invites the user to send feedback, shows the feedback form and sends feature requests.
class IFeedbackController
{
public:
    virtual ~IFeedbackController() = default;

    // Shows the feedback form when it is due; records that it was offered.
    virtual void ShouldShowFeedbackDialog() = 0;
    // Shows the feedback form modally and sends it when the user asks to.
    virtual void ExecFeedbackDialog() = 0;
    // Sends the text with the tag at once, without a form.
    virtual void SendFeatureRequest(const QString& text, const QString& tag) = 0;
};
}
