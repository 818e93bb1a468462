#pragma once

// Turns one frame and its save settings into the bytes of an image file: the frame runs through
// the settings' processing steps, is encoded by the media core's codec (JPEG, and any codec that
// fails, by the image-writer effect), gets a thumbnail when a JPEG asks for one, and the image
// metadata of the settings joins both into the file content. A synchronous save runs on the
// caller's thread and returns the result; any other is queued for the save thread, whose results
// reach the callback. Of the requests made while the thread saves, only the last one waits; the
// others are dropped without a result.

#include <Korvel/PhotoCore/ICoreEventHandler.h>
#include <Korvel/PhotoCore/SettingsCore.h>
#include <Korvel/PhotoCore/SettingsSave.h>

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Core/Statistics.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/IEncoder.h>
#include <Korvel/Proc/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <functional>
#include <memory>

namespace Korvel::PhotoCore::CoreUtil
{
class SaveThreadManager
{
public:
    using SavedEvent = ICoreEventHandler::SavedEventRecord;
    using Callback = std::function<void(SavedEvent)>;
    using FramePtr = boost::intrusive_ptr<const Proc::IDataVideo>;

    // What encoding takes from the media core.
    struct Backend
    {
        // An encoder of the stream, configured by the encoding property.
        std::function<boost::intrusive_ptr<Proc::IEncoder>(boost::intrusive_ptr<Proc::IStreamVideo>,
                                                           const Core::Property&)>
            createEncoder;
        // Waits before the encoder is tried again after a shortage of resources.
        std::function<void(std::chrono::milliseconds)> wait;

        // The media core's codec factory and a real sleep.
        static Backend MediaCore();
    };

    // A codec short of resources is tried this often, 50 ms apart (5 s), before the image writer
    // takes over.
    static constexpr int MAX_RESOURCE_TRIES = 100;
    static constexpr std::chrono::milliseconds RESOURCE_WAIT{50};

    // The thumbnail's width and height for a frame: the longer side 160, both rounded down to even,
    // a side that would be 0 is 1; none for a frame without pixels.
    static std::optional<std::pair<std::uint32_t, std::uint32_t>> ThumbnailSize(const Conf::FrameInfo& frame);

    // Returns once the save thread runs.
    SaveThreadManager(Core::PerformanceTimer& timer, Callback callback, Backend backend = Backend::MediaCore());
    // Waits for the save being made, if any, and drops a waiting one.
    ~SaveThreadManager();
    SaveThreadManager(const SaveThreadManager&) = delete;
    SaveThreadManager& operator=(const SaveThreadManager&) = delete;

    // Synchronous settings: the saved event (content, settings, flag true), made on this thread;
    // failures throw (PhotoCoreException "Cannot save image" when no encoder could write it).
    // Otherwise the save is queued and the returned event has no content and no settings, flag false.
    // The settings travel as a copy with a clone of their image metadata, so the caller's metadata
    // object is never written to. Settings without image metadata give the encoded image alone.
    SavedEvent Save(const FramePtr& frame, const SettingsSave& settings, const PassThroughSettings& passThrough,
                    const Core::Property& encoding);

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};
}
