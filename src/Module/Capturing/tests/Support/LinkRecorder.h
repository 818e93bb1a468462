#pragma once

#include "Korvel/App/LinksManager.h"
#include "Korvel/App/SimpleLinksOpener.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace Korvel::Testing
{
// The program's links manager, whose "rvm" links end here instead of in the common module.
class LinkRecorder : public QObject
{
    Q_OBJECT
public:
    LinkRecorder();
    ~LinkRecorder() override;

    // The links as the desktop's handler receives them (URL host names in lower case).
    static QStringList AsOpened(const QStringList& links);

    std::shared_ptr<App::ILinksManager> links;
    QStringList opened;

public slots:
    void Open(const QUrl& url);
};
}
