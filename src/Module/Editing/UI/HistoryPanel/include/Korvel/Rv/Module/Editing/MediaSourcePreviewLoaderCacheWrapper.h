#pragma once

#include "Korvel/Rv/Module/Editing/AvTimeMetaType.h"

#include <QObject>
#include <QPixmap>
#include <QString>

#include <memory>

class QSize;

namespace Korvel::Rv::Module::Editing
{
// Answers preview requests from a cache folder on disk when the file has not changed since it was
// cached ("previewCache.json" and one "{uuid}.png" per preview), and otherwise through a
// MediaSourcePreviewLoader whose results it caches. The index is read at construction and written
// at destruction; it keeps the files asked for during this run.
class MediaSourcePreviewLoaderCacheWrapper : public QObject
{
    Q_OBJECT
public:
    MediaSourcePreviewLoaderCacheWrapper(const QString& cacheFolder, QObject* parent = nullptr);
    ~MediaSourcePreviewLoaderCacheWrapper() override;

    // A cached preview is reported before this returns.
    void AddLoadPreviewTask(const QString& filePath, const QSize& size);
    void Interrupt();

signals:
    void MediaSourcePreviewLoaded(const QString& filePath, const QPixmap& pixmap, Korvel::avTime duration);
    void MediaSourcePreviewLoadFailed(const QString& filePath);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
