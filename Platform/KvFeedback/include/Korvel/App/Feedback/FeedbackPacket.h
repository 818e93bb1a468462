#pragma once

#include <QString>

namespace Korvel::App::Feedback
{
// How a packet travels: a form-encoded POST to the link "FEEDBACK_URL_POST", or the same fields
// as the query of a GET of the link "FEEDBACK_URL_GET".
enum class HttpMethod
{
    Post = 0,
    Get = 1,
};

// One message to the feedback service. The service must not take `recipients` on trust: the
// program fills it from its own table, but anybody can post any value.
struct FeedbackPacket
{
    QString email;
    QString tag;
    QString message;
    QString hardwareIdDigest;
    QString recipients;
    QString attachment;
    int type = 0;
};
}
