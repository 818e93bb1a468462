/*
 * Encodes a frame into image bytes in memory and returns them in a blob that owns them. The format
 * is settled first, as a lower-case file extension. JPEG then goes to EncodeJpeg with the frame as
 * it is; for other formats the pixels are brought into an order OpenCV expects and passed to
 * cv::imencode. Unusable formats, empty frames and encoding errors from OpenCV are raised as
 * EffectException. Nothing is kept between calls except a constant table of codec ids.
 */
#include "StillImageWriter.h"

#include "JpegWriter.h"

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/RefCount.h>

#include <boost/throw_exception.hpp>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

namespace Korvel::Proc::Photo
{
namespace
{
// Owns the encoded bytes. The vector is never resized after construction, so pointers from GetData
// hold for as long as the blob lives.
class VectorBlob final : public RefCounted<IBlob>
{
public:
    explicit VectorBlob(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    const std::uint8_t* GetData() const override { return m_bytes.data(); }
    std::uint8_t* GetData() override { return m_bytes.data(); }
    std::size_t GetSize() const override { return m_bytes.size(); }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Being noreturn lets callers end a branch with it and return no value, as the default case of
// ToOpenCv does. The recorded source location is this helper, so the text has to tell the failures
// apart.
[[noreturn]] void FailWriter(const std::string& text)
{
    boost::throw_exception(Korvel::AddStack(EffectException("Image writer: " + text)), BOOST_CURRENT_LOCATION);
}

std::string Lower(std::string text)
{
    // The parameter is unsigned because std::tolower is undefined for negative values, which bytes
    // above 127 become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The value of "key=value" in a text of such items separated by ';', or the empty text.
std::string OptionOf(const std::string& options, const std::string& key)
{
    std::istringstream stream(options);
    std::string item;
    while (std::getline(stream, item, ';'))
    {
        // The '=' must follow the key directly, so "dpi" does not match "dpix=3". The first match
        // wins: "dpi=300;dpi=72" gives "300". Spaces are not trimmed and case counts.
        if (item.size() > key.size() && item.compare(0, key.size(), key) == 0 && item[key.size()] == '=')
            return item.substr(key.size() + 1);
    }
    return std::string();
}

// The OpenCV file extension of the codec id, or of the path's extension.
std::string OpenCvExtension(const SettingsEffectVideoIO& settings)
{
    using Video = Conf::IFormatCodecVideo;
    static const std::map<std::string, std::string> codecs{
        {Video::CODEC_ID_MJPEG, ".jpg"}, {Video::CODEC_ID_PNG, ".png"},   {Video::CODEC_ID_BMP, ".bmp"},
        {Video::CODEC_ID_TIFF, ".tiff"}, {Video::CODEC_ID_PGM, ".pgm"},   {Video::CODEC_ID_PPM, ".ppm"},
        {Video::CODEC_ID_WEBP, ".webp"}, {Video::CODEC_ID_SUNRAST, ".ras"}};
    // The order of choice is the codec id, then the "extension" option, then the path's extension.
    // An unknown format is not an error while one of the later two gives something.
    const auto codec = codecs.find(Lower(settings.format));
    if (codec != codecs.end())
        return codec->second;
    std::string extension = Lower(OptionOf(settings.options, "extension"));
    // The option is written without a dot, "extension=png", while the path's extension already
    // brings its own.
    if (!extension.empty())
        extension.insert(0, ".");
    else
        extension = Lower(std::filesystem::path(settings.path).extension().string());
    if (extension.empty())
        FailWriter("no format for \"" + settings.format + "\"");
    // The other JPEG spellings are folded into ".jpg", the only one WriteStillImage compares with
    // when it picks EncodeJpeg.
    if (extension == ".jpeg" || extension == ".jpe" || extension == ".jfif")
        return ".jpg";
    return extension;
}

// A view of the frame as OpenCV's BGR, BGRA or grey picture (a converted copy where needed).
cv::Mat ToOpenCv(const IDataVideo& frame)
{
    const Conf::FrameInfo info = frame.GetFrameInfo();
    if (info.width == 0 || info.height == 0)
        FailWriter("the frame is empty");
    const auto plane = frame.GetPlane(0);
    const int rows = static_cast<int>(info.height);
    const int cols = static_cast<int>(info.width);
    // cv::Mat takes only a writable pointer, hence the cast. The view copies nothing and borrows
    // the frame's memory, so callers must not write through it or keep it longer than the frame.
    void* data = const_cast<std::uint8_t*>(plane.GetRow(0));
    const auto view = [&](int type) { return cv::Mat(rows, cols, type, data, static_cast<std::size_t>(plane.GetStride())); };
    cv::Mat converted;
    switch (frame.GetPixelFormat())
    {
    case PIX_FMT_GRAY8:
        return view(CV_8UC1);
    case PIX_FMT_BGR24:
        return view(CV_8UC3);
    case PIX_FMT_RGB24:
        cv::cvtColor(view(CV_8UC3), converted, cv::COLOR_RGB2BGR);
        return converted;
    case PIX_FMT_BGRA:
        return view(CV_8UC4);
    case PIX_FMT_RGBA:
        cv::cvtColor(view(CV_8UC4), converted, cv::COLOR_RGBA2BGRA);
        return converted;
    // The fourth byte is padding here, so it is dropped; kept, it would be encoded as alpha.
    case PIX_FMT_BGR0:
        cv::cvtColor(view(CV_8UC4), converted, cv::COLOR_BGRA2BGR);
        return converted;
    case PIX_FMT_RGB0:
        cv::cvtColor(view(CV_8UC4), converted, cv::COLOR_RGBA2BGR);
        return converted;
    case PIX_FMT_ARGB:
    case PIX_FMT_ABGR:
    case PIX_FMT_0RGB:
    case PIX_FMT_0BGR:
    {
        // Alpha (or padding) first: reorder to B, G, R, A.
        const bool red = frame.GetPixelFormat() == PIX_FMT_ARGB || frame.GetPixelFormat() == PIX_FMT_0RGB;
        converted.create(rows, cols, CV_8UC4);
        // The pairs read source channel, target channel: for A R G B, 3 to 0 puts blue first, then
        // green, red and, last, alpha.
        const int fromTo[] = {3, 0, 2, 1, 1, 2, 0, 3};    // A R G B -> B G R A
        const int fromToBgr[] = {1, 0, 2, 1, 3, 2, 0, 3};    // A B G R -> B G R A
        cv::mixChannels(std::vector<cv::Mat>{view(CV_8UC4)}, std::vector<cv::Mat>{converted}, red ? fromTo : fromToBgr, 4);
        if (frame.GetPixelFormat() == PIX_FMT_0RGB || frame.GetPixelFormat() == PIX_FMT_0BGR)
            cv::cvtColor(converted, converted, cv::COLOR_BGRA2BGR);
        return converted;
    }
    default:
        FailWriter("pixel format " + std::to_string(static_cast<int>(frame.GetPixelFormat())) + " is not written");
    }
}

}

int DpiOfOptions(const std::string& options)
{
    try
    {
        const std::string text = OptionOf(options, "dpi");
        // std::stoi reads leading digits, so "300x" gives 300; text without a number or out of
        // range throws and ends as 0, as negative values do.
        const int dpi = text.empty() ? 0 : std::stoi(text);
        return dpi > 0 ? dpi : 0;
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

boost::intrusive_ptr<IBlob> WriteStillImage(const IDataVideo& frame, const SettingsEffectVideoIO& settings)
{
    const std::string extension = OpenCvExtension(settings);
    if (extension == ".jpg")
        return new VectorBlob(EncodeJpeg(frame, settings.value, DpiOfOptions(settings.options)));
    cv::Mat picture = ToOpenCv(frame);
    if (extension == ".pgm" && picture.channels() != 1)
    {
        // The grey result has another type than the source, so cvtColor allocates a new buffer and
        // leaves the frame's pixels alone even when picture is a view of them.
        cv::cvtColor(picture, picture, picture.channels() == 4 ? cv::COLOR_BGRA2GRAY : cv::COLOR_BGR2GRAY);
    }
    std::vector<std::uint8_t> bytes;
    try
    {
        // A refusal comes either as false or as a cv::Exception. The EffectException thrown for
        // false passes the handler below, which catches OpenCV's type only.
        if (!cv::imencode(extension, picture, bytes))
            FailWriter("OpenCV cannot write \"" + extension + "\"");
    }
    catch (const cv::Exception& error)
    {
        FailWriter(error.what());
    }
    return new VectorBlob(std::move(bytes));
}
}
