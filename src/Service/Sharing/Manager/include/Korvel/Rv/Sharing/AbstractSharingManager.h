#pragma once

#include <Korvel/Rv/Converting/ConvertationContext.h>
#include <Korvel/Rv/Sharing/SharingType.h>
#include <Korvel/ioPath.h>

#include <QMap>
#include <QObject>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace Korvel::Rv::Service::Sharing
{
// One sharing target. The sharing manager drives it in this order: ShareFile (the target
// prepares: its dialog, its sign-in), the target asks for the conversion it needs with
// ConvertingRequested, Upload with the converted file, the target ends with SharingFinished or
// SharingCanceled, and Reset before it serves the next share.
class AbstractSharingManager : public QObject
{
    Q_OBJECT
public:
    // Begin and end of each kept part of a video; empty for the whole file.
    using CutIntervals = std::vector<std::pair<std::int64_t, std::int64_t>>;

    ~AbstractSharingManager() override;

    virtual void ShareFile(const Korvel::ioPath& file, const CutIntervals& cuts) = 0;
    // Uploads the converted file; the context's target is the file to upload.
    virtual void Upload(const ConvertationContext& context) = 0;
    virtual void Cancel() = 0;
    // Drops everything kept of the last share.
    virtual void Reset() = 0;
    virtual Type GetType() const = 0;
    // The name shown to the user ("YouTube", "Korvel Cloud", ...).
    virtual QString GetSharingName() const = 0;

signals:
    // The conversion the target needs; its success result is not shown.
    void ConvertingRequested(const Korvel::Rv::ConvertationContext& context);
    // As above; `showSharingSuccessResult` shows the conversion's success result before the upload.
    void ConvertingRequested(const Korvel::Rv::ConvertationContext& context, bool showSharingSuccessResult);
    void SharingStarted(const QString& context, const QMap<QString, QString>& values);
    void SharingFinished(const Korvel::ioPath& sharedFilePath, bool success);
    void SharingCanceled();
};
}
