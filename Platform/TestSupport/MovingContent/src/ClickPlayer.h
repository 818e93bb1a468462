#pragma once

#include "Lumetra/Testing/MovingContent.h"

#include <memory>
#include <string>
#include <vector>

namespace Lumetra::Testing
{
// A playback stream on PulseAudio's default sink fed with silence in steps of a few
// milliseconds from a thread of its own, so that its latency stays constant; Click() puts a
// short loud burst into the next step.
class ClickPlayer
{
public:
    // `logPath`: one line per click (see BarCodeContent::clickLogPath); empty: none.
    explicit ClickPlayer(const std::string& logPath);
    ~ClickPlayer();
    ClickPlayer(const ClickPlayer&) = delete;
    ClickPlayer& operator=(const ClickPlayer&) = delete;

    bool IsOpen() const;
    void Click(long frame);
    std::vector<ContentClick> Clicks() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
