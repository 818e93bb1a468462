#pragma once

#include <Korvel/PhotoUtil/PhotoUtilException.h>

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Core/Statistics.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/IImageMetadata.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>

namespace Korvel::PhotoUtil
{
// A file that no decoder could read, or any other failure of LoadFrame.
class ImageLoaderException : public virtual PhotoUtilException
{
public:
    using PhotoUtilException::PhotoUtilException;
};

// Decodes one frame of an image file: first the media core's stream decoders, then every
// effect-IO reader the effect factory offers, in its order. Names the codec of the file from the
// format table when the decoder did not, and passes the frame through the colour-space
// converter the settings describe (none when they list no target format). Metadata given with a
// file gets the file's header tags (orientation, resolution, TIFF compression), whichever decoder
// read the picture.
//
// Only local regular files of at most MAX_FILE_BYTES are read, pictures above MAX_PIXELS are
// refused, and a file name is always one file: '%', '*' and the other pattern characters never
// make the stream decoders read an image sequence.
class ImageLoader
{
public:
    using Frame = boost::intrusive_ptr<Proc::IDataVideo>;
    using FormatCodec = boost::intrusive_ptr<const Conf::IFormatCodecVideo>;
    using Metadata = boost::intrusive_ptr<Proc::IImageMetadata>;

    static constexpr std::uintmax_t MAX_FILE_BYTES = std::uintmax_t(256) << 20;
    static constexpr std::uint64_t MAX_PIXELS = std::uint64_t(1) << 28;

    ImageLoader(Core::PerformanceTimer& timer, const Proc::SettingsColorspaceConverter& converterSettings);
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // The frame of the file (or `frame` itself when given: then nothing is decoded and the holder
    // describes that frame). Throws ImageLoaderException "Cannot load frame from \"<path>\"" on
    // any failure.
    Frame LoadFrame(Frame frame, const ioPath& path, FormatCodec& formatCodec, const Metadata& metadata) const;

private:
    Frame LoadFrameImpl(Frame frame, const ioPath& path, FormatCodec& formatCodec, const Metadata& metadata) const;
    Frame LoadViaStream(const ioPath& path, FormatCodec& formatCodec) const;
    Frame LoadViaEffectIO(const ioPath& path, FormatCodec& formatCodec, const std::string& implName,
                          const Metadata& metadata) const;

    Core::PerformanceTimer& m_timer;
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_converter;
};
}
