/*
 * Runs one camera on a thread of its own, passing frames to client streams and state changes to
 * observers. The constructor starts Run, which starts the grabber, loops over Grab and gives each
 * frame to StreamHub::Deliver. At the end it stops the grabber and ends the streams before it
 * announces the final state. Enter and RegisterObserver hold m_notifyMutex while they call
 * observers and take m_mutex inside it only briefly; that order must be kept.
 */
#include "CaptureSession.h"

#include <glog/logging.h>

#include <algorithm>
#include <stdexcept>

namespace Korvel::CaptuRE
{
namespace
{
// Run looks at m_stopping between grabs, so this wait governs how soon Stop takes effect.
constexpr std::chrono::milliseconds kGrabWait{100};
// This many broken pictures in a row end the session like a lost camera.
constexpr int kMaxFrameErrorsInRow = 100;
}

StreamHub::StreamHub(boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> format)
    : m_format(std::move(format))
{
}

boost::intrusive_ptr<IVideoStream> StreamHub::GetStream(const std::string& client, int index)
{
    if (index != 0)
        throw std::out_of_range("No video unit " + std::to_string(index));
    std::lock_guard<std::mutex> lock(m_mutex);
    boost::intrusive_ptr<VideoStream>& stream = m_streams[client];
    if (!stream || stream->IsTerminated())
    {
        stream = new VideoStream(client, m_format);
        // A client that asks after the end would otherwise wait for a frame that never comes.
        // EndAll sets the flag under the same lock, so a stream is ended either there or here.
        if (m_ended)
            stream->End();
    }
    return stream;
}

void StreamHub::Deliver(const boost::intrusive_ptr<Korvel::Proc::DataVideoFF>& frame)
{
    // Pushing works on a copy of the list, without the lock. With three live streams the first two
    // get copies and the third the original, so no copy is made from a frame object a client
    // already holds. With none, the frame is dropped.
    std::vector<boost::intrusive_ptr<VideoStream>> streams;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_streams)
            if (!entry.second->IsTerminated())
                streams.push_back(entry.second);
    }
    // Each client gets its own frame object over the same pixels, for its own time stamp.
    for (std::size_t i = 0; i < streams.size(); ++i)
        streams[i]->Push(i + 1 == streams.size() ? boost::intrusive_ptr<Korvel::Proc::IDataVideo>(frame)
                                                 : frame->Copy(Korvel::Proc::IDataVideo::COPY_SHARED));
}

void StreamHub::EndAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ended = true;
    for (const auto& entry : m_streams)
        entry.second->End();
}

CaptureSession::CaptureSession(std::string name, std::unique_ptr<IFrameGrabber> grabber,
                               boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> format)
    : m_name(std::move(name))
    , m_streams(new StreamHub(std::move(format)))
    , m_grabber(std::move(grabber))
{
    m_thread = std::thread([this] { Run(); });
}

CaptureSession::~CaptureSession()
{
    if (m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id())
    {
        // Released from inside one of its own callbacks: the thread cannot wait for itself.
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << m_name << " released on its capture thread";
        m_stopping = true;
        m_thread.detach();
        return;
    }
    Stop();
}

void CaptureSession::RegisterObserver(ICaptureSessionObserver* observer)
{
    if (!observer)
        return;
    // Held from adding the observer until it is told, so no state change can slip in between and
    // be announced twice or missed. The mutex is recursive because callbacks may register or
    // unregister observers themselves.
    std::lock_guard<std::recursive_mutex> notifying(m_notifyMutex);
    State state;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            return;
        m_observers.push_back(observer);
        state = m_state;
    }
    if (state != State::Starting)
        Tell(observer, state, kCaptureErrorFatal);
}

void CaptureSession::UnregisterObserver(ICaptureSessionObserver* observer)
{
    std::lock_guard<std::recursive_mutex> notifying(m_notifyMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void CaptureSession::Stop()
{
    m_stopping = true;
    if (m_thread.get_id() == std::this_thread::get_id())
        return; // from a callback: the loop ends by itself
    std::lock_guard<std::mutex> lock(m_stopMutex);
    if (m_thread.joinable())
        m_thread.join();
}

void CaptureSession::Run()
{
    try
    {
        // Stop does not interrupt this call. If it comes meanwhile, observers still get
        // captureStarted and then captureStopped, because the flag is first read by the loop
        // below.
        m_grabber->Start();
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << m_name << ": " << error.what();
        m_grabber->Stop();
        m_streams->EndAll();
        Enter(State::Failed);
        return;
    }
    LOG(INFO) << __PRETTY_FUNCTION__ << ": " << m_name << " started";
    Enter(State::Running);

    int errorsInRow = 0;
    bool lost = false;
    while (!m_stopping)
    {
        GrabResult result;
        try
        {
            result = m_grabber->Grab(kGrabWait);
        }
        catch (const std::exception& error)
        {
            // Errors 1 to 99 in a row go on to the next grab, and the 100th is treated as a lost
            // camera. A delivered frame resets the count; a grab that merely brings no frame does
            // not.
            if (++errorsInRow < kMaxFrameErrorsInRow)
            {
                // Only the first of a run of broken pictures is reported.
                if (errorsInRow == 1)
                {
                    LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << m_name << ": " << error.what();
                    // The state stays Running; the error type alone makes Tell send handleError
                    // instead of a second captureStarted.
                    Enter(State::Running, kCaptureErrorFrame);
                }
                continue;
            }
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << m_name << ": " << errorsInRow
                       << " broken pictures in a row: " << error.what();
            result.status = GrabResult::Lost;
        }
        if (result.status == GrabResult::Lost)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << m_name << " is gone";
            lost = true;
            break;
        }
        if (result.status == GrabResult::Frame)
        {
            errorsInRow = 0;
            m_streams->Deliver(result.frame);
        }
    }
    // The streams end before observers hear of it, so an observer that waits for its reader in
    // captureStopped finds the stream already ended.
    m_grabber->Stop();
    m_streams->EndAll();
    Enter(lost ? State::Lost : State::Stopped);
}

void CaptureSession::Enter(State state, int errorType)
{
    std::lock_guard<std::recursive_mutex> notifying(m_notifyMutex);
    std::vector<ICaptureSessionObserver*> observers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_state = state;
        // Callbacks may change m_observers, so the loop walks a copy. An observer added during the
        // loop is not in the copy but is told by RegisterObserver, which already sees the new
        // state.
        observers = m_observers;
    }
    for (ICaptureSessionObserver* observer : observers)
    {
        {
            // Skip an observer that an earlier one unregistered.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
                continue;
        }
        Tell(observer, state, errorType);
    }
}

void CaptureSession::Tell(ICaptureSessionObserver* observer, State state, int errorType)
{
    try
    {
        switch (state)
        {
        case State::Starting: break;
        case State::Running:
            if (errorType == kCaptureErrorFrame)
                observer->handleError(*this, kCaptureErrorFrame);
            else
                observer->captureStarted(*this, nullptr, m_streams);
            break;
        case State::Failed: observer->handleError(*this, kCaptureErrorFatal); break;
        case State::Lost:
            observer->handleError(*this, kCaptureErrorFatal);
            observer->captureStopped(*this);
            break;
        case State::Stopped: observer->captureStopped(*this); break;
        }
    }
    catch (const std::exception& error)
    {
        // An exception that left the capture thread would end the process; caught here, it also
        // lets the remaining observers be told.
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << m_name << ": an observer failed: " << error.what();
    }
}
}
