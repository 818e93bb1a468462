#pragma once

#include "Capture/CaptureSourceProxy.h"
#include "Capture/ICaptureClock.h"

#include "Korvel/NotNull.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>

namespace Korvel::Rv
{
// Applies one pause (start, end; microseconds on the capture clock) to a piece of data that
// spans from S (its time stamp) to E (S + its duration):
//   the pause inside the data        -> cut the middle;
//   the data runs into the pause     -> cut the tail;
//   the data comes out of the pause  -> cut the head;
//   the pause covers the data        -> drop it (the pointer becomes null).
template <class Data>
class Cutter
{
public:
    using Pause = std::pair<std::chrono::microseconds, std::chrono::microseconds>;

    static void Cut(boost::intrusive_ptr<Data>& data, const Pause& pause)
    {
        if (!data)
            return;
        const std::int64_t a = pause.first.count();
        const std::int64_t b = pause.second.count();
        const std::int64_t s = data->GetTimeStamp();
        const std::int64_t e = s + data->GetDuration();

        if (s < a && b < e)
            data->CutMiddle(a - s, b - a);
        else if (s < a)
        {
            if (e > a)
                data->CutTail(e - a);
        }
        else if (b < e)
            data->CutHead(b - s);
        else
            data = nullptr;
    }
};

// Removes paused time from the data of its inner source and moves every time stamp onto the
// recording's time line, on which every earlier pause is left out. Data that lies wholly inside
// a pause, or wholly before the time line's origin (a negative time stamp), never leaves the
// cutter.
template <class Interface>
class CaptureSourceCutter : public CaptureSourceProxy<Interface>
{
public:
    using Data = CaptureDataOf<Interface>;

    CaptureSourceCutter(boost::intrusive_ptr<Interface> inner, Korvel::NotNull<std::shared_ptr<ICaptureClock>> clock)
        : CaptureSourceProxy<Interface>(std::move(inner))
        , m_clock(std::move(clock))
    {
    }

    boost::intrusive_ptr<Data> Read() override
    {
        for (;;)
        {
            boost::intrusive_ptr<Data> data = this->m_inner->Read();
            if (!data)
                return nullptr;

            const std::chrono::microseconds start(data->GetTimeStamp());
            const std::chrono::microseconds end = start + std::chrono::microseconds(data->GetDuration());
            const ICaptureClock::Pauses pauses = m_clock->GetIntersectionPauses(start, end);
            for (auto pause = pauses.rbegin(); pause != pauses.rend() && data; ++pause)
                Cutter<Data>::Cut(data, *pause);
            // Time stamps before the time line's origin mark data of no recording (a camera's
            // picture of the preview time): that time counts as paused too.
            if (data && data->GetTimeStamp() < 0)
                Cutter<Data>::Cut(data, {std::chrono::microseconds::min(), std::chrono::microseconds(0)});
            if (!data)
                continue;

            std::chrono::microseconds earlierPauses(0);
            for (const auto& [begin, finish] : m_clock->GetIntersectionPauses(std::chrono::microseconds(0), start))
                earlierPauses += finish - begin;
            data->SetTimeStamp(data->GetTimeStamp() - earlierPauses.count());
            return data;
        }
    }

private:
    Korvel::NotNull<std::shared_ptr<ICaptureClock>> m_clock;
};
}
