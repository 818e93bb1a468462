#pragma once

#include "Korvel/Social/RequestResult.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>

namespace Korvel::Social::Ability
{
// What an upload to a service that gives a link to the uploaded item ends with.
struct DefaultSharingResult
{
    QUrl link;
};

// Uploading a file to a service. The upload reads the file piece by piece and survives dropped
// connections and passing server faults. Its finish callback is called exactly once per ticket, on
// the GUI thread, after the call returned: Done, Error, or Cancelled after CancelRequest(ticket).
// Progress (0..100, never falling) comes only before the finish callback.
template <class Result>
class VideoSharing
{
public:
    using RequestId = std::int64_t;
    using UploadFinishCallback = std::function<void(RequestId, RequestResult, const Result&)>;
    using UploadProgressCallback = std::function<void(RequestId, int percent)>;

    // One value the user can pick for an upload field.
    struct Choice
    {
        QString identifier;
        QString displayName;
    };
    // The values offered for an upload field and the one picked unless the user picks another.
    struct Field
    {
        QList<Choice> choices;
        QString defaultIdentifier;
    };

    virtual ~VideoSharing() = default;

    virtual RequestId UploadVideo(const QString& path, const QMap<QString, QString>& fields,
                                  UploadFinishCallback finished, UploadProgressCallback progress) = 0;
};
}
