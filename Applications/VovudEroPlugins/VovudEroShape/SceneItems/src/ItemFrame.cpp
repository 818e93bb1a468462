/*
 * Reads the store's current frame size and tells whether items can be laid out on it; a failed
 * read becomes an invalid size, which the area check rejects.
 */
#include <Korvel/VovudEro/VovudEroShape/ItemFrame.h>

#include <Korvel/PhotoCore/IUndoManager.h>

#include <glog/logging.h>

#include <atomic>
#include <exception>

namespace Korvel::VovudEro::VovudEroShape
{
QSizeF CurrentFrameSize(const PhotoCore::IPhotoCoreShape& store)
{
    try
    {
        const Conf::FrameInfo frame = store.GetVideoInfo(PhotoCore::NO_INDEX);
        return QSizeF(frame.width, frame.height);
    }
    catch (const std::exception&)
    {
        // A store without steps has no frame.
        return QSizeF();
    }
}

bool IsDrawableFrame(const QSizeF& frame)
{
    if (frame.width() > 0 && frame.height() > 0)
        return true;
    static std::atomic<bool> logged{false};
    // The exchange lets one caller per process log, even when several threads arrive together.
    if (!logged.exchange(true))
        LOG(WARNING) << "Shape items keep their layout: the drawable frame has no area";
    return false;
}
}
