#pragma once

#include <Korvel/Rv/Converting/ConvertationContext.h>

#include <QMap>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <set>

namespace Korvel::Rv::Service::Sharing
{
// What the result of a share shows.
enum class ResultShowOption : std::int32_t
{
    // The shared file is not kept on disk: no folder buttons, no "saved" sentence.
    FileNotKept = 0,
    ShowLink = 1,
    // The target cannot share the file itself: the user is asked to do it.
    CannotShare = 2,
    CopyLinkAtOnce = 3,
    // The captured file failed to load.
    CapturedFileNotLoaded = 4,
};

// The outcome of one share, as the result behaviour and the result dialog show it.
struct SharingResultContext
{
    enum class ResultStatus : std::int32_t
    {
        Cancelled = 0,
        Failed = 1,
    };

    // The shared file; its target is the file that was converted and uploaded.
    ConvertationContext context;
    // The uploaded file's address; may be empty.
    QUrl link;
    std::set<ResultShowOption> showOptions;
    // Messages that replace the default text of a result.
    QMap<ResultStatus, QString> statusMessages;

    bool Has(ResultShowOption option) const { return showOptions.count(option) != 0; }
};
}
