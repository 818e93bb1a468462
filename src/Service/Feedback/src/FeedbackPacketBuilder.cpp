/*
 * Turns the form's answers into the packet for the feedback service. The recipients come from a
 * table looked up by type, so a type without an entry, such as support, yields "NoEmail".
 */
#include "FeedbackPacketBuilder.h"

#include <QCryptographicHash>

#include <glog/logging.h>

namespace Korvel::Rv::Service::Feedback
{
namespace
{
const int PACKET_KIND = 3;
}

const QMap<FeedbackType, QStringList> FEEDBACK_RECIPIENT_EMAILS = {
    {FeedbackType::Developers, {QStringLiteral("lumetra-developers@korvel.example")}},
};

App::Feedback::FeedbackPacket GetPacketForSending(const QString& email, const QString& description,
                                                  const QString& tag, FeedbackType type,
                                                  const std::string& hardwareId)
{
    App::Feedback::FeedbackPacket packet;
    packet.email = email.isEmpty() ? QString(NO_EMAIL) : email;
    packet.tag = tag;
    packet.message = description;
    packet.type = PACKET_KIND;
    // The packet is still returned and can be sent; only the two fields filled in below this point
    // stay empty.
    if (hardwareId.empty())
    {
        LOG(ERROR) << "HardwareID is empty";
        return packet;
    }
    packet.hardwareIdDigest = QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::fromStdString(hardwareId), QCryptographicHash::Md5).toHex().toUpper());
    // value() gives an empty list for a type missing from the map and inserts nothing.
    const QStringList recipients = FEEDBACK_RECIPIENT_EMAILS.value(type);
    packet.recipients = recipients.isEmpty() ? QString(NO_EMAIL) : recipients.join(',');
    return packet;
}
}
