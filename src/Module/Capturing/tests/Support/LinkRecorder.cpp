/*
 * Holds the process-wide handler for "rvm" URLs while an instance lives; instances must not
 * overlap, because the destructor clears the scheme's handler whichever object set it.
 */
#include "LinkRecorder.h"

#include <QDesktopServices>

namespace Korvel::Testing
{
LinkRecorder::LinkRecorder()
    : links(std::make_shared<App::LinksManager>(nullptr, std::make_shared<App::SimpleLinksOpener>(nullptr)))
{
    QDesktopServices::setUrlHandler(QStringLiteral("rvm"), this, "Open");
}

LinkRecorder::~LinkRecorder()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("rvm"));
}

QStringList LinkRecorder::AsOpened(const QStringList& links)
{
    // Goes through the same QUrl conversion as Open, so expected and received links compare equal.
    QStringList urls;
    for (const QString& link : links)
        urls << QUrl(link).toString();
    return urls;
}

void LinkRecorder::Open(const QUrl& url)
{
    opened << url.toString();
}
}
