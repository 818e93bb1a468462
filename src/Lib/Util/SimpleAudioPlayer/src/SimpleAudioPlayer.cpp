/*
 * Turns each request into a job on its own thread, which decodes the file and then plays the
 * samples. A single process-wide list holds the threads and one shared cancel flag, so players
 * themselves carry no state. Finished threads are collected when the next sound starts.
 */
#include "MM/SimpleAudioPlayer.h"

#include "PulsePlayback.h"
#include "SoundDecoder.h"

#include <QFile>
#include <QString>

#include <atomic>
#include <list>
#include <mutex>
#include <thread>

namespace Korvel::Rv
{
namespace
{
// The threads of the sounds being played; at the end of the process they are cancelled and
// joined, so that none plays on while the libraries unload.
class PlaybackThreads
{
public:
    static PlaybackThreads& Instance()
    {
        static PlaybackThreads threads;
        return threads;
    }

    void Run(std::function<void(const std::atomic<bool>& cancel)> work)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Joining here hardly waits, because `done` is set as the thread's last step.
        m_threads.remove_if([](Entry& entry) {
            if (!entry.done)
                return false;
            entry.thread.join();
            return true;
        });
        // The thread keeps a reference to its entry, which stays valid because a list never moves
        // its elements.
        m_threads.emplace_back();
        Entry& entry = m_threads.back();
        entry.thread = std::thread([this, &entry, work = std::move(work)] {
            work(m_cancel);
            entry.done = true;
        });
    }

    ~PlaybackThreads()
    {
        // Set before the joins, so that all sounds wind down together instead of one after
        // another.
        m_cancel = true;
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Entry& entry : m_threads)
            if (entry.thread.joinable())
                entry.thread.join();
    }

private:
    struct Entry
    {
        std::thread thread;
        std::atomic<bool> done{false};
    };

    std::mutex m_mutex;
    std::list<Entry> m_threads;
    std::atomic<bool> m_cancel{false};
};
} // namespace

void SimpleAudioPlayer::AsyncPlay(const Korvel::ioPath& path)
{
    const QString name = QString::fromUtf8(path.utf8string().c_str());
    // The job gets its own copy of the name, since it may outlive the caller's path.
    const std::string localName = QFile::encodeName(name).toStdString();
    PlaybackThreads::Instance().Run([localName](const std::atomic<bool>& cancel) {
        Details::PcmSound sound;
        if (Details::DecodeSound(localName, sound) && !cancel)
            Details::PlayOnDefaultOutput(sound, cancel);
    });
}
} // namespace Korvel::Rv
