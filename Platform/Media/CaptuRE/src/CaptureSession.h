#pragma once

#include "FrameGrabber.h"
#include "VideoStream.h"

#include "Korvel/CaptuRE/ICaptureSession.h"
#include "Korvel/Conf/IFormatCodecVideo.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Korvel::CaptuRE
{
// A running capture: the grabber on a thread of its own, frames handed to every client stream.
//
// Observers are told on the capture thread; one that registers after the start (or the end)
// is told at once, on its own thread, what it missed: captureStarted while running,
// handleError(kCaptureErrorFatal) after a failed start, handleError(kCaptureErrorFatal) and
// captureStopped after a lost camera, captureStopped after Stop.
// The streams of a session's clients, handed to observers as the video stream provider.
class StreamHub final : public Korvel::RefCounted<IVideoStreamProvider>
{
public:
    explicit StreamHub(boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> format);

    boost::intrusive_ptr<IVideoStream> GetStream(const std::string& client, int index) override;
    void Deliver(const boost::intrusive_ptr<Korvel::Proc::DataVideoFF>& frame);
    // The session has ended: streams give their last frames, then null; new ones start ended.
    void EndAll();

private:
    const boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> m_format;
    std::mutex m_mutex;
    std::map<std::string, boost::intrusive_ptr<VideoStream>> m_streams;
    bool m_ended = false;
};

class CaptureSession final : public Korvel::RefCounted<ICaptureSession>
{
public:
    CaptureSession(std::string name, std::unique_ptr<IFrameGrabber> grabber,
                   boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> format);
    ~CaptureSession() override;

    std::string GetName() const override { return m_name; }
    void RegisterObserver(ICaptureSessionObserver* observer) override;
    void UnregisterObserver(ICaptureSessionObserver* observer) override;
    void Stop() override;

private:
    enum class State
    {
        Starting,
        Running,
        Failed, // never started
        Lost,   // started, then the camera was lost
        Stopped,
    };

    void Run();
    // Moves to `state` and tells the observers registered at that moment.
    void Enter(State state, int errorType = kCaptureErrorFatal);
    void Tell(ICaptureSessionObserver* observer, State state, int errorType);

    const std::string m_name;
    const boost::intrusive_ptr<StreamHub> m_streams;
    std::unique_ptr<IFrameGrabber> m_grabber;

    // Held while observers are called, so that unregistering waits for a call in progress.
    std::recursive_mutex m_notifyMutex;
    std::mutex m_mutex; // state, observers
    State m_state = State::Starting;
    std::vector<ICaptureSessionObserver*> m_observers;

    std::atomic<bool> m_stopping{false};
    std::mutex m_stopMutex;
    std::thread m_thread;
};
}
