#include "FrameItem.h"

#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/RawFrame.h>

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/DataInputFile.h>
#include <Korvel/Core/DataOutputFile.h>

#include <glog/logging.h>

#include <chrono>
#include <exception>
#include <thread>

namespace Korvel::PhotoCore
{
FrameItem::FrameItem(const ioPath& folder, const FramePtr& frame) : frame(frame), folder(folder)
{
    if (frame)
    {
        format = frame->GetPixelFormat();
        frameInfo = frame->GetFrameInfo();
    }
}

namespace
{
constexpr int WRITE_ATTEMPTS = 3;
constexpr std::chrono::milliseconds RETRY_PAUSE{20};

// Writes the frame into a new file at the path; on failure no file is left and `error` tells why.
bool WriteFrameFile(const FrameItem::FramePtr& frame, const ioPath& path, std::string& error)
{
    bool created = false;
    try
    {
        auto output = Core::DataOutputFile::Create(path, Core::DataOutputFile::Mode::CreatePrivate);
        created = true;
        CoreUtil::SaveRawFrame(frame, output);
        output->Close();
        return true;
    }
    catch (...)
    {
        error = CurrentExceptionText();
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << path << ": " << error;
        if (created)
            path.remove();
        return false;
    }
}
}

bool FrameItem::Save(std::uint64_t ticket, bool onlyNamed, std::string& error)
{
    FramePtr toWrite;
    ioPath path;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (pendingWrite != ticket || !frame || written)
            return true;
        if (onlyNamed && !named)
        {
            pendingWrite = 0;
            fileName.clear();
            return true;
        }
        toWrite = frame;
        path = GetPath();
    }
    VLOG(30) << __PRETTY_FUNCTION__ << ": Trying to save " << path;
    for (int attempt = 1; !WriteFrameFile(toWrite, path, error); ++attempt)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (pendingWrite != ticket)
                return true; // taken back meanwhile: nothing to write any more
            if (attempt == WRITE_ATTEMPTS)
            {
                pendingWrite = 0;
                fileName.clear();
                return false;
            }
        }
        std::this_thread::sleep_for(RETRY_PAUSE);
    }
    std::lock_guard<std::mutex> lock(mutex);
    if (pendingWrite != ticket)
    {
        // Reset or Truncate took the item back while it was being written.
        path.remove();
        return true;
    }
    pendingWrite = 0;
    written = true;
    frame.reset();
    VLOG(30) << __PRETTY_FUNCTION__ << ": Saving " << path << " done";
    return true;
}

void FrameItem::LoadFrame()
{
    const ioPath path = GetPath();
    VLOG(30) << __PRETTY_FUNCTION__ << ": Trying to load " << path;
    try
    {
        FramePtr loaded;
        CoreUtil::LoadRawFrame(loaded, Core::DataInputFile::Create(path), format == PIX_FMT_NONE ? nullptr : &format,
                               &frameInfo);
        frame = loaded;
        format = loaded->GetPixelFormat();
    }
    catch (...)
    {
        const std::string text = CurrentExceptionText();
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << text;
        ThrowFrameStorageError("Cannot read the frame back: " + text);
    }
    VLOG(30) << __PRETTY_FUNCTION__ << ": Loading " << path << " done";
}

void FrameItem::DropFile()
{
    // A file that a document names stays: the document still needs it.
    if (written && !fileName.empty() && !named)
        GetPath().remove();
    pendingWrite = 0;
    written = false;
    named = false;
    fileName.clear();
}

void StoredFrameItem::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    serializer->Set(Conf::IFormatFile::TAG_FILENAME, fileName);
    serializer->Set(Conf::IFormatCodecVideo::TAG_WIDTH, static_cast<long long>(frameInfo.width));
    serializer->Set(Conf::IFormatCodecVideo::TAG_HEIGHT, static_cast<long long>(frameInfo.height));
    serializer->Set(Conf::IFormatCodecVideo::TAG_ASPECTX, static_cast<long long>(frameInfo.aspectX));
    serializer->Set(Conf::IFormatCodecVideo::TAG_ASPECTY, static_cast<long long>(frameInfo.aspectY));
}

void StoredFrameItem::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    fileName = serializer->Get(Conf::IFormatFile::TAG_FILENAME, std::string());
    frameInfo.width = static_cast<std::uint32_t>(serializer->Get(Conf::IFormatCodecVideo::TAG_WIDTH, 0LL));
    frameInfo.height = static_cast<std::uint32_t>(serializer->Get(Conf::IFormatCodecVideo::TAG_HEIGHT, 0LL));
    frameInfo.aspectX = static_cast<std::uint32_t>(serializer->Get(Conf::IFormatCodecVideo::TAG_ASPECTX, 0LL));
    frameInfo.aspectY = static_cast<std::uint32_t>(serializer->Get(Conf::IFormatCodecVideo::TAG_ASPECTY, 0LL));
}

void ThrowFrameStorageError(const std::string& description)
{
    boost::throw_exception(AddStack(PhotoCoreException(description)
                                    << TagPhotoCoreErrorCode(PhotoCoreError::FrameStorage)),
                           BOOST_CURRENT_LOCATION);
}

std::string CurrentExceptionText()
{
    try
    {
        throw;
    }
    catch (const Korvel::Exception& e)
    {
        const std::string description = GetDescription(e);
        return description.empty() ? "Unknown error" : description;
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    catch (...)
    {
        return "Unknown error";
    }
}
}
