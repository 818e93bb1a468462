/*
 * Starts the media core once per process and builds packed frames from it; Factory does the
 * starting, while Frame asks the running core for its frame factory without starting it, so a test
 * calls Factory first.
 */
#pragma once

// The effect factory after the media core loaded its plug-ins, and frames filled with one pixel.

#include <Korvel/Core/CoreManager.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace PhotoEffectsTestSupport
{
inline boost::intrusive_ptr<Korvel::Proc::IEffectFactory> Factory()
{
    static const bool loaded = [] {
        Korvel::Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
        Korvel::Core::CoreManager::Instance().WaitUntilInitialized();
        return true;
    }();
    (void)loaded;
    return Korvel::Core::CoreManager::Instance().GetEffectFactory();
}

inline boost::intrusive_ptr<Korvel::Proc::IDataVideo> Frame(int format, std::uint32_t width, std::uint32_t height,
                                                            std::vector<std::uint8_t> const& pixel)
{
    Korvel::Conf::FrameInfo info;
    info.width = width;
    info.height = height;
    info.aspectX = info.aspectY = 1;
    auto frame =
        Korvel::Core::CoreManager::Instance().GetDataVideoFFFactory()->CreateDataVideo(Korvel::PixFmt(format), info);
    // Only plane 0 is written, with pixel.size() as the step between pixels: a three-byte pixel
    // puts x = 2 at byte 6 of its row.
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            std::copy(pixel.begin(), pixel.end(), frame->GetPlane(0).GetRow(y) + x * pixel.size());
    return frame;
}
}
