// Saving the edited image and selection masks: the codec description of a save, the encoding on
// the save thread manager, and writing the file.

#include "PhotoCoreImpl.h"

#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ReflectionSerializer.h>

#include <Korvel/Conf/DataHelpers.h>
#include <Korvel/Conf/EncoderDescription.h>
#include <Korvel/Conf/IPreset.h>
#include <Korvel/Core/DataOutputFile.h>
#include <Korvel/Core/Exceptions.h>
#include <Korvel/Exception.h>

#include <boost/exception/get_error_info.hpp>
#include <boost/throw_exception.hpp>
#include <glog/logging.h>

#include <cmath>
#include <filesystem>
#include <locale>
#include <sstream>
#include <system_error>

namespace Korvel::PhotoCore
{
namespace
{
using Video = Conf::IFormatCodecVideo;

[[noreturn]] void ThrowCannotSave()
{
    boost::throw_exception(AddStack(PhotoCoreException("Cannot save image")
                                    << TagPhotoCoreErrorCode(PhotoCoreError::Save)),
                           BOOST_CURRENT_LOCATION);
}

std::string DescriptionOf(const Korvel::Exception& e)
{
    const std::string* description = boost::get_error_info<TagDescription>(e);
    return description ? *description : std::string();
}

// The resolution as the encoders take it: the nearest whole number (halves away from zero), as
// plain text.
std::string DpiText(double resolution)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::llround(resolution);
    return text.str();
}
}

// The codec description of a save.

boost::intrusive_ptr<Conf::IFormatCodecVideo> PhotoCoreImpl::GetEncodingSettings(const SettingsSave& settings) const
{
    auto codec = GetEncodingSettingsCreateFormatCodec(settings);
    GetEncodingSettingsSetCommon(*codec, settings);
    GetEncodingSettingsSetEncode(*codec, settings);
    for (const auto& format : settings.formatSettings)
        if (format)
            format->UpdateFormatCodec(codec);
    return codec;
}

boost::intrusive_ptr<Conf::IFormatCodecVideo>
PhotoCoreImpl::GetEncodingSettingsCreateFormatCodec(const SettingsSave& settings) const
{
    const auto helper = Conf::CreateDataHelper(Conf::IPreset::KEY_FILTER_VIDEO_CODEC, settings.codecId);
    auto codec = Video::Create();
    codec->SetCommonParameters(helper->GetProperty());
    codec->SetCodecId(settings.codecId);
    return codec;
}

void PhotoCoreImpl::GetEncodingSettingsSetCommon(Conf::IFormatCodecVideo& codec, const SettingsSave&) const
{
    Core::Property common = codec.GetCommonParameters();
    common.SetChildT(Video::TAG_MAX_I_FRAME_INTERVAL, std::int64_t{25});
    common.SetChildT(Video::TAG_MAX_B_FRAME_SEQUENCE, std::int64_t{0});
    common.SetChildT(Conf::IFormatCodec::TAG_GLOBAL_HEADER, false);
    codec.SetCommonParameters(common);
}

void PhotoCoreImpl::GetEncodingSettingsSetEncode(Conf::IFormatCodecVideo& codec, const SettingsSave&) const
{
    Core::Property encode = codec.GetEncodeParameters();
    encode.SetChildT(Video::TAG_MIN_LIMIT_WIDTH, std::int64_t{1});
    encode.SetChildT(Video::TAG_MIN_LIMIT_HEIGHT, std::int64_t{1});
    const double resolution = m_undo->GetSettings(NO_INDEX).passThrough.resolution;
    if (resolution > 0)
        encode.SetChildT(Video::TAG_DPI, DpiText(resolution));
    codec.SetEncodeParameters(encode);
}

// Encoding a frame.

ICoreEventHandler::SavedEventRecord PhotoCoreImpl::Save(const boost::intrusive_ptr<const Proc::IDataVideo>& frame,
                                                        const SettingsSave& settings) const
{
    const PassThroughSettings passThrough = m_undo->GetSettings(NO_INDEX).passThrough;
    const auto codec = GetEncodingSettings(settings);
    // The save encodes one frame of 40 ms, so that its own rate is 25 frames a second.
    codec->SetFrameRate(25, 1);
    return m_saveThreadManager->Save(frame, settings, passThrough, Conf::MakeStillEncoderDescription(*codec));
}

