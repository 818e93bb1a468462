#pragma once

#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/RefCount.h>

#include <QColor>
#include <QImage>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <functional>

namespace Korvel::Util::Testing
{
inline Conf::FrameInfo Info(std::uint32_t width, std::uint32_t height)
{
    return Conf::FrameInfo{width, height, 1, 1};
}

// Makes frames whose rows are followed by `padding` spare bytes (plane 0), so that code that
// takes the row length for the stride goes wrong.
class PaddedFrameFactory : public Proc::IFactoryDataVideo
{
    KORVEL_REFCOUNT_IMPL

public:
    explicit PaddedFrameFactory(int padding) : m_padding(padding) {}

    boost::intrusive_ptr<Proc::IDataVideo> CreateDataVideo(PixFmt format, const Conf::FrameInfo& info) const override
    {
        const int lineSizes[4] = {static_cast<int>(info.width) * 4 + m_padding, 0, 0, 0};
        return Proc::DataVideoFF::Create(format, info.width, info.height, info.aspectX, info.aspectY, lineSizes);
    }

private:
    int m_padding;
};

// A colour that differs at every pixel and in every channel, alpha included.
inline QRgb PatternColour(int x, int y)
{
    return qRgba((x * 37 + y * 11) & 0xff, (x * 5 + y * 71 + 40) & 0xff, (x * 101 + y * 3 + 90) & 0xff,
                 (x * 29 + y * 53 + 7) & 0xff);
}

inline QImage PatternImage(int width, int height, const std::function<QRgb(int, int)>& colour = PatternColour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colour(x, y));
    return image;
}

// The B, G, R, A bytes of frame pixel (x, y) of a BGRA frame as a QRgb.
inline QRgb BgraPixel(const Proc::IDataVideo& frame, std::uint32_t x, std::uint32_t y)
{
    const std::uint8_t* p = frame.GetPlane(0).GetOffsetPtr(x, y);
    return qRgba(p[2], p[1], p[0], p[3]);
}
}
