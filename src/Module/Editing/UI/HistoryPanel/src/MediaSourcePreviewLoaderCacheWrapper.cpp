/*
 * Puts a disk cache in front of MediaSourcePreviewLoader. A request is answered from the cached
 * entries when one is current, otherwise it goes to the loader, whose result is cached and then
 * passed on through the same signal. The entries are read from the folder at construction and
 * written back only at destruction, so in between the list in memory is the one that counts.
 */
#include "Korvel/Rv/Module/Editing/MediaSourcePreviewLoaderCacheWrapper.h"

#include "Korvel/Rv/Module/Editing/MediaSourcePreviewLoader.h"
#include "PreviewCacheFolder.h"

#include <glog/logging.h>

#include <QFileInfo>
#include <QSize>
#include <QStringList>

#include <chrono>

namespace Korvel::Rv::Module::Editing
{
namespace
{
// Used as a change mark and compared as text for equality, so a file whose date moves backwards
// counts as changed too.
QString LastModifiedText(const QString& filePath)
{
    return QString::number(QFileInfo(filePath).lastModified().toMSecsSinceEpoch());
}
}

struct MediaSourcePreviewLoaderCacheWrapper::Impl
{
    // entries is filled from folder.Load(), so folder has to stay declared before entries.
    Impl(MediaSourcePreviewLoaderCacheWrapper* owner, const QString& cacheFolder)
        : owner(owner)
        , loader(new MediaSourcePreviewLoader(owner))
        , folder(cacheFolder)
        , entries(folder.Load())
    {
    }

    // The first entry of the file that is still current; stale ones are dropped with their PNGs.
    // An entry whose PNG cannot be read counts as stale.
    bool TakeCached(const QString& filePath, ProjectInfo& found, QPixmap& pixmap)
    {
        for (auto entry = entries.begin(); entry != entries.end();)
        {
            if (entry->filePath != filePath)
            {
                ++entry;
                continue;
            }
            if (entry->lastModified == LastModifiedText(filePath) && QFileInfo::exists(entry->previewImagePath)
                && pixmap.load(entry->previewImagePath))
            {
                // The entry is copied and stays in the list, so a later request for the same file
                // can be answered again.
                found = *entry;
                return true;
            }
            folder.RemovePreview(entry->previewImagePath);
            // erase returns the entry after the removed one, which is why the loop header has no
            // increment.
            entry = entries.erase(entry);
        }
        return false;
    }

    void Cache(const QString& filePath, const QPixmap& pixmap, Korvel::avTime duration)
    {
        const QString previewPath = folder.NewPreviewPath();
        entries.append({filePath, LastModifiedText(filePath), QString::number(duration.time_since_epoch().count()),
                        previewPath});
        // The folder may not exist yet, and QPixmap::save does not create directories. If saving
        // fails the entry is left without a PNG, and the next TakeCached drops it as stale.
        folder.MakeFolder();
        if (!pixmap.save(previewPath))
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": Can't save preview image file";
    }

    // Keeps an entry only if its file and its PNG exist and the file was requested during the life
    // of this object. With three entries loaded and two of them requested, the third loses its
    // index entry and its PNG.
    void Save()
    {
        QList<ProjectInfo> kept;
        for (const ProjectInfo& entry : entries)
        {
            const bool current = QFileInfo::exists(entry.filePath) && QFileInfo::exists(entry.previewImagePath);
            if (current && requestedPaths.contains(entry.filePath))
                kept.append(entry);
            else
                folder.RemovePreview(entry.previewImagePath);
        }
        folder.Save(kept);
    }

    MediaSourcePreviewLoaderCacheWrapper* owner;
    MediaSourcePreviewLoader* loader;
    PreviewCacheFolder folder;
    QStringList requestedPaths;
    QList<ProjectInfo> entries;
};

MediaSourcePreviewLoaderCacheWrapper::MediaSourcePreviewLoaderCacheWrapper(const QString& cacheFolder, QObject* parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>(this, cacheFolder))
{
    connect(m_impl->loader, &MediaSourcePreviewLoader::MediaSourcePreviewLoaded, this,
            [this](const QString& filePath, const QPixmap& pixmap, Korvel::avTime duration) {
                // Cached before the signal goes out, so a listener that asks for the same file
                // again from its slot already finds the entry.
                m_impl->Cache(filePath, pixmap, duration);
                emit MediaSourcePreviewLoaded(filePath, pixmap, duration);
            });
    // Failures are passed on without being cached, so a later request tries the loader again.
    connect(m_impl->loader, &MediaSourcePreviewLoader::MediaSourcePreviewLoadFailed, this,
            &MediaSourcePreviewLoaderCacheWrapper::MediaSourcePreviewLoadFailed);
}

// The loader is deleted by hand because, as a child object, it would otherwise outlive m_impl,
// which its connected lambda uses.
MediaSourcePreviewLoaderCacheWrapper::~MediaSourcePreviewLoaderCacheWrapper()
{
    m_impl->Save();
    // The loader waits for its running extraction before the entries go.
    delete m_impl->loader;
}

void MediaSourcePreviewLoaderCacheWrapper::AddLoadPreviewTask(const QString& filePath, const QSize& size)
{
    // Recorded for hits as well as misses, since Save drops the entries of paths that are not in
    // this list.
    m_impl->requestedPaths.append(filePath);
    ProjectInfo cached;
    QPixmap pixmap;
    if (m_impl->TakeCached(filePath, cached, pixmap))
    {
        // Emitted before this call returns, so listeners must be connected beforehand. A duration
        // text that is not a number reads as 0.
        emit MediaSourcePreviewLoaded(cached.filePath, pixmap,
                                      Korvel::avTime(std::chrono::microseconds(cached.duration.toLongLong())));
        return;
    }
    m_impl->loader->AddLoadPreviewTask(filePath, size);
}

void MediaSourcePreviewLoaderCacheWrapper::Interrupt()
{
    m_impl->loader->Interrupt();
}
}
