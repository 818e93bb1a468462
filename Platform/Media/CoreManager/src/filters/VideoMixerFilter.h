#pragma once

#include "OverlayFeed.h"
#include "streams/ForwardingStream.h"
#include "video/OverlayDrawing.h"

#include <Korvel/Proc/IFilterVideoMixer.h>
#include <Korvel/Proc/SettingsFilterVideoMixer.h>

#include <memory>
#include <mutex>
#include <vector>

namespace Korvel::Core::Details
{
// Draws still and moving overlays onto the frames of a main stream, in the order they were added.
// The output keeps the main stream's frames' size, format and time stamps; a frame that gets an
// overlay is a new copy, a frame without overlays passes unchanged. Overlay streams are read ahead
// by OverlayFeed from the first Read on; Terminate() also terminates them. A seek of the main
// stream seeks the overlay streams to the same time.
class VideoMixerFilter final : public ForwardingStream<Proc::IFilterVideoMixer>
{
public:
    VideoMixerFilter(boost::intrusive_ptr<Proc::IStreamVideo> main, const Proc::SettingsFilterVideoMixer& settings,
                     boost::intrusive_ptr<const Proc::IFactoryDataVideo> frames);
    ~VideoMixerFilter() override;

    boost::intrusive_ptr<Proc::IDataVideo> Read() override;
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override;
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return GetFormatCodec(); }
    boost::intrusive_ptr<Proc::IStreamVideo> GetVideoStream() override { return this; }
    bool RequestSeek(std::int64_t time, boost::intrusive_ptr<Proc::IStream> stream) override;

    void SetSettings(const Proc::Settings& settings) override;
    const Proc::Settings& GetSettingsBase() const override { return m_settings; }

    // Only mode 0 (the main stream is the background) exists; others throw ProcException.
    void SetBackgroundMode(int mode) override;
    void AddOverlayStream(boost::intrusive_ptr<Proc::IStreamVideo> overlay, int x, int y,
                          StreamOpacity opacity) override;
    void AddOverlayFrame(boost::intrusive_ptr<Proc::IDataVideo> overlay, int x, int y, FrameOpacity opacity) override;

private:
    struct Overlay
    {
        std::unique_ptr<OverlayFeed> feed;             // moving overlay
        boost::intrusive_ptr<const Proc::IDataVideo> still; // still overlay
        int x = 0;
        int y = 0;
        StreamOpacity streamOpacity;
        FrameOpacity frameOpacity;
        std::unique_ptr<OverlayConverter> converter;
    };

    void OnSeek() override;
    void OnTerminate() override;
    std::vector<OverlayFeed*> Feeds();
    void StopFeeds();

    boost::intrusive_ptr<Proc::IStreamVideo> m_main;
    boost::intrusive_ptr<const Proc::IFactoryDataVideo> m_frames;
    std::mutex m_mutex;
    Proc::SettingsFilterVideoMixer m_settings;
    std::vector<std::unique_ptr<Overlay>> m_overlays;
    bool m_reading = false;
    std::int64_t m_seekTarget = 0;
};
}
