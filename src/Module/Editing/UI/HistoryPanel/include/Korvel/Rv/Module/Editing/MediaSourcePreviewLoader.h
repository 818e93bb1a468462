#pragma once

#include <Korvel/ClientAPI/IMediaInfoExtractorEvent.h>
#include "Korvel/Rv/Module/Editing/AvTimeMetaType.h"

#include <QObject>
#include <QPixmap>
#include <QString>

#include <memory>

class QSize;

namespace Korvel::Rv::Module::Editing
{
// Extracts the preview picture and the duration of media files in the background, one file at a
// time, and reports each result on the thread that created it.
class MediaSourcePreviewLoader : public QObject, public Korvel::ClientAPI::IMediaInfoExtractorEvent
{
    Q_OBJECT
public:
    explicit MediaSourcePreviewLoader(QObject* parent = nullptr);
    // Drops the waiting requests and waits for the running one.
    ~MediaSourcePreviewLoader() override;

    void AddLoadPreviewTask(const QString& filePath, const QSize& size);
    // Drops the waiting requests without any signal.
    void Interrupt();

signals:
    void MediaSourcePreviewLoaded(const QString& filePath, const QPixmap& pixmap, Korvel::avTime duration);
    void MediaSourcePreviewLoadFailed(const QString& filePath);

public:
    void OnSourceInfoExtracted(int taskId, boost::intrusive_ptr<const Korvel::ClientAPI::MediaSourceInfo> info) override;
    void OnSourceInfoExtractFail(int taskId, const Korvel::ioPath& path, const Korvel::Proc::ProcessingError& error) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
