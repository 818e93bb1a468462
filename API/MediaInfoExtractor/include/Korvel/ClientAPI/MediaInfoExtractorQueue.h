#pragma once

#include <Korvel/ClientAPI/IMediaInfoExtractor.h>
#include <Korvel/ClientAPI/IMediaInfoExtractorEvent.h>
#include <Korvel/PropagateConstPtr.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::ClientAPI
{
// Runs media-information requests one at a time, in list order, on a worker thread of its own,
// and reports each result to the request's event object (not owned; may be null).
//
// Ids start at 1 and count up across both push operations. Every operation may be called from
// any thread, including from inside an event callback: callbacks run without the queue's lock.
// Once Remove (of the running task) or RemoveAll has returned on another thread, no callback of
// the dropped tasks is running and none will start; called from inside a callback, they stop
// every later callback of the task. WaitAll from inside a callback returns at once (the worker
// cannot wait for itself).
//
// Releasing the last reference stops the worker after the running request (whose results are
// still delivered) and drops the waiting ones without any call. Do not release it from inside a
// callback.
class MediaInfoExtractorQueue : public virtual IRefCountable
{
public:
    // std::invalid_argument for a null extractor.
    static boost::intrusive_ptr<MediaInfoExtractorQueue> Create(const boost::intrusive_ptr<IMediaInfoExtractor>& extractor);

    explicit MediaInfoExtractorQueue(const boost::intrusive_ptr<IMediaInfoExtractor>& extractor);
    ~MediaInfoExtractorQueue() override;
    MediaInfoExtractorQueue(const MediaInfoExtractorQueue&) = delete;
    MediaInfoExtractorQueue& operator=(const MediaInfoExtractorQueue&) = delete;

    unsigned int PushBack(IMediaInfoExtractorEvent* event, const ioPath& path, const Core::Property& params);
    unsigned int PushBack(IMediaInfoExtractorEvent* event, const ioPath& path);
    unsigned int PushFront(IMediaInfoExtractorEvent* event, const ioPath& path, const Core::Property& params);
    unsigned int PushFront(IMediaInfoExtractorEvent* event, const ioPath& path);

    // Drops the waiting task, or stops the delivery of the running task's results.
    void Remove(unsigned int id);
    // Move a waiting task; any other id changes nothing.
    void MoveToFront(unsigned int id);
    void MoveToBack(unsigned int id);
    // Drops every waiting task and stops the delivery of the running task's results.
    void RemoveAll();
    // Blocks until no task waits and none runs.
    void WaitAll();

    long AddRef() const override;
    long GetRefCount() const override;
    long Release() const override;

    struct Impl;

private:
    mutable RefCountImpl m_refCount;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
