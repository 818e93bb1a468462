/*
 * Compresses a frame into a JPEG held in memory with libjpeg. EncodeJpeg checks the frame, sets up
 * the error handling and owns the resources, and CompressJpeg makes the libjpeg calls that can
 * fail. An error travels from OnJpegError by longjmp back into CompressJpeg, which returns false;
 * only after the clean-up does EncodeJpeg turn it into an exception.
 */
#include "JpegWriter.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/EffectException.h>

#include <boost/throw_exception.hpp>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>

namespace Korvel::Proc::Photo
{
namespace
{
// base must stay the first member: libjpeg only knows the jpeg_error_mgr, and OnJpegError casts
// its address back to the whole struct.
struct JpegErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return. The text is formatted before the jump and
// survives it, since the struct belongs to EncodeJpeg.
void OnJpegError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

[[noreturn]] void FailJpeg(const std::string& text)
{
    boost::throw_exception(Korvel::AddStack(EffectException("JPEG writer: " + text)), BOOST_CURRENT_LOCATION);
}

// components counts the bytes per input pixel including a pad byte, so BGRX has 4 although three
// colours are encoded.
struct JpegLayout
{
    J_COLOR_SPACE space;
    int components;
};

// Formats with alpha share the layout of their padded counterparts, which makes libjpeg skip the
// alpha byte.
JpegLayout JpegLayoutOf(PixFmt format)
{
    switch (format)
    {
    case PIX_FMT_GRAY8:
        return {JCS_GRAYSCALE, 1};
    case PIX_FMT_RGB24:
        return {JCS_EXT_RGB, 3};
    case PIX_FMT_BGR24:
        return {JCS_EXT_BGR, 3};
    case PIX_FMT_BGRA:
    case PIX_FMT_BGR0:
        return {JCS_EXT_BGRX, 4};
    case PIX_FMT_RGBA:
    case PIX_FMT_RGB0:
        return {JCS_EXT_RGBX, 4};
    case PIX_FMT_ARGB:
    case PIX_FMT_0RGB:
        return {JCS_EXT_XRGB, 4};
    case PIX_FMT_ABGR:
    case PIX_FMT_0BGR:
        return {JCS_EXT_XBGR, 4};
    default:
        FailJpeg("pixel format " + std::to_string(static_cast<int>(format)) + " is not written");
    }
}

// Runs the compression; false with the message filled when libjpeg fails. Nothing with a
// destructor lives here, so that libjpeg's jump out of an error leaks nothing.
bool CompressJpeg(jpeg_compress_struct& info, JpegErrorManager& errors, const Details::PlaneTemplate<true>& plane,
              const Conf::FrameInfo& frame, JpegLayout layout, int quality, int dotsPerInch, unsigned char** out,
              unsigned long* size)
{
    // Set before the first libjpeg call, so that any error has a place to jump to.
    if (setjmp(errors.jump))
        return false;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, size);
    info.image_width = frame.width;
    info.image_height = frame.height;
    info.input_components = layout.components;
    info.in_color_space = layout.space;
    // The defaults depend on in_color_space, so that is set first. Quality and density follow,
    // because the defaults would overwrite them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (dotsPerInch > 0)
    {
        info.write_JFIF_header = TRUE;
        info.density_unit = 1;
        // The JFIF field has 16 bits, so 100000 is written as 65535.
        info.X_density = static_cast<UINT16>(std::min(dotsPerInch, 65535));
        info.Y_density = info.X_density;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        // libjpeg only reads the row; the cast is there for its non-const parameter.
        // jpeg_write_scanlines advances next_scanline, which ends the loop.
        JSAMPROW row = const_cast<JSAMPROW>(plane.GetRow(info.next_scanline));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}
}

std::vector<std::uint8_t> EncodeJpeg(const IDataVideo& frame, int quality, int dotsPerInch)
{
    const Conf::FrameInfo info = frame.GetFrameInfo();
    if (info.width == 0 || info.height == 0)
        FailJpeg("the frame is empty");
    const JpegLayout layout = JpegLayoutOf(frame.GetPixelFormat());
    jpeg_compress_struct compress{};
    JpegErrorManager errors{};
    compress.err = jpeg_std_error(&errors.base);
    // Replaced after jpeg_std_error, which fills in the default handler that ends the process.
    errors.base.error_exit = &OnJpegError;
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const bool done = CompressJpeg(compress, errors, frame.GetPlane(0), info, layout, std::clamp(quality, 1, 100),
                               dotsPerInch, &out, &size);
    // Runs on success and on failure alike, before anything is thrown for the failure.
    jpeg_destroy_compress(&compress);
    std::vector<std::uint8_t> bytes;
    if (done && out)
        bytes.assign(out, out + size);
    // jpeg_mem_dest allocates with malloc, hence free; a null pointer is allowed.
    std::free(out);
    if (!done)
        FailJpeg(errors.message);
    return bytes;
}
}
