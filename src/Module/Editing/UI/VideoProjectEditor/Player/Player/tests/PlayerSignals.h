/*
 * Gives the player tests two ways to observe a player: a recorder that turns its signals into
 * short strings in arrival order, and a reader for the number drawn into a picture. A test
 * constructs the recorder on a player, acts, and compares the list. Signals emitted before
 * construction are absent, and clearing the list leaves the thread flag as it was.
 */
#pragma once

// Records the player's signals in order, as text, and whether each came on the GUI thread.

#include <Korvel/Rv/Module/Editing/UI/RvPlayer.h>

#include <QCoreApplication>
#include <QImage>
#include <QThread>

#include <string>
#include <vector>

namespace PlayerSignalsTesting
{
class PlayerSignals
{
public:
    explicit PlayerSignals(Korvel::Rv::Module::Editing::UI::RvPlayer& player)
    {
        using Player = Korvel::Rv::Module::Editing::UI::RvPlayer;
        // Connected without a receiver object, so the lambdas run directly in the emitting thread,
        // which is what makes the thread check in Add meaningful.
        QObject::connect(&player, &Player::StateChanged, [this](int state) { Add("State " + std::to_string(state)); });
        QObject::connect(&player, &Player::PositionChanged,
                         [this](long long position) { Add("Position " + std::to_string(position)); });
        QObject::connect(&player, &Player::PreviewPositionChanged,
                         [this](long long position) { Add("Preview " + std::to_string(position)); });
        QObject::connect(&player, &Player::PlaybackEndedOnEOS, [this] { Add("EOS"); });
        QObject::connect(&player, &Player::StreamsChanged, [this](const auto& video, const auto& audio) {
            Add(std::string("Streams") + (video ? " video" : "") + (audio ? " audio" : ""));
        });
    }

    std::vector<std::string> names;
    bool allOnGuiThread = true;

    void Clear() { names.clear(); }
    bool Has(const std::string& name) const
    {
        for (const auto& n : names)
            if (n == name)
                return true;
        return false;
    }

private:
    void Add(const std::string& name)
    {
        names.push_back(name);
        allOnGuiThread = allOnGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    }
};

// The frame index the indexed clip paints on a picture (see PlayerTestSupport.h); -1 for none.
inline int ImageIndex(const QImage& image)
{
    if (image.isNull())
        return -1;
    int index = 0;
    // Bit k is read at x = 20k + 10, so bright blocks at x = 10 and x = 50 alone give 1 + 4 = 5.
    for (int bit = 0; bit < 8; ++bit)
        if (qGray(image.pixel(bit * 20 + 10, 60)) > 128)
            index |= 1 << bit;
    return index;
}
}
