#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>

namespace Korvel::Social
{
// The open requests of one protocol object: their ids, how each is told it was cancelled and
// how its running work is stopped. Every answer is posted to the book's thread, so it arrives
// after the issuing call returned, and is dropped when the book is destroyed first. An id is
// answered once: whatever comes after its first answer or its cancellation is ignored.
class RequestBook
{
public:
    using Id = std::int64_t;

    RequestBook();
    ~RequestBook();
    RequestBook(const RequestBook&) = delete;
    RequestBook& operator=(const RequestBook&) = delete;

    // A new id, unique in the process; `cancelled` answers it with Cancelled.
    Id Open(std::function<void(Id)> cancelled);
    bool IsOpen(Id id) const;
    // Replaces what stops the request's current work.
    void SetStop(Id id, std::function<void()> stop);
    // Closes the id and posts its answer; nothing when the id is not open.
    void Answer(Id id, std::function<void()> answer);
    // Stops the work, closes the id and posts its Cancelled answer; nothing when not open.
    void Cancel(Id id);
    void CancelAll();

private:
    struct Entry
    {
        std::function<void(Id)> cancelled;
        std::function<void()> stop;
    };

    void Post(std::function<void()> answer);

    QObject m_context;
    std::map<Id, Entry> m_open;
};
}
