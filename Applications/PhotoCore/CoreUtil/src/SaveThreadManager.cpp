/*
 * Encodes a picture into a blob, with optional thumbnail and metadata, either on the calling
 * thread or on a worker thread. The manager copies the settings and then runs Impl::Save directly
 * or queues a job whose Work ends in the same method. Save encodes the image, makes the thumbnail
 * in parallel, and lets the metadata object join the two. Encoding tries the codec first, except
 * for MJPEG, and falls back to the image writer effect.
 */
#include <Korvel/PhotoCore/SaveThreadManager.h>

#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ThreadWorker.h>

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/Exceptions.h>
#include <Korvel/Exception.h>
#include <Korvel/PhotoUtil/FormatSettings.h>
#include <Korvel/Proc/BlobFF.h>
#include <Korvel/Proc/IEffectVideoIO.h>
#include <Korvel/Proc/IProcessingFilter.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectVideoIO.h>
#include <Korvel/Proc/SettingsResizer.h>
#include <Korvel/Proc/StreamOneFrameVideo.h>
#include <Korvel/RefCount.h>

#include <boost/exception/get_error_info.hpp>
#include <boost/throw_exception.hpp>
#include <glog/logging.h>

#include <algorithm>
#include <future>
#include <thread>

namespace Korvel::PhotoCore::CoreUtil
{
namespace
{
using Video = Conf::IFormatCodecVideo;

// The settings of one request, as they were when it was made. The copy owns a clone of the
// image metadata (SettingsSave copies so), which the save writes the resolution into: the
// caller's metadata object is never written to, on this thread or the save thread.
class SettingsSaveWrapper final : public RefCounted<ISettingsSave>
{
public:
    explicit SettingsSaveWrapper(const SettingsSave& settings) : m_settings(settings) {}
    const SettingsSave& GetSettings() const override { return m_settings; }

private:
    SettingsSave m_settings;
};

// A queued request. The settings are the wrapper's copy and the other options are held by value,
// but the frame is shared by pointer, so its picture must stay unchanged until the job has run.
struct SaveParams
{
    SaveThreadManager::FramePtr frame;
    boost::intrusive_ptr<const ISettingsSave> settings;
    PassThroughSettings passThrough;
    Core::Property encoding;
};

void LogWarning(const Korvel::Exception& e)
{
    const std::string* description = boost::get_error_info<TagDescription>(e);
    LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << (description ? *description : std::string("Unknown io error"));
}

// Both encoding routes read the same filter, so each has to start it from the beginning again,
// whatever an earlier attempt has already read.
void Rewind(Proc::IStreamVideo& stream)
{
    stream.RequestSeek(0, nullptr);
    stream.DoSeek();
}

// The resolution the encoding property carries, as the writer's option text ("dpi=300").
std::string DpiOption(const Core::Property& encoding)
{
    // A value on the property itself wins over one in its codec options child; with neither, the
    // text is empty and the writer gets no dpi option.
    for (const Core::Property* node : {&encoding, encoding.ChildExists(Conf::IFormatCodec::TAG_CODEC_OPTIONS_ENCODE)
                                                      ? &encoding[Conf::IFormatCodec::TAG_CODEC_OPTIONS_ENCODE]
                                                      : nullptr})
    {
        if (node && node->ChildExists(Video::TAG_DPI) && (*node)[Video::TAG_DPI].IsValue())
            return "dpi=" + (*node)[Video::TAG_DPI].GetString() + ";";
    }
    return std::string();
}
}

SaveThreadManager::Backend SaveThreadManager::Backend::MediaCore()
{
    // The core manager is asked for its codec factory at each call, not when the backend is made,
    // so a backend can be built early.
    Backend backend;
    backend.createEncoder = [](boost::intrusive_ptr<Proc::IStreamVideo> input, const Core::Property& encoding) {
        return Core::CoreManager::Instance().GetCodecFactory()->CreateVideoEncoder(std::move(input), encoding);
    };
    backend.wait = [](std::chrono::milliseconds time) { std::this_thread::sleep_for(time); };
    return backend;
}

// Adds the save work to ThreadWorker. Save can run on the worker and on synchronous callers at the
// same time; they share m_backend without a lock, so its functions must stand concurrent calls.
class SaveThreadManager::Impl final : private ThreadWorker<SaveParams, SavedEvent>
{
public:
    Impl(Core::PerformanceTimer* timer, Callback callback, Backend backend)
        : ThreadWorker(std::move(callback)), m_timer(timer), m_backend(std::move(backend))
    {
        // Started here and not in a base class, since Work is virtual and uses m_backend, which is
        // set by now.
        Start();
    }
    // The worker has to stop before the members go, because a running job still uses m_backend.
    ~Impl() override { Stop(); }

