// The feedback sender against a fake feedback service on 127.0.0.1: what arrives, which answers
// count as delivered, the time limit, and what the log never holds.

#include "Korvel/App/Feedback/FeedbackSender.h"
#include "Korvel/App/ILinksGenerator.h"
#include "Korvel/Testing/LogCapture.h"
#include "Lumetra/Testing/FakeHttpEndpoint.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>

namespace
{
using namespace Korvel;
using App::Feedback::FeedbackPacket;
using App::Feedback::FeedbackSender;
using App::Feedback::HttpMethod;
using Lumetra::Testing::FakeHttpEndpoint;

class FixedLinks : public App::ILinksGenerator
{
public:
    QString GetLink(URLKeys id) const override
    {
        const auto found = links.find(id);
        return found == links.end() ? QString() : found->second;
    }
    std::map<URLKeys, QString> links;
};

const char SECRET_MESSAGE[] = "Secret words & more+plus = 100% \xc3\xa9t\xc3\xa9";
const char SECRET_EMAIL[] = "someone@mail.example";

FeedbackPacket Packet()
{
    FeedbackPacket packet;
    packet.email = SECRET_EMAIL;
    packet.tag = "FeedbackSentToDevelopers";
    packet.message = QString::fromUtf8(SECRET_MESSAGE);
    packet.hardwareIdDigest = "0123456789ABCDEF0123456789ABCDEF";
    packet.recipients = "dev@korvel.example";
    packet.type = 3;
    return packet;
}

class Sender : public testing::Test
{
protected:
    Sender()
    {
        links->links[URLKeys::FEEDBACK_URL_POST] = endpoint.Address("/feedback/post");
        links->links[URLKeys::FEEDBACK_URL_GET] = endpoint.Address("/feedback/get");
    }

    // Sends one packet and waits for its answer; the outcome, or nothing when none came.
    std::optional<bool> SendAndWait(HttpMethod method = HttpMethod::Post, int waitMs = 5000)
    {
        QSignalSpy finished(&sender, &FeedbackSender::Finished);
        const long long id = sender.SendFeedback(Packet(), method);
        EXPECT_EQ(finished.count(), 0) << "never answered inside the call";
        if (!finished.wait(waitMs))
            return std::nullopt;
        EXPECT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toLongLong(), id);
        return finished.at(0).at(1).toBool();
    }

    FakeHttpEndpoint endpoint;
    std::shared_ptr<FixedLinks> links = std::make_shared<FixedLinks>();
    FeedbackSender sender{links};
};

TEST_F(Sender, PostsTheFieldsFormEncodedToTheFeedbackLink)
{
    Testing::LogCapture log;
    ASSERT_EQ(SendAndWait(), true);
    ASSERT_EQ(endpoint.Requests().size(), 1);
    const auto& request = endpoint.Requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/feedback/post");
    EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(request.FormField("message"), QString::fromUtf8(SECRET_MESSAGE)) << request.body.toStdString();
    EXPECT_EQ(request.FormField("email"), SECRET_EMAIL);
    EXPECT_EQ(request.FormField("tag"), "FeedbackSentToDevelopers");
    EXPECT_EQ(request.FormField("hardware_id"), "0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(request.FormField("recipients"), "dev@korvel.example");
    EXPECT_EQ(request.FormField("type"), "3");
    EXPECT_FALSE(request.body.contains('+')) << "a literal plus would read as a space";

    for (const std::string& line : log.Texts())
    {
        EXPECT_EQ(line.find("Secret"), std::string::npos) << line;
        EXPECT_EQ(line.find(SECRET_EMAIL), std::string::npos) << line;
        EXPECT_EQ(line.find("0123456789ABCDEF"), std::string::npos) << line;
    }
}

TEST_F(Sender, GetCarriesTheSameFieldsInTheQuery)
{
    ASSERT_EQ(SendAndWait(HttpMethod::Get), true);
    ASSERT_EQ(endpoint.Requests().size(), 1);
    const QByteArray target = endpoint.Requests().front().target;
    EXPECT_TRUE(target.startsWith("/feedback/get?email=")) << target.toStdString();
    Lumetra::Testing::ReceivedRequest asForm;
    asForm.body = target.mid(target.indexOf('?') + 1);
    EXPECT_EQ(asForm.FormField("message"), QString::fromUtf8(SECRET_MESSAGE));
}

// Only a 2xx answer is a delivery.
TEST_F(Sender, OnlyA2xxAnswerCountsAsDelivered)
{
    const struct
    {
        int status;
        bool delivered;
    } cases[] = {{200, true}, {204, true}, {302, false}, {404, false}, {500, false}};
    for (const auto& c : cases)
    {
        endpoint.Respond(c.status, "0");
        EXPECT_EQ(SendAndWait(), c.delivered) << "status " << c.status;
    }
}

TEST_F(Sender, ADroppedConnectionOrNobodyListeningIsAFailure)
{
    endpoint.DropConnections();
    EXPECT_EQ(SendAndWait(), false);
    endpoint.Close();
    EXPECT_EQ(SendAndWait(), false);
}

// The message, the e-mail and the identifier digest never travel in clear text: a configured
// address that is not https (or http to 127.0.0.1) is refused before anything is sent.
TEST_F(Sender, WithoutAnHttpsAddressTheAnswerIsAFailureFromTheLoop)
{
    const QString addresses[] = {
        QString(),
        QString("ftp://127.0.0.1/feedback"),
        QString("not an address"),
        QString("http://feedback.korvel.example/lumetra/post"),
        QString("http://localhost:%1/feedback/post").arg(endpoint.Port()),
        QString("https://user:secret@feedback.korvel.example/post"),
    };
    for (const QString& address : addresses)
    {
        Testing::LogCapture log;
        links->links[URLKeys::FEEDBACK_URL_POST] = address;
        EXPECT_EQ(SendAndWait(), false) << address.toStdString();
        EXPECT_EQ(log.Count("no https address of the feedback service"), 1) << address.toStdString();
    }
    EXPECT_TRUE(endpoint.Requests().isEmpty());
}

TEST_F(Sender, AServiceThatNeverAnswersFailsAtTheTimeLimit)
{
    EXPECT_EQ(FeedbackSender::DEFAULT_TIMEOUT_MS, 30000);
    endpoint.KeepSilent();
    sender.SetTimeout(300);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(SendAndWait(), false);
    EXPECT_GE(clock.elapsed(), 280);
    EXPECT_LT(clock.elapsed(), 4000);
}
}
