#pragma once

#include "Feedback/FeedbackType.h"
#include "Korvel/App/Feedback/FeedbackPacket.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <string>

namespace Korvel::Rv::Service::Feedback
{
// Stands for a missing e-mail or missing recipients.
inline constexpr char NO_EMAIL[] = "NoEmail";

// The mailboxes a message goes to, by its type. Only this compiled table picks recipients; the
// feedback service must still not trust the field it receives, since anybody can post to it.
extern const QMap<FeedbackType, QStringList> FEEDBACK_RECIPIENT_EMAILS;

// The e-mail given ("NoEmail" when empty), tag, message and type 3 in the numeric field; with a
// hardware identifier also its MD5 as 32 upper-case hex digits and the recipients of the type
// (joined with ",", "NoEmail" when the table has none). An empty identifier is logged and leaves
// digest and recipients empty.
App::Feedback::FeedbackPacket GetPacketForSending(const QString& email, const QString& description,
                                                  const QString& tag, FeedbackType type,
                                                  const std::string& hardwareId);
}
