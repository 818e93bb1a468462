#pragma once

#include "Korvel/App/IUpdateManagerObserver.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

class QNetworkReply;
class QWidget;

namespace Korvel::ExternalStimulus
{
class IGateway;
}

namespace Korvel::App
{
class ICustomizationManager;
class ILinksManager;

// The update check in progress, as others see it.
class IUpdateManager
{
public:
    // Hides the windows of the check (its dialog or alert); the check itself goes on.
    virtual void HideWindows() = 0;
    virtual ~IUpdateManager() = default;
};

// One update check: reads the update feed (a GET of the link "CHECK_FOR_UPDATES_URL" with the
// product and version as query), compares the feed's version with the product's and tells the
// user. Only one check runs at a time: a scheduled request while one runs is dropped; the user's
// request turns a running scheduled check into one that answers the user, or raises the window
// that the check shows. The check lives until its window closes or, with nothing to show, until
// the feed was handled. Nothing is ever downloaded or installed: the Download button opens the
// feed's address (http or https only) or the product's download page in the browser. GUI
// thread only.
class UpdateManager : public QObject, public IUpdateManager
{
    Q_OBJECT

public:
    // Where a check takes the customization (version, updates switch) and the links from.
    struct Services
    {
        std::shared_ptr<ICustomizationManager> customization;
        std::shared_ptr<ILinksManager> links;
    };

    // Longest wait for the feed, and the largest feed accepted.
    static constexpr int FEED_TIMEOUT_MS = 15000;
    static constexpr qint64 FEED_SIZE_LIMIT = 64 * 1024;

    // Starts a check unless updates are switched off in the customization or a check runs.
    // automatic: a scheduled check, which shows only a newer version and logs failures; a check
    // the user asked for also says when the version is the latest and shows failures. The result
    // window is shown through the gateway (it waits while outside requests are held) with the
    // parent that `parent` gives at that moment. The check is destroyed with `context`.
    static void CheckForUpdates(std::shared_ptr<ExternalStimulus::IGateway> gateway, QObject* context,
                                bool automatic, std::function<QWidget*()> parent,
                                QList<IUpdateManagerObserver*> observers);

    // The check in progress, or null.
    static IUpdateManager* GetCurrentUpdateManager();

    // The services of the program's application object are used unless tests set others here;
    // an empty value goes back to the application object.
    static void SetServicesForTests(const Services& services);

    ~UpdateManager() override;

    void HideWindows() override;

private:
    struct Impl;
    UpdateManager(std::unique_ptr<Impl> impl, QObject* context);

    // A user's request while this check runs.
    void AnswerTheUser(std::function<QWidget*()> parent);
    void OnReplyFinished(QNetworkReply* reply);
    void Fail(const QString& reason);
    // Runs the window through the gateway, between BeforeShowEvent and AfterShowEvent, and
    // then ends the check.
    void ShowThenEnd(std::function<void(QWidget* parent)> show, bool ok);
    void End(bool ok);

    std::unique_ptr<Impl> m_impl;
};
}
