// The OpenCV still-image reader ("OPENCV_IMPL_S"): cv::imdecode of the bytes.

#include "ImageReadLimits.h"
#include "StillImageReader.h"

#include <Korvel/Proc/DataVideoUtils.h>

#include <glog/logging.h>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace Korvel::Proc::Photo
{
namespace
{
PixFmt FormatOfChannels(int channels)
{
    switch (channels)
    {
    case 1:
        return PIX_FMT_GRAY8;
    case 3:
        return PIX_FMT_BGR24;
    case 4:
        return PIX_FMT_BGRA;
    default:
        return PIX_FMT_NONE;
    }
}

bool StartsWith(const std::uint8_t* data, std::size_t size, const char* magic, std::size_t length,
                std::size_t offset = 0)
{
    return size >= offset + length && std::memcmp(data + offset, magic, length) == 0;
}

// OpenCV tries every decoder it was built with, DICOM (GDCM) among them, which aborts the process
// on malformed bytes. Only the picture formats of the format table reach imdecode, by signature.
bool IsAcceptedSignature(const std::uint8_t* data, std::size_t size)
{
    if (StartsWith(data, size, "\x89PNG\r\n\x1a\n", 8) || StartsWith(data, size, "\xff\xd8\xff", 3)
        || StartsWith(data, size, "BM", 2) || StartsWith(data, size, "II*\0", 4) || StartsWith(data, size, "MM\0*", 4)
        || (StartsWith(data, size, "RIFF", 4) && StartsWith(data, size, "WEBP", 4, 8))
        || StartsWith(data, size, "\x59\xa6\x6a\x95", 4)                       // Sun raster
        || StartsWith(data, size, "\0\0\0\x0cjP  ", 8) || StartsWith(data, size, "\xff\x4f\xff\x51", 4)) // JPEG 2000
        return true;
    // portable bitmaps P1 ... P6
    return size >= 2 && data[0] == 'P' && data[1] >= '1' && data[1] <= '6';
}

// 16-bit and floating-point pictures become 8 bits per channel.
cv::Mat To8Bit(const cv::Mat& picture)
{
    if (picture.depth() == CV_8U)
        return picture;
    double scale = 1.0;
    if (picture.depth() == CV_16U)
        scale = 1.0 / 257.0;
    else if (picture.depth() == CV_32F || picture.depth() == CV_64F)
        scale = 255.0;
    cv::Mat converted;
    picture.convertTo(converted, CV_MAKETYPE(CV_8U, picture.channels()), scale);
    return converted;
}

class OpenCvImageReader final : public StillImageReader
{
public:
    using StillImageReader::StillImageReader;

protected:
    const char* GetDecoderName() const override { return "opencvImageReader"; }

    boost::intrusive_ptr<IDataVideo> Decode(const std::uint8_t* data, std::size_t size, const std::string&) override
    {
        if (!data || size == 0 || size > std::size_t(std::numeric_limits<int>::max()) || !IsAcceptedSignature(data, size))
            return nullptr;
        try
        {
            const cv::Mat encoded(1, static_cast<int>(size), CV_8UC1, const_cast<std::uint8_t*>(data));
            const cv::Mat picture = To8Bit(cv::imdecode(encoded, cv::IMREAD_UNCHANGED));
            const PixFmt format = FormatOfChannels(picture.channels());
            if (picture.empty() || format == PIX_FMT_NONE || !IsAcceptedPictureSize(picture.cols, picture.rows))
                return nullptr;
            Conf::FrameInfo info;
            info.width = static_cast<std::uint32_t>(picture.cols);
            info.height = static_cast<std::uint32_t>(picture.rows);
            info.aspectX = 1;
            info.aspectY = 1;
            auto frame = Frames()->CreateDataVideo(format, info);
            const std::uint32_t rowBytes = info.width * static_cast<std::uint32_t>(picture.channels());
            CopyPlane(Details::PlaneTemplate<true>(picture.data, static_cast<int>(picture.step[0]), rowBytes, info.height),
                      frame->GetPlane(0));
            return frame;
        }
        catch (const cv::Exception& error)
        {
            LOG(WARNING) << GetDecoderName() << ": " << error.what();
            return nullptr;
        }
    }
};
}

void ConfigureOpenCvLimits()
{
    ::setenv("OPENCV_IO_MAX_IMAGE_PIXELS", std::to_string(MAX_IMAGE_PIXELS).c_str(), 0);
}

boost::intrusive_ptr<IOneInputEffectVideo> CreateOpenCvImageReader(const boost::intrusive_ptr<const IEffectFactory>&,
                                                                   const boost::intrusive_ptr<const IFactoryDataVideo>& frames)
{
    return new OpenCvImageReader(frames);
}
}
