#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace Korvel::Player::Details
{
// Threads that a player going away does not wait for: each finishes its work by itself and frees
// what it holds. One that has ended is joined by the next one handed over; those still running
// when the library is unloaded (at the end of the process) are waited for then, so that no thread
// outlives the code and the objects it uses.
class LeftBehindThreads
{
public:
    // Set by such a thread as its last act, once it holds nothing.
    using Ended = std::shared_ptr<std::atomic<bool>>;

    // Called before the objects such threads use are made, so that at the end of the process the
    // threads are waited for before those objects go.
    static void Prepare();
    // Takes `thread`, which sets `ended` as its last act.
    static void Adopt(std::thread thread, Ended ended);
    // Runs `work` on a thread of its own, then frees what it holds there.
    static void Run(std::function<void()> work);
};
}