    SavedEvent Save(const FramePtr& frame, const boost::intrusive_ptr<const ISettingsSave>& settings,
                    const PassThroughSettings& passThrough, const Core::Property& encoding) const
    {
        const SettingsSave& save = settings->GetSettings();
        // The thumbnail, when there is one, is made beside the image: both only read the frame.
        std::future<boost::intrusive_ptr<IBlob>> thumbnailJob;
        // The lambda holds references to this call's arguments. That works because the destructor
        // of a future from std::async waits for the task, so even when EncodeFrame throws below,
        // they outlive it.
        if (WantsThumbnail(save))
            thumbnailJob = std::async(std::launch::async, [&] { return PrepareThumbnail(frame, save, encoding); });
        const boost::intrusive_ptr<IBlob> image = EncodeFrame(frame, save, encoding);
        // get() also rethrows what the thumbnail job threw, so a thumbnail that cannot be encoded
        // fails the whole save.
        const boost::intrusive_ptr<IBlob> thumbnail = thumbnailJob.valid() ? thumbnailJob.get() : nullptr;
        // Without a metadata object the encoded image is the result as it stands. Otherwise the
        // pass-through values must be filled in first, as the object's Save then produces the
        // final blob from image and thumbnail.
        const boost::intrusive_ptr<Proc::IImageMetadata> metadata = save.metadataSettings.metadata;
        if (!metadata)
            return SavedEvent(image, settings, true);
        passThrough.FillMetadataSettings(metadata);
        return SavedEvent(metadata->Save(image, thumbnail), settings, true);
    }

    void Enqueue(const FramePtr& frame, const boost::intrusive_ptr<const ISettingsSave>& settings,
                 const PassThroughSettings& passThrough, const Core::Property& encoding)
    {
        Put(std::make_unique<SaveParams>(SaveParams{frame, settings, passThrough, encoding}));
    }

private:
    SavedEvent Work(const SaveParams& job) const override
    {
        return Save(job.frame, job.settings, job.passThrough, job.encoding);
    }

    boost::intrusive_ptr<IBlob> EncodeFrame(const FramePtr& frame, const SettingsSave& save,
                                            const Core::Property& encoding) const
    {
        if (!frame)
            boost::throw_exception(AddStack(PhotoCoreException("Cannot save image: there is no picture")),
                                   BOOST_CURRENT_LOCATION);
        // Time stamp and duration are set on this copy, as the thumbnail job may be reading the
        // same frame.
        const boost::intrusive_ptr<Proc::IDataVideo> copy = frame->Copy(Proc::IDataVideo::COPY_FOR_READING);
        copy->SetTimeStamp(0);
        copy->SetDuration(40000);
        const auto filter = Core::CoreManager::Instance().GetFilterFactory()->CreateProcessingFilter(
            Proc::StreamOneFrameVideo::Create(copy), Proc::ImplNames::DEFAULT);
        // Steps are added in list order and null entries are passed over; PrepareThumbnail relies
        // on this order to resize last.
        for (const auto& step : save.processing)
            if (step)
                filter->AddStep(*step);

        boost::intrusive_ptr<IBlob> result;
        // MJPEG goes straight to the writer. For other codecs a null from the encoder route is no
        // failure yet, only the sign to try the writer.
        if (save.codecId != Video::CODEC_ID_MJPEG)
            result = EncodeWithCodec(*filter, encoding);
        if (!result)
            result = EncodeWithWriter(*filter, save, encoding);
        if (!result)
            boost::throw_exception(AddStack(PhotoCoreException("Cannot save image")), BOOST_CURRENT_LOCATION);
        return result;
    }

    boost::intrusive_ptr<IBlob> EncodeWithCodec(Proc::IProcessingFilter& filter, const Core::Property& encoding) const
    {
        // Only a lack of resources is tried again, with a pause between tries; the last try
        // allowed by MAX_RESOURCE_TRIES returns null without waiting. Other Korvel exceptions end
        // the loop at once, and either way the caller falls back to the writer.
        for (int tries = 1;; ++tries)
        {
            try
            {
                Rewind(filter);
                // The stream pointer made from the filter's address shares ownership with the
                // caller's, since an intrusive count lives in the object.
                const auto encoder = m_backend.createEncoder(&filter, encoding);
                const auto packet = encoder->Read();
                if (!packet || packet->GetSize() == 0)
                {
                    LOG(WARNING) << "The encoder gave no picture";
                    return nullptr;
                }
                return Proc::BlobFF::Create(packet->GetData(), packet->GetSize());
            }
            catch (const Core::NotEnoughResource&)
            {
                if (tries >= MAX_RESOURCE_TRIES)
                {
                    LOG(WARNING) << "No resources for the encoder after " << tries << " tries";
                    return nullptr;
                }
                LOG(WARNING) << "Wait for resources";
                m_backend.wait(RESOURCE_WAIT);
            }
            catch (const Korvel::Exception& e)
            {
                LogWarning(e);
                return nullptr;
            }
        }
    }

