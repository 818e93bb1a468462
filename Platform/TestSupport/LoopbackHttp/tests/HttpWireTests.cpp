// Requests read off the wire as the fake services receive them: in pieces of any size, several
// on one connection, with untidy headers.

#include "Lumetra/Testing/HttpWire.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace Lumetra::Testing;

// The two requests are 88 and 40 bytes long. In pieces of 50, the second piece completes the first
// request and already carries 12 bytes of the next one; in a piece of 1000 both arrive together,
// so the inner loop has to take two from one buffer.
TEST(HttpWire, TakesEachRequestOnlyOnceAllOfItHasArrivedWhateverThePieces)
{
    // The body holds a blank line of its own (5 + 4 + 2 = 11 bytes), so only Content-Length, not a
    // search for the next blank line, can find its end.
    const QByteArray first = "POST /feedback?x=1 HTTP/1.1\r\nContent-Type: text/plain\r\nContent-Length: 11\r\n\r\n"
                             "hello\r\n\r\nyo";
    const QByteArray second = "GET /track HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    for (int piece : {1, 2, 7, 50, 1000})
    {
        SCOPED_TRACE(piece);
        const QByteArray stream = first + second;
        QByteArray received;
        std::vector<WireRequest> taken;
        for (int at = 0; at < stream.size(); at += piece)
        {
            received += stream.mid(at, piece);
            while (const auto request = TakeRequest(received))
                taken.push_back(*request);
        }
        ASSERT_EQ(taken.size(), 2u);
        EXPECT_EQ(taken[0].method, "POST");
        EXPECT_EQ(taken[0].target, "/feedback?x=1");
        EXPECT_EQ(taken[0].body, "hello\r\n\r\nyo");
        EXPECT_EQ(taken[1].method, "GET");
        EXPECT_EQ(taken[1].target, "/track");
        EXPECT_TRUE(taken[1].body.isEmpty());
        EXPECT_TRUE(received.isEmpty());
    }
}

// Only 3 of the 5 announced body bytes are there. The buffer must stay as it was, since the next
// attempt parses the head again.
TEST(HttpWire, LeavesAnIncompleteRequestWhereItIs)
{
    QByteArray received = "PUT /a HTTP/1.1\r\nContent-Length: 5\r\n\r\nabc";
    const QByteArray before = received;
    EXPECT_FALSE(TakeRequest(received));
    EXPECT_EQ(received, before);
}

// Four lines with a colon give three entries because the two authorization lines share one key;
// the line without a colon is skipped.
TEST(HttpWire, ReadsHeaderNamesInLowerCaseAndKeepsTheLastOfARepeatedOne)
{
    QByteArray received = "POST /u HTTP/1.1\r\nX-Upload-Content-Length:  20 \r\nnot a header\r\n"
                          "Authorization: Bearer old\r\nauthorization: Bearer new\r\nContent-Length: 0\r\n\r\n";
    const auto request = TakeRequest(received);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->headers.value("x-upload-content-length"), "20");
    EXPECT_EQ(request->headers.value("authorization"), "Bearer new");
    EXPECT_EQ(request->headers.size(), 3);
}

// The escaped plus in the email must survive although bare pluses become spaces. An empty field
// and a missing one both compare equal to "".
TEST(HttpWire, ReadsFormFieldsWithPlusAsSpaceAndPercentEscapes)
{
    const QByteArray body = "message=Hello+there%21&email=a%2Bb%40example.com&empty=";
    EXPECT_EQ(FormField(body, "message"), "Hello there!");
    EXPECT_EQ(FormField(body, "email"), "a+b@example.com");
    EXPECT_EQ(FormField(body, "empty"), "");
    EXPECT_EQ(FormField(body, "missing"), "");
}
}
