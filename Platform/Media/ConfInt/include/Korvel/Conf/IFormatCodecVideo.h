#pragma once

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/PixFmt.h>

#include <boost/intrusive_ptr.hpp>
#include <boost/rational.hpp>

#include <cstdint>
#include <string>

namespace Korvel::Conf
{
// Orientation of a 360° video.
struct SphericalInfo
{
    double yaw = 0.0;
    double pitch = 0.0;
    double roll = 0.0;
};

// Description of a video stream: size, pixel aspect, frame rate, pixel format, codec settings.
class IFormatCodecVideo : public virtual IFormatCodec
{
public:
    // Hardware accelerators; none exists on Linux (AcceleratorTypeToImplName names are never registered).
    enum AcceleratorType : std::int32_t
    {
        ACCELERATOR_CUDA = 0,
        ACCELERATOR_QSV = 1,
        ACCELERATOR_VIDEOTOOLBOX = 2,
        ACCELERATOR_AMF = 3,
        ACCELERATOR_NVENC = 4,
    };

    // A new description: codec CODEC_ID_NONE, size 0 x 0, pixel aspect 1:1, pixel format
    // PIX_FMT_NONE; no frame rate and no bitrate (GetFrameRate() is 0 until set).
    static boost::intrusive_ptr<IFormatCodecVideo> Create();
    virtual boost::intrusive_ptr<IFormatCodecVideo> Clone() const = 0;

    // Sets TAG_WIDTH, TAG_HEIGHT, TAG_ASPECTX, TAG_ASPECTY.
    virtual void InitByPixelAspect(std::uint32_t width, std::uint32_t height, std::uint32_t aspectX,
                                   std::uint32_t aspectY) = 0;
    // The four values above; absent tags read 0.
    virtual FrameInfo GetFrameInfo() const = 0;

    // Sets TAG_FPS. A denominator <= 0 or a negative numerator throws std::invalid_argument.
    virtual void SetFrameRate(std::int64_t numerator, std::int64_t denominator) = 0;
    // TAG_FPS; 0/1 when absent.
    virtual boost::rational<long long> GetFrameRate() const = 0;

    // Sets TAG_PIXEL_FORMAT to a Korvel::PixFmt value. Values outside the pixel-format table
    // (other than PIX_FMT_NONE) throw std::invalid_argument "Unsupported pixel format <n>".
    virtual void SetPixelFormat(int format) = 0;
    // TAG_PIXEL_FORMAT; PIX_FMT_NONE when absent. A hint: each frame's own format is authoritative.
    virtual PixFmt GetPixelFormat() const = 0;

    // Orientation of a 360° video (TAG_SPHERICAL_*). Cameras and screens never set it.
    virtual bool SphericalInfoExist() const = 0;
    virtual SphericalInfo GetSphericalInfo() const = 0; // zeros when absent
    virtual void SetSphericalInfo(const SphericalInfo& info) = 0;

    // Keys.
    static const std::string TAG_WIDTH;                // int64
    static const std::string TAG_HEIGHT;               // int64
    static const std::string TAG_ASPECTX;              // int64, pixel aspect numerator
    static const std::string TAG_ASPECTY;              // int64, pixel aspect denominator
    static const std::string TAG_FPS;                  // rational
    static const std::string TAG_PIXEL_FORMAT;         // int64 (Korvel::PixFmt)
    static const std::string TAG_DPI;                  // text
    static const std::string TAG_MAX_I_FRAME_INTERVAL; // int64, key-frame interval (GOP size)
    static const std::string TAG_MAX_B_FRAME_SEQUENCE; // int64, consecutive B-frames
    static const std::string TAG_MIN_LIMIT_WIDTH;      // int64
    static const std::string TAG_MIN_LIMIT_HEIGHT;     // int64
    static const std::string TAG_COVER_FLAG;           // bool: an attached picture
    static const std::string TAG_SPHERICAL_YAW;        // double
    static const std::string TAG_SPHERICAL_PITCH;      // double
    static const std::string TAG_SPHERICAL_ROLL;       // double
    // Colours of the pictures, by FFmpeg's names; absent means unspecified.
    static const std::string TAG_COLOR_RANGE;          // text: "tv" (limited) or "pc" (full)
    static const std::string TAG_COLOR_MATRIX;         // text: "smpte170m", "bt709", "bt470bg" ...
    static const std::string TAG_COLOR_PRIMARIES;      // text: "bt709", "smpte170m" ...
    static const std::string TAG_COLOR_TRANSFER;       // text: "iec61966-2-1", "bt709" ...

    // Values of TAG_PROFILE and TAG_PRESET for H.264 (x264 names).
    static const std::string TAG_X264_PROFILE_BASELINE; // "baseline"
    static const std::string TAG_X264_PRESET_ULTRAFAST; // "ultrafast"
    static const std::string TAG_X264_PRESET_SUPERFAST; // "superfast"
    static const std::string TAG_X264_PRESET_VERYFAST;  // "veryfast"
    static const std::string TAG_X264_PRESET_FASTER;    // "faster"
    static const std::string TAG_X264_PRESET_FAST;      // "fast"
    static const std::string TAG_X264_PRESET_MEDIUM;    // "medium"

    // Codec ids (FFmpeg codec names).
    static const std::string CODEC_ID_H264;     // "h264"
    static const std::string CODEC_ID_H265;     // "hevc"
    static const std::string CODEC_ID_MJPEG;    // "mjpeg"
    static const std::string CODEC_ID_VP8;      // "vp8"
    static const std::string CODEC_ID_GIF;      // "gif"
    static const std::string CODEC_ID_PNG;      // "png"
    static const std::string CODEC_ID_BMP;      // "bmp"
    static const std::string CODEC_ID_TIFF;     // "tiff"
    static const std::string CODEC_ID_PGM;      // "pgm"
    static const std::string CODEC_ID_PPM;      // "ppm"
    static const std::string CODEC_ID_PBM;      // "pbm"
    static const std::string CODEC_ID_DPX;      // "dpx"
    static const std::string CODEC_ID_PCX;      // "pcx"
    static const std::string CODEC_ID_TARGA;    // "targa"
    static const std::string CODEC_ID_SUNRAST;  // "sunrast"
    static const std::string CODEC_ID_XBM;      // "xbm"
    static const std::string CODEC_ID_JPEG2000; // "jpeg2000"
    static const std::string CODEC_ID_WEBP;     // "webp"
    static const std::string CODEC_ID_PIX;      // "alias_pix"
    static const std::string CODEC_ID_PICTOR;   // "pictor"
    static const std::string CODEC_ID_UTVIDEO;  // "utvideo"
    static const std::string CODEC_ID_HAP;      // "hap"
};

// Implementation name of an accelerator ("CUDA_IMPL", "QSV_IMPL", "VT_IMPL", "AMF_IMPL",
// "NVENC_IMPL"); an unknown type gives the empty text.
std::string AcceleratorTypeToImplName(IFormatCodecVideo::AcceleratorType type);
}
