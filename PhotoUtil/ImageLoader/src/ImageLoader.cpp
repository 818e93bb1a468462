/*
 * Turns an image path, or a frame the caller already has, into a frame plus a codec description.
 * LoadFrame wraps LoadFrameImpl and turns whatever it throws into one exception type. For a path,
 * the file checks come first, then the stream reader and the effect readers are tried in turn
 * until one returns a frame. Both kinds of reader run inside Guarded, where a failure becomes a
 * null frame and so means "try the next one". Codec naming by extension and colour conversion come
 * last and apply to given frames too.
 */
#include <Korvel/PhotoUtil/ImageLoader.h>

#include "LoaderInput.h"

#include <Korvel/PhotoUtil/FormatHelper.h>

#include <Korvel/Core/DataInputFF.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Exception.h>
#include <Korvel/MediaType.h>
#include <Korvel/Proc/DemuxerQueue.h>
#include <Korvel/Proc/IEffectVideoIO.h>
#include <Korvel/Proc/ImageMetadataReader.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectVideoIO.h>
#include <Korvel/Proc/SettingsParser.h>
#include <Korvel/Proc/StreamReader.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/throw_exception.hpp>

#include <glog/logging.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Korvel::PhotoUtil
{
namespace
{
// FFmpeg's name for its demuxer of image files.
const char* const IMAGE_DEMUXER = "image2";

using LoaderFunction = std::function<ImageLoader::Frame(const ioPath&, ImageLoader::FormatCodec&,
                                                        const ImageLoader::Metadata&)>;
using LoaderEntry = std::pair<std::string, LoaderFunction>;

std::string CannotLoad(const ioPath& path)
{
    return "Cannot load frame from \"" + path.utf8string() + "\"";
}

// Runs a decoder; its failure is one WARNING line and no frame.
template <class Load>
ImageLoader::Frame Guarded(const char* decoder, Load&& load)
{
    // Nothing thrown by a decoder may leave this function, otherwise the loop in LoadFrameImpl
    // would stop before the remaining readers had their turn. A decoder that returns a null frame
    // without throwing gets the same result but no warning line.
    try
    {
        return load();
    }
    catch (const Korvel::Exception& error)
    {
        const std::string description = Korvel::GetDescription(error);
        LOG(WARNING) << decoder << ": " << (description.empty() ? "Unknown io error" : description);
    }
    catch (const std::exception& error)
    {
        LOG(WARNING) << decoder << ": " << error.what();
    }
    catch (...)
    {
        LOG(WARNING) << decoder << ": Unknown io error";
    }
    return nullptr;
}

// The statistic of a decoder is diagnostics only: failing to make it never loses a frame.
template <class Source>
void DropStatistic(const Source& source)
{
    try
    {
        (void)source.GetStatistic();
    }
    catch (const std::exception& error)
    {
        VLOG(10) << "No decoder statistic: " << error.what();
    }
}

// The picture stream of a still-image file. FFmpeg's image reader is named instead of letting
// every demuxer probe the bytes: some demuxers trust size fields of their headers and allocate by
// them (a 245-byte file asked for 1.5 GB). The image reader takes the codec from the extension
// and the content and reads the one file named (names with pattern characters never get here).
boost::intrusive_ptr<Proc::IStreamRaw> OpenImageStream(const ioPath& path)
{
    auto parser = Core::CoreManager::Instance().GetParserFactory()->CreateParser(
        Core::DataInputFF::Create(path), Proc::SettingsParser(IMAGE_DEMUXER, 0, std::string()));
    // The first video stream is taken, and streams of other kinds before it are skipped.
    for (unsigned i = 0; i < parser->GetStreamCount(); ++i)
        if (parser->GetStreamFormat(i)->GetMediaType() == MEDIA_TYPE_VIDEO)
            return Proc::StreamReader::Create(Proc::DemuxerQueue::Create(parser))->GetStream(i);
    boost::throw_exception(Korvel::AddStack(PhotoUtilException("No picture stream in \"" + path.utf8string() + "\"")),
                           BOOST_CURRENT_LOCATION);
}

void CheckPictureSize(const Conf::FrameInfo& info, const ioPath& path)
{
    // The sides are widened before multiplying, because in 32 bits 65536 x 65536 would wrap to 0
    // and pass. A picture of 16384 x 16384 is exactly at the limit and is accepted; one more row
    // is refused.
    if (std::uint64_t(info.width) * std::uint64_t(info.height) > ImageLoader::MAX_PIXELS)
        boost::throw_exception(Korvel::AddStack(PhotoUtilException(
                                   "The picture is too large (" + std::to_string(info.width) + " x "
                                   + std::to_string(info.height) + "): \"" + path.utf8string() + "\"")),
                               BOOST_CURRENT_LOCATION);
}
}

ImageLoader::ImageLoader(Core::PerformanceTimer& timer, const Proc::SettingsColorspaceConverter& converterSettings)
    : m_timer(timer)
{
    // With no target format m_converter stays null, which LoadFrameImpl and the destructor both
    // take to mean "no conversion".
    if (converterSettings.GetTargetFormats().empty())
        return;
    m_converter = Core::CoreManager::Instance().GetEffectFactory()->CreateOneInputEffectVideo(
        Proc::SettingsColorspaceConverter::CLASS_ID, Proc::ImplNames::DEFAULT, nullptr);
    m_converter->SetSettings(static_cast<const Proc::Settings&>(converterSettings));
}

ImageLoader::~ImageLoader()
{
    if (m_converter)
        DropStatistic(*m_converter);
}

ImageLoader::Frame ImageLoader::LoadFrame(Frame frame, const ioPath& path, FormatCodec& formatCodec,
                                          const Metadata& metadata) const
{
    try
    {
        return LoadFrameImpl(std::move(frame), path, formatCodec, metadata);
    }
    catch (...)
    {
        // The real cause goes only to the verbose log; the exception carries just the path.
        // formatCodec may already have been replaced by then, for example when the converter
        // fails, so it is meaningful only after a normal return.
        VLOG(10) << CannotLoad(path) << ": " << boost::current_exception_diagnostic_information();
        boost::throw_exception(Korvel::AddStack(ImageLoaderException(CannotLoad(path))), BOOST_CURRENT_LOCATION);
    }
}

ImageLoader::Frame ImageLoader::LoadFrameImpl(Frame frame, const ioPath& path, FormatCodec& formatCodec,
                                              const Metadata& metadata) const
{
    if (frame)
    {
        // The codec starts as CODEC_ID_NONE with the size and pixel aspect of the given frame.
        // That makes it count as unnamed below, so the extension of the path, which need not exist
        // on disk, decides the codec.
        auto codec = Conf::IFormatCodecVideo::Create();
        codec->SetCodecId(Conf::IFormatCodec::CODEC_ID_NONE);
        const Conf::FrameInfo info = frame->GetFrameInfo();
        codec->InitByPixelAspect(info.width, info.height, info.aspectX, info.aspectY);
        formatCodec = codec;
    }
    else
    {
        // The order matters: the second check opens the file, and opening a FIFO could block, so
        // the path must be known to be a regular file by then. Both checks stand outside Guarded,
        // so a refusal ends the load before any decoder is tried.
        Details::CheckLocalImageFile(path, MAX_FILE_BYTES);
        Details::CheckDeclaredPictureSize(path, MAX_PIXELS);

        std::vector<LoaderEntry> entries;
        // The stream reader has no use for the metadata; the header tags are filled in after the
        // loop instead.
        entries.emplace_back(Proc::ImplNames::FFMPEG, [this](const ioPath& p, FormatCodec& codec, const Metadata&) {
            return LoadViaStream(p, codec);
        });
        const auto effects = Core::CoreManager::Instance().GetEffectFactory();
        // The name is captured by value because the entry is called after this loop has ended.
        for (const std::string& implName : effects->GetOneInputImpls(Proc::SettingsEffectVideoIO::CLASS_ID))
            entries.emplace_back(implName, [this, implName](const ioPath& p, FormatCodec& codec, const Metadata& m) {
                return LoadViaEffectIO(p, codec, implName, m);
            });
        const std::string& preferred = Proc::ImplNames::FFMPEG;
        const auto first = std::find_if(entries.begin(), entries.end(),
                                        [&](const LoaderEntry& entry) { return entry.first == preferred; });
        if (first != entries.end())
            std::rotate(entries.begin(), first, first + 1);

        // A reader that returns a frame has also set formatCodec, so the frame and its description
        // come from the same reader.
        for (const LoaderEntry& entry : entries)
        {
            frame = entry.second(path, formatCodec, metadata);
            if (frame)
                break;
        }
        if (!frame)
            boost::throw_exception(Korvel::AddStack(PhotoUtilException(CannotLoad(path))), BOOST_CURRENT_LOCATION);
        // The decoded size is checked again, because the header check lets unreadable headers pass
        // and LoadViaEffectIO compares no sizes. Unlike the check inside LoadViaStream, a failure
        // here ends the load instead of moving on to the next reader.
        CheckPictureSize(frame->GetFrameInfo(), path);
        if (metadata)
            Proc::FillImageMetadata(Proc::ReadImageHeaderTagsFromFile(path.utf8string()), *metadata);
    }

    // A codec id set by a reader is kept; the extension is consulted only when there is none. A
    // given frame with the path "a.png" is thus named PNG, while one with no extension keeps
    // CODEC_ID_NONE.
    const bool unnamed = !formatCodec || formatCodec->GetCodecId() == Conf::IFormatCodec::CODEC_ID_NONE;
    const std::string extension = Details::ExtensionWithoutDots(path);
    if (unnamed && !extension.empty())
    {
        const auto& format = FormatHelper::GetFormatDescriptionForExtension(extension, false);
        if (!format.first.empty())
        {
            // formatCodec points to a const object, so the id is set on a clone, which keeps the
            // frame size and aspect already described.
            auto named = formatCodec ? formatCodec->Clone() : Conf::IFormatCodecVideo::Create();
            named->SetCodecId(format.second.codec);
            formatCodec = named;
        }
    }

    if (m_converter)
        m_converter->Process(frame);
    return frame;
}

ImageLoader::Frame ImageLoader::LoadViaStream(const ioPath& path, FormatCodec& formatCodec) const
{
    // The caller's codec is assigned only after the picture has been read, so an exception on the
    // way leaves it as it was.
    return Guarded("Image stream reader", [&]() -> Frame {
        // Throwing here costs one warning line and passes the file, say "img%d.png", on to the
        // effect readers.
        if (Details::HasSequencePattern(path))
            boost::throw_exception(Korvel::AddStack(PhotoUtilException(
                                       "The stream reader does not read names with pattern characters: \""
                                       + path.utf8string() + "\"")),
                                   BOOST_CURRENT_LOCATION);
        auto raw = OpenImageStream(path);
        auto stream = Core::CoreManager::Instance().GetCodecFactory()->CreateVideoDecoder(raw);
        const auto declared = stream->GetFormatCodec();
        // Checked before Read, so that an oversized picture is refused before it is decoded. A
        // stream without a declared format is caught by the check in LoadFrameImpl.
        if (declared)
            CheckPictureSize(declared->GetFrameInfo(), path);
        // A freshly opened stream stands at its start; no seek to 0 is made, because seeking
        // FFmpeg's single-image reader ends its stream before the one picture.
        Frame frame = stream->Read();
        // The decoder describes its output as raw pictures; the file's codec is the raw stream's.
        auto described = stream->GetFormatCodec() ? stream->GetFormatCodec()->Clone() : Conf::IFormatCodecVideo::Create();
        if (const auto source = raw->GetFormatCodecBase())
            described->SetCodecId(source->GetCodecId());
        formatCodec = described;
        DropStatistic(*stream);
        return frame;
    });
}

ImageLoader::Frame ImageLoader::LoadViaEffectIO(const ioPath& path, FormatCodec& formatCodec,
                                                const std::string& implName, const Metadata& metadata) const
{
    return Guarded("Image effect reader", [&]() -> Frame {
        const Proc::SettingsEffectVideoIO settings(Proc::SettingsEffectVideoIO::OPERATION_READ, path.utf8string());
        auto effect = boost::dynamic_pointer_cast<Proc::IEffectVideoIO>(
            Core::CoreManager::Instance().GetEffectFactory()->CreateEffect(Proc::SettingsEffectVideoIO::CLASS_ID,
                                                                           implName, nullptr));
        if (!effect)
            boost::throw_exception(Korvel::AddStack(PhotoUtilException("No image reader " + implName)),
                                   BOOST_CURRENT_LOCATION);
        // The operation, the path and the metadata must be in place before Process, which starts
        // from a null frame and fills it.
        effect->SetSettings(static_cast<const Proc::Settings&>(settings));
        effect->SetMetadata(metadata);
        Frame frame;
        effect->Process(frame);
        auto codec = Conf::IFormatCodecVideo::Create();
        effect->UpdateFormatCodec(codec);
        formatCodec = codec;
        DropStatistic(*effect);
        return frame;
    });
}
}
