#pragma once

#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/RefCount.h>
#include <Korvel/Time/IClock.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Player
{
// Playback commands. Every command returns at once; the engine thread carries it out and reports
// the outcome through the observers.
class IPlayerControl : public virtual IRefCountable
{
public:
    enum Statuses : unsigned
    {
        STATUS_STOPPED = 0,
        STATUS_PAUSED = 1,
        STATUS_PLAYING = 2,
        STATUS_PLAYING_AFTER_SEEK = 3,
        STATUS_SEEKING = 4,
        STATUS_BUFFERING = 5,
        STATUS_END_OF_STREAM = 6,
    };

    virtual void Play() = 0;
    virtual void Pause() = 0;
    // Pauses and goes back to the start.
    virtual void Stop() = 0;
    // Pause and show the next / the previous frame.
    virtual void StepForward() = 0;
    virtual void StepBackward() = 0;
    // Shows the frame whose span contains `time` (the last frame for a time past the end); one
    // position notification follows. Seeks asked for in a row may be merged into the last one.
    virtual void Seek(Korvel::avTime time) = 0;
    // Waits (at most a few seconds) until every seek asked for so far has been shown; false on
    // time-out or when called from inside a notification.
    virtual bool WaitSeekCompleted() = 0;
    // The frame on display; null before the first one.
    virtual boost::intrusive_ptr<Proc::IDataVideo> GetCurrentFrame() = 0;
};
}