    static boost::intrusive_ptr<IBlob> EncodeWithWriter(Proc::IProcessingFilter& filter, const SettingsSave& save,
                                                        const Core::Property& encoding)
    {
        try
        {
            Rewind(filter);
            boost::intrusive_ptr<Proc::IDataVideo> processed = filter.Read();
            Proc::SettingsEffectVideoIO writer(Proc::SettingsEffectVideoIO::OPERATION_WRITE, std::string());
            writer.format = save.codecId;
            // For the extension jpg and a resolution of 300 this gives "extension=jpg;dpi=300;".
            writer.options = "extension=" + save.fileExtension + ";" + DpiOption(encoding);
            // The first JPEG entry sets the quality; without one the writer keeps its default
            // value. The class id test is what makes the static_cast below valid, and the null
            // test must come before it.
            const auto jpeg = std::find_if(save.formatSettings.begin(), save.formatSettings.end(), [](const auto& format) {
                return format && format->GetClassId() == PhotoUtil::JpegFormatSettings::CLASS_ID;
            });
            if (jpeg != save.formatSettings.end())
                writer.value = static_cast<const PhotoUtil::JpegFormatSettings&>(**jpeg).quality;
            const auto effect = boost::dynamic_pointer_cast<Proc::IEffectVideoIO>(
                Core::CoreManager::Instance().GetEffectFactory()->CreateEffect(Proc::SettingsEffectVideoIO::CLASS_ID,
                                                                               Proc::ImplNames::DEFAULT));
            if (!effect)
                return nullptr;
            effect->SetSettings(static_cast<const Proc::Settings&>(writer));
            effect->Process(processed);
            return effect->GetOutputData();
        }
        catch (const Korvel::Exception& e)
        {
            // The error is only logged here; EncodeFrame turns the null into its own exception.
            LogWarning(e);
            return nullptr;
        }
    }

    // Thumbnails are made for MJPEG saves only.
    static bool WantsThumbnail(const SettingsSave& save)
    {
        return save.saveThumbnail && save.codecId == Video::CODEC_ID_MJPEG;
    }

    boost::intrusive_ptr<IBlob> PrepareThumbnail(const FramePtr& frame, const SettingsSave& save,
                                                 const Core::Property& encoding) const
    {
        if (!WantsThumbnail(save) || !frame)
            return nullptr;
        const Conf::FrameInfo info = frame->GetFrameInfo();
        const auto size = ThumbnailSize(info);
        if (!size)
            return nullptr;
        // Works on a copy so that the extra resize step does not reach the main image, which is
        // being encoded from the same settings at this moment.
        SettingsSave thumbnail = save;
        thumbnail.codecId = Video::CODEC_ID_MJPEG;
        auto resizer = std::make_shared<Proc::SettingsResizer>(Proc::SettingsResizer::FRAME_SIZE_CUSTOM,
                                                               Proc::SettingsResizer::MODE_EXACT, size->first,
                                                               size->second, info.aspectX, info.aspectY);
        resizer->SetResizeMethod(Proc::SettingsResizer::METHOD_BILINEAR);
        // Goes after the request's own steps, so the thumbnail shows the processed picture.
        thumbnail.processing.push_back(resizer);
        thumbnail.fileName.clear();
        thumbnail.fileExtension = "jpg";
        return EncodeFrame(frame, thumbnail, encoding);
    }

    Core::PerformanceTimer* m_timer;
    Backend m_backend;
};

// Scales the longer side to 160 and the other in proportion, rounding down to even numbers; a
// frame with an empty side gives no size, which also keeps the division from a zero divisor.
std::optional<std::pair<std::uint32_t, std::uint32_t>> SaveThreadManager::ThumbnailSize(const Conf::FrameInfo& frame)
{
    if (frame.width == 0 || frame.height == 0)
        return std::nullopt;
    const std::uint32_t longest = std::max(frame.width, frame.height);
    const auto side = [longest](std::uint32_t length) {
        // The mask applies after the division: 4000 x 2680 gives 160 and 107, which becomes 106.
        // For 6000 x 10 the short side comes to 0 and is raised to 1.
        const std::uint32_t even = length * 160 / longest & ~1u;
        return even == 0 ? 1u : even;
    };
    return std::make_pair(side(frame.width), side(frame.height));
}

SaveThreadManager::SaveThreadManager(Core::PerformanceTimer& timer, Callback callback, Backend backend)
    : m_impl(std::make_unique<Impl>(&timer, std::move(callback), std::move(backend)))
{
}

SaveThreadManager::~SaveThreadManager() = default;

SaveThreadManager::SavedEvent SaveThreadManager::Save(const FramePtr& frame, const SettingsSave& settings,
                                                      const PassThroughSettings& passThrough,
                                                      const Core::Property& encoding)
{
    // Copied before the choice of route, so the caller may change its settings as soon as a queued
    // request returns.
    const boost::intrusive_ptr<const ISettingsSave> wrapper(new SettingsSaveWrapper(settings));
    // On this route exceptions reach the caller directly, and the result is in the returned event.
    if (settings.synchronous)
        return m_impl->Save(frame, wrapper, passThrough, encoding);
    m_impl->Enqueue(frame, wrapper, passThrough, encoding);
    // The false flag and null pointers mark a request that is only queued; a finished save carries
    // true.
    return SavedEvent(nullptr, nullptr, false);
}
}
