/*
 * Registers itself with QDesktopServices for each scheme and gives the schemes back on
 * destruction; Qt calls Open by its name, so it must stay invokable.
 */
#include "UrlRecorder.h"

#include <QDesktopServices>

namespace SharingBehaviourTesting
{
UrlRecorder::UrlRecorder(const QStringList& schemes) : m_schemes(schemes)
{
    for (const QString& scheme : m_schemes)
        QDesktopServices::setUrlHandler(scheme, this, "Open");
}

UrlRecorder::~UrlRecorder()
{
    for (const QString& scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void UrlRecorder::Open(const QUrl& url)
{
    opened.push_back(url.toString());
}
}
