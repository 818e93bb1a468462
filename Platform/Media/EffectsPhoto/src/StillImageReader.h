#pragma once

#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IEffectVideoIO.h>
#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/Proc/SettingsEffectVideoIO.h>

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace Korvel::Proc::Photo
{
// The reading side of SettingsEffectVideoIO, common to the decoders: Process (operation 1) takes
// the bytes of the blob given with SetInputData, else of the local file the settings name, and
// puts the decoded picture into the holder; the metadata given with SetMetadata gets the picture's
// header tags. Bytes that do not decode leave the holder empty.
// A file that cannot be read throws EffectException.
// Writing (operation 2): Process encodes the frame as StillImageWriter.h says and GetOutputData
// gives the bytes (null before a write and after a failed one); the frame is left as it was.
class StillImageReader : public RefCounted<IEffectVideoIO>
{
public:
    explicit StillImageReader(boost::intrusive_ptr<const IFactoryDataVideo> frames);

    void SetMetadata(boost::intrusive_ptr<IImageMetadata> metadata) override { m_metadata = std::move(metadata); }
    void SetInputData(boost::intrusive_ptr<const IBlob> data) override { m_input = std::move(data); }
    boost::intrusive_ptr<IBlob> GetOutputData() const override { return m_output; }

    void Process(boost::intrusive_ptr<IDataVideo>& frame) override;
    // Size and pixel format of the last picture read (nothing before one was read).
    void UpdateFormatCodec(boost::intrusive_ptr<Conf::IFormatCodecVideo>& codec) override;
    void Reset() override;
    Core::Property GetSettings() const override;
    const Settings& GetSettingsBase() const override { return m_settings; }
    void SetSettings(const Core::Property& settings) override;
    void SetSettings(const Settings& settings) override;
    Core::Property GetStatistic() const override;
    void UpdateStatistic(Core::Property& statistic) const override;

protected:
    // The picture in the bytes, or null when they do not hold one this decoder reads.
    // `formatHint` is the file's extension (empty for a blob). Must not throw for bad bytes.
    virtual boost::intrusive_ptr<IDataVideo> Decode(const std::uint8_t* data, std::size_t size,
                                                    const std::string& formatHint) = 0;
    // Name used in the statistic and in log lines.
    virtual const char* GetDecoderName() const = 0;

    const boost::intrusive_ptr<const IFactoryDataVideo>& Frames() const { return m_frames; }

private:
    boost::intrusive_ptr<const IFactoryDataVideo> m_frames;
    SettingsEffectVideoIO m_settings{SettingsEffectVideoIO::OPERATION_READ, std::string()};
    boost::intrusive_ptr<const IBlob> m_input;
    boost::intrusive_ptr<IImageMetadata> m_metadata;
    Conf::FrameInfo m_lastInfo{};
    PixFmt m_lastFormat = PIX_FMT_NONE;
    std::int64_t m_decoded = 0;
    std::int64_t m_undecodable = 0;
    boost::intrusive_ptr<IBlob> m_output;
    std::int64_t m_written = 0;
};

// The creators registered by the plug-in.
boost::intrusive_ptr<IOneInputEffectVideo> CreateOpenCvImageReader(
    const boost::intrusive_ptr<const IEffectFactory>& factory, const boost::intrusive_ptr<const IFactoryDataVideo>& frames);
boost::intrusive_ptr<IOneInputEffectVideo> CreateQtImageReader(
    const boost::intrusive_ptr<const IEffectFactory>& factory, const boost::intrusive_ptr<const IFactoryDataVideo>& frames);

// Sets OpenCV's own picture-size bound to MAX_IMAGE_PIXELS unless the environment already sets
// one; call before the first OpenCV decode.
void ConfigureOpenCvLimits();
}