// Saving the image.

std::int32_t PhotoCoreImpl::Save(const SettingsSave& settings)
{
    const auto report = [this](const boost::exception_ptr& exception) {
        m_reporter.Report(ThrowEventLabels::SAVE, exception, GetProgramErrorParams());
    };
    try
    {
        return SaveImpl(settings) ? SAVE_DONE : SAVE_FAILED;
    }
    catch (const IOExceptionVovudEro&)
    {
        report(boost::current_exception());
        return SAVE_IO_ERROR;
    }
    catch (const Core::IOException& e)
    {
        IOExceptionVovudEro failure(DescriptionOf(e));
        failure << TagPhotoCoreErrorCode(PhotoCoreError::Save);
        report(boost::copy_exception(AddStack(failure)));
        return SAVE_IO_ERROR;
    }
    catch (...)
    {
        report(boost::current_exception());
        return SAVE_FAILED;
    }
}

bool PhotoCoreImpl::SaveImpl(const SettingsSave& settings)
{
    m_saveSettings = settings;
    SettingsSave save = m_saveSettings;
    // The file is written from the content returned here, so the picture is always encoded on
    // this thread, whatever flag the settings carry (it is not kept in sessions).
    save.synchronous = true;
    LOG(INFO) << CoreUtil::SerializerHelper::SerializeToString(m_saveSettings);

    const FramePtr scene = GetVideoFullImpl(Proc::CropInfo{});
    if (!scene)
        return false;
    const auto saved = Save(scene, save);
    if (!saved.data)
        ThrowCannotSave();

    const ioPath path(save.fileName);
    WriteImageFile(path, *saved.data);
    ++m_statisticCount[0];
    m_undo->SetSaved(true);
    return true;
}

void PhotoCoreImpl::WriteImageFile(const ioPath& path, const IBlob& content)
{
    // The file is written beside the target and renamed over it only once complete, so that an
    // existing file (the opened picture, or any other the user chose to save over) is replaced
    // whole or not at all. A failure to make the file leaves as Core::IOException (code 10 once
    // reported).
    auto file = Core::DataOutputFile::Create(path, Core::DataOutputFile::Mode::Replace);
    std::size_t written = 0;
    std::string failure;
    try
    {
        written = file->Write(content.GetData(), content.GetSize());
        if (written == content.GetSize())
            file->Close();
    }
    catch (const Core::IOException& e)
    {
        failure = DescriptionOf(e);
        written = 0;
    }
    if (written == content.GetSize() && failure.empty())
        return;
    // Releasing an unfinished output leaves the target as it was, and no new file.
    file.reset();
    IOExceptionVovudEro shortWrite("The image file was not written in full" + (failure.empty() ? "" : ": " + failure));
    shortWrite << TagPhotoCoreErrorCode(PhotoCoreError::SaveShortWrite) << TagFilename(path.utf8string());
    boost::throw_exception(AddStack(shortWrite), BOOST_CURRENT_LOCATION);
}

bool PhotoCoreImpl::IsSaved() const
{
    return m_undo->IsSaved();
}

// Saving a mask.

void PhotoCoreImpl::SaveMask(const ioPath& path, boost::intrusive_ptr<Proc::IDataVideo> mask)
{
    m_reporter.RunSaveMask([&] {
        if (!mask)
            mask = m_undo->GetMask(NO_INDEX);
        if (!mask)
            boost::throw_exception(AddStack(PhotoCoreException("There is no mask to save")
                                            << TagPhotoCoreErrorCode(PhotoCoreError::MaskMissing)
                                            << TagLevelID(MessageLevelID::Default)),
                                   BOOST_CURRENT_LOCATION);
        SettingsSave settings;
        settings.saveThumbnail = true;
        settings.synchronous = true;
        settings.codecId = Video::CODEC_ID_PGM;
        settings.fileExtension = "pgm";
        // No image metadata: the file is the encoded mask alone.
        const auto saved = Save(mask, settings);
        if (!saved.data)
            ThrowCannotSave();
        WriteImageFile(path, *saved.data);
    });
}
}
