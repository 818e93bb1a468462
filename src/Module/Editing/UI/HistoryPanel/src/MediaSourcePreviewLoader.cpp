/*
 * Loads preview pictures and durations of media files in the background and reports them as Qt
 * signals. AddLoadPreviewTask pushes a path with its options onto the extractor queue, which calls
 * back into OnSourceInfoExtracted or OnSourceInfoExtractFail. Both callbacks hand a functor to the
 * forwarder, and the signal is emitted from there. The destructor empties the queue and waits,
 * because the callbacks use this object.
 */
#include "Korvel/Rv/Module/Editing/MediaSourcePreviewLoader.h"

#include "PreviewImage.h"

#include <Korvel/ClientAPI/IMediaInfoExtractor.h>
#include <Korvel/ClientAPI/MediaInfoExtractorQueue.h>
#include <Korvel/ClientAPI/MediaSourceInfo.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Util/FunctorExecutionForwarder.h>

#include <glog/logging.h>

#include <QSize>

#include <chrono>
#include <cstdint>

namespace Korvel::Rv::Module::Editing
{
using Korvel::ClientAPI::MediaSourceInfo;

struct MediaSourcePreviewLoader::Impl
{
    boost::intrusive_ptr<Korvel::ClientAPI::IMediaInfoExtractor> extractor =
        Korvel::ClientAPI::CreateMediaInfoExtractor(Korvel::ClientAPI::EXTRACTOR_LOCAL);
    // Built from extractor, so it must stay declared below it: members are initialised in
    // declaration order.
    boost::intrusive_ptr<Korvel::ClientAPI::MediaInfoExtractorQueue> queue =
        Korvel::ClientAPI::MediaInfoExtractorQueue::Create(extractor);
    Korvel::Util::FunctorExecutionForwarder forwarder;
};

MediaSourcePreviewLoader::MediaSourcePreviewLoader(QObject* parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    qRegisterMetaType<Korvel::avTime>("Korvel::avTime");
}

MediaSourcePreviewLoader::~MediaSourcePreviewLoader()
{
    // Waiting tasks go first, so that WaitAll has only the running work left to wait for.
    m_impl->queue->RemoveAll();
    m_impl->queue->WaitAll();
}

void MediaSourcePreviewLoader::AddLoadPreviewTask(const QString& filePath, const QSize& size)
{
    Korvel::Core::Property options;
    options.SetChildT(MediaSourceInfo::PREVIEW_NEEDED, true);
    options.SetChildT(MediaSourceInfo::PREVIEW_WIDTH, static_cast<std::int64_t>(size.width()));
    options.SetChildT(MediaSourceInfo::PREVIEW_HEIGHT, static_cast<std::int64_t>(size.height()));
    options.SetChildT(MediaSourceInfo::PREVIEW_TIMEPERCENT, static_cast<std::int64_t>(5));
    options.SetChildT(MediaSourceInfo::PREVIEW_TIMELIMIT, static_cast<std::int64_t>(60000000));
    m_impl->queue->PushBack(this, Korvel::ioPath(filePath.toStdString()), options);
}

void MediaSourcePreviewLoader::Interrupt()
{
    // There is no WaitAll here, so a result already under way may still be signalled afterwards.
    m_impl->queue->RemoveAll();
}

// Worker thread: only values are built here; the pixmap is made on the GUI thread.
void MediaSourcePreviewLoader::OnSourceInfoExtracted(int, boost::intrusive_ptr<const MediaSourceInfo> info)
{
    if (!info)
        return;
    QImage image = PreviewImageFromSourceFormat(info->GetSourceFormat());
    const QString filePath = QString::fromStdString(info->GetSourceName().utf8string());
    const Korvel::avTime duration{std::chrono::microseconds(info->GetFileDuration())};
    m_impl->forwarder.Forward([this, filePath, image = std::move(image), duration] {
        // A null image becomes a null pixmap, so listeners still get the duration of a file
        // without a picture.
        emit MediaSourcePreviewLoaded(filePath, image.isNull() ? QPixmap() : QPixmap::fromImage(image), duration);
    });
}

void MediaSourcePreviewLoader::OnSourceInfoExtractFail(int, const Korvel::ioPath& path,
                                                       const Korvel::Proc::ProcessingError& error)
{
    const std::string text = path.utf8string();
    LOG(ERROR) << "Load MediaSourceInfo for " << text << " with error " << error.GetDescription();
    // The path is captured by value because the functor may run after the reference arguments are
    // gone.
    m_impl->forwarder.Forward([this, filePath = QString::fromStdString(text)] {
        emit MediaSourcePreviewLoadFailed(filePath);
    });
}
}
