#include "FormatBase.h"

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/PixFmtDescription.h>

#include <stdexcept>

namespace Korvel::Conf
{
namespace
{
std::uint32_t ReadUInt32(const IFormat& format, const std::string& key)
{
    // Sizes are stored as int64; the frame record keeps the low 32 bits.
    return static_cast<std::uint32_t>(format.GetTag<std::int64_t>(key, 0));
}

class FormatCodecVideo final : public Details::FormatCodecImpl<IFormatCodecVideo>
{
    KORVEL_REFCOUNT_IMPL

public:
    FormatCodecVideo()
    {
        SetCodecId(CODEC_ID_NONE);
        InitByPixelAspect(0, 0, 1, 1);
        SetPixelFormat(PIX_FMT_NONE);
    }

    boost::intrusive_ptr<IFormatCodec> CloneCodec() const override { return Clone(); }
    boost::intrusive_ptr<IFormatCodecVideo> Clone() const override { return new FormatCodecVideo(*this); }
    MediaType GetMediaType() const override { return MEDIA_TYPE_VIDEO; }

    void InitByPixelAspect(std::uint32_t width, std::uint32_t height, std::uint32_t aspectX,
                           std::uint32_t aspectY) override
    {
        (*this)[TAG_WIDTH] = static_cast<std::int64_t>(width);
        (*this)[TAG_HEIGHT] = static_cast<std::int64_t>(height);
        (*this)[TAG_ASPECTX] = static_cast<std::int64_t>(aspectX);
        (*this)[TAG_ASPECTY] = static_cast<std::int64_t>(aspectY);
    }

    FrameInfo GetFrameInfo() const override
    {
        return FrameInfo{ReadUInt32(*this, TAG_WIDTH), ReadUInt32(*this, TAG_HEIGHT), ReadUInt32(*this, TAG_ASPECTX),
                         ReadUInt32(*this, TAG_ASPECTY)};
    }

    void SetFrameRate(std::int64_t numerator, std::int64_t denominator) override
    {
        if (denominator <= 0 || numerator < 0)
            throw std::invalid_argument("Invalid frame rate " + std::to_string(numerator) + "/"
                                        + std::to_string(denominator));
        (*this)[TAG_FPS] = Core::Property::Rational(numerator, denominator);
    }

    boost::rational<long long> GetFrameRate() const override
    {
        return GetTag<Core::Property::Rational>(TAG_FPS, Core::Property::Rational(0, 1));
    }

    void SetPixelFormat(int format) override
    {
        if (format != PIX_FMT_NONE)
            PixFmtDescription::Find(static_cast<PixFmt>(format)); // rejects formats outside the table
        (*this)[TAG_PIXEL_FORMAT] = static_cast<std::int64_t>(format);
    }

    PixFmt GetPixelFormat() const override
    {
        return static_cast<PixFmt>(GetTag<std::int64_t>(TAG_PIXEL_FORMAT, PIX_FMT_NONE));
    }

    bool SphericalInfoExist() const override
    {
        return HasTag(TAG_SPHERICAL_YAW) && HasTag(TAG_SPHERICAL_PITCH) && HasTag(TAG_SPHERICAL_ROLL);
    }

    SphericalInfo GetSphericalInfo() const override
    {
        SphericalInfo info;
        info.yaw = GetTag<double>(TAG_SPHERICAL_YAW, 0.0);
        info.pitch = GetTag<double>(TAG_SPHERICAL_PITCH, 0.0);
        info.roll = GetTag<double>(TAG_SPHERICAL_ROLL, 0.0);
        return info;
    }

    void SetSphericalInfo(const SphericalInfo& info) override
    {
        (*this)[TAG_SPHERICAL_YAW] = info.yaw;
        (*this)[TAG_SPHERICAL_PITCH] = info.pitch;
        (*this)[TAG_SPHERICAL_ROLL] = info.roll;
    }
};
}

boost::intrusive_ptr<IFormatCodecVideo> IFormatCodecVideo::Create()
{
    return new FormatCodecVideo();
}

std::string AcceleratorTypeToImplName(IFormatCodecVideo::AcceleratorType type)
{
    switch (type)
    {
    case IFormatCodecVideo::ACCELERATOR_CUDA:
        return "CUDA_IMPL";
    case IFormatCodecVideo::ACCELERATOR_QSV:
        return "QSV_IMPL";
    case IFormatCodecVideo::ACCELERATOR_VIDEOTOOLBOX:
        return "VT_IMPL";
    case IFormatCodecVideo::ACCELERATOR_AMF:
        return "AMF_IMPL";
    case IFormatCodecVideo::ACCELERATOR_NVENC:
        return "NVENC_IMPL";
    }
    return std::string();
}
}
