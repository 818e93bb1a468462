#pragma once

namespace Korvel::Rv::Service::Feedback
{
// Whom a message is for: the two choices of the feedback form, and a feature request.
enum FeedbackType
{
    NoTarget = 0,
    Developers = 1,
    Support = 2,
    FeatureRequest = 3,
};
}
