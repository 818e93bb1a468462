/*
 * Moves a still picture between encoded bytes and a frame, the operation in the settings choosing
 * the direction. Reading hands the bytes of the blob or file to the subclass's Decode and puts the
 * result in the caller's holder; writing hands the frame to WriteStillImage and keeps the blob for
 * GetOutputData. Settings, input blob and metadata holder stay from call to call until they are
 * replaced or Reset. A Process call that returns normally bumps one of three counters for the
 * statistic, and a decoded picture also leaves its size and format for UpdateFormatCodec.
 */
#include "StillImageReader.h"

#include "LocalImageFile.h"
#include "StillImageWriter.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/ImageMetadataReader.h>

#include <boost/throw_exception.hpp>

#include <glog/logging.h>

#include <filesystem>

namespace Korvel::Proc::Photo
{
namespace
{
std::string ExtensionOf(const std::string& path)
{
    // The standard library gives the extension with its dot, and only the last one:
    // "a/scan.tar.PNG" yields ".PNG" and then "PNG", with its case kept. A name without an
    // extension, or one like ".hidden", yields the empty text.
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty() && extension.front() == '.')
        extension.erase(0, 1);
    return extension;
}
}

StillImageReader::StillImageReader(boost::intrusive_ptr<const IFactoryDataVideo> frames) : m_frames(std::move(frames))
{
    if (!m_frames)
        boost::throw_exception(Korvel::AddStack(EffectException("The image reader needs a frame factory")),
                               BOOST_CURRENT_LOCATION);
}

void StillImageReader::Process(boost::intrusive_ptr<IDataVideo>& frame)
{
    if (m_settings.operation == SettingsEffectVideoIO::OPERATION_WRITE)
    {
        // Dropped before anything can throw, so that a failed write cannot leave the bytes of an
        // earlier one to be taken for its own.
        m_output.reset();
        if (!frame)
            boost::throw_exception(Korvel::AddStack(EffectException(std::string(GetDecoderName())
                                                                    + ": there is no frame to write")),
                                   BOOST_CURRENT_LOCATION);
        m_output = WriteStillImage(*frame, m_settings);
        ++m_written;
        return;
    }
    if (m_settings.operation != SettingsEffectVideoIO::OPERATION_READ)
        boost::throw_exception(Korvel::AddStack(EffectException(std::string(GetDecoderName())
                                                                + ": unknown operation "
                                                                + std::to_string(m_settings.operation))),
                               BOOST_CURRENT_LOCATION);
    boost::intrusive_ptr<IDataVideo> decoded;
    ImageHeaderTags tags;
    if (m_input)
    {
        // A blob wins over the path for as long as it is set; the file is read again only after
        // SetInputData with null or a Reset.
        decoded = Decode(m_input->GetData(), m_input->GetSize(), std::string());
        if (decoded && m_metadata)
            tags = ReadImageHeaderTags(m_input->GetData(), m_input->GetSize());
    }
    else
    {
        const std::vector<std::uint8_t> bytes = ReadLocalImageFile(m_settings.path);
        decoded = Decode(bytes.data(), bytes.size(), ExtensionOf(m_settings.path));
        // Has to run inside this block, as the file's bytes are gone when it ends; the tags
        // outlive them and are passed on below.
        if (decoded && m_metadata)
            tags = ReadImageHeaderTags(bytes.data(), bytes.size());
    }
    if (decoded && m_metadata)
        FillImageMetadata(tags, *m_metadata);
    // Assigned in either case, so a frame the caller left in the holder is replaced by null when
    // nothing decodes.
    frame = decoded;
    if (!decoded)
    {
        ++m_undecodable;
        VLOG(10) << GetDecoderName() << ": no picture in "
                 << (m_input ? std::string("the given bytes") : "\"" + m_settings.path + "\"");
        return;
    }
    ++m_decoded;
    m_lastInfo = decoded->GetFrameInfo();
    m_lastFormat = decoded->GetPixelFormat();
}

void StillImageReader::UpdateFormatCodec(boost::intrusive_ptr<Conf::IFormatCodecVideo>& codec)
{
    // The size and format are those of the last successful decode; an undecodable picture in
    // between does not clear them.
    if (!codec || m_lastFormat == PIX_FMT_NONE)
        return;
    codec->InitByPixelAspect(m_lastInfo.width, m_lastInfo.height, m_lastInfo.aspectX, m_lastInfo.aspectY);
    codec->SetPixelFormat(m_lastFormat);
}

void StillImageReader::Reset()
{
    // The counters and the last picture's size and format are kept, so the statistic goes on
    // counting across a Reset.
    m_settings = SettingsEffectVideoIO(SettingsEffectVideoIO::OPERATION_READ, std::string());
    m_input.reset();
    m_metadata.reset();
    m_output.reset();
}

Core::Property StillImageReader::GetSettings() const
{
    Core::Property settings(SettingsEffectVideoIO::CLASS_ID);
    settings.SetChildT("operation", static_cast<std::int64_t>(m_settings.operation));
    settings.SetChildT("path", m_settings.path);
    return settings;
}

void StillImageReader::SetSettings(const Core::Property& settings)
{
    // Any number is cast to the operation unchecked here; Process is where an unknown one is
    // refused.
    SettingsEffectVideoIO value(static_cast<SettingsEffectVideoIO::Operation>(settings["operation"].GetInt64()),
                                settings["path"].GetString());
    SetSettings(value);
}

void StillImageReader::SetSettings(const Settings& settings)
{
    // Settings of another class make the cast throw std::bad_cast before the assignment, so the
    // present settings stay.
    m_settings = dynamic_cast<const SettingsEffectVideoIO&>(settings);
}

Core::Property StillImageReader::GetStatistic() const
{
    Core::Property statistic("statistics");
    UpdateStatistic(statistic);
    return statistic;
}

void StillImageReader::UpdateStatistic(Core::Property& statistic) const
{
    auto& node = statistic.SetChild(GetDecoderName());
    node.SetChildT("decoded", m_decoded);
    node.SetChildT("undecodable", m_undecodable);
    node.SetChildT("written", m_written);
}
}
