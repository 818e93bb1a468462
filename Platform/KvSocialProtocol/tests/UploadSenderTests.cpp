#include "UploadSender.h"

#include "Lumetra/Testing/FakeHttpServer.h"

#include <QCoreApplication>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace
{
using Korvel::Social::HttpAnswer;
using Korvel::Social::UploadSender;
using Lumetra::Testing::FakeHttpServer;
using Lumetra::Testing::HttpRequest;
using Lumetra::Testing::HttpResponse;

// A fake server on a thread of its own, so that it answers while the test's thread waits.
class ServerOnItsThread
{
public:
    ServerOnItsThread()
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        Run([this] { server = std::make_unique<FakeHttpServer>(); });
    }
    ~ServerOnItsThread()
    {
        Run([this] { server.reset(); });
        m_thread.quit();
        m_thread.wait();
    }
    void Run(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(&m_context, work, Qt::BlockingQueuedConnection);
    }

    std::unique_ptr<FakeHttpServer> server;

private:
    QThread m_thread;
    QObject m_context;
};

// Runs this thread's event loop until `done` holds (at most a minute).
bool LoopUntil(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done() && std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return done();
}

// The body goes out while the thread that sent it does not turn its event loop at all, and the
// answer then comes back on that thread.
TEST(UploadSender, ThePieceGoesOutWithoutTheCallingThreadsEventLoop)
{
    ServerOnItsThread fake;
    std::promise<QByteArray> arrived;
    QString address;
    fake.Run([&] {
        fake.server->Route("PUT", "/piece", [&arrived](const HttpRequest& request) {
            arrived.set_value(request.body);
            return HttpResponse::Json(308, {});
        });
        address = fake.server->Address("/piece");
    });
    const QByteArray body(20 * 1000 * 1000, 'x');
    UploadSender sender;
    std::optional<HttpAnswer> answer;
    Qt::HANDLE answeredOn = nullptr;
    sender.Send(
        QNetworkRequest(QUrl(address)), "PUT", body, [](qint64) {},
        [&](const HttpAnswer& a) {
            answer = a;
            answeredOn = QThread::currentThreadId();
        });

    std::future<QByteArray> received = arrived.get_future();
    ASSERT_EQ(received.wait_for(std::chrono::minutes(1)), std::future_status::ready)
        << "the body waited for this thread's event loop";
    EXPECT_EQ(received.get(), body);
    EXPECT_FALSE(answer) << "reported before this thread's loop ran";
    ASSERT_TRUE(LoopUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->status, 308);
    EXPECT_EQ(answeredOn, QThread::currentThreadId());
}

// A request the server never answers: aborted, or left on its way as the sender goes, it reports
// nothing, and the sender goes at once (no wait for the transfer timeout).
TEST(UploadSender, AnAbortedRequestOrOneLeftAsTheSenderGoesReportsNothing)
{
    ServerOnItsThread fake;
    std::promise<void> arrived;
    QString address;
    fake.Run([&] {
        fake.server->InjectFault("PUT", "/silent", Lumetra::Testing::Fault::Silent(), 2);
        fake.server->Route("PUT", "/silent", [](const HttpRequest&) { return HttpResponse::Json(200, {}); });
        fake.server->Route("PUT", "/arrived", [&arrived](const HttpRequest&) {
            arrived.set_value();
            return HttpResponse::Json(200, {});
        });
        address = fake.server->Address("/silent");
    });
    int reports = 0;
    const auto count = [&reports](const HttpAnswer&) { ++reports; };
    {
        UploadSender sender;
        sender.Send(
            QNetworkRequest(QUrl(address)), "PUT", QByteArray(1000, 'x'), [](qint64) {}, count);
        sender.Abort();
        sender.Send(
            QNetworkRequest(QUrl(address)), "PUT", QByteArray(1000, 'x'), [](qint64) {}, count);
    }
    // Nothing of the first sender comes after it went: the next one's answer is the only report.
    UploadSender later;
    later.Send(
        QNetworkRequest(QUrl(QString(address).replace("/silent", "/arrived"))), "PUT", "x", [](qint64) {}, count);
    ASSERT_EQ(arrived.get_future().wait_for(std::chrono::minutes(1)), std::future_status::ready);
    ASSERT_TRUE(LoopUntil([&] { return reports == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, 1) << "only the request of the sender that lives is answered";
}
}
