#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <QString>

#include <functional>

namespace Korvel::Rv::Service::MixpanelTracker
{
// Delivers track requests (GET; the service accepts one by answering exactly "1"). Every event
// is stored in the queue before it is sent and deleted when the service has accepted it, so an
// event survives failures and the end of the process. Stored events go out again at the start
// and whenever the service accepts an event after a failure; an event is never sent while an
// earlier request for it is still open. All of it happens only while `isAllowed` says so, and
// ClearQueue drops what is stored. Network work and answers belong to the thread that made the
// manager; the queue file is read and written on a thread of its own, so that its disk work
// never holds up that thread (usually the GUI thread). SendEventToMixpanel and ClearQueue may be
// called from any thread.
class MixpanelTrackerManager
{
public:
    static constexpr int WAIT_MS = 4000;

    // "Mixpanel/MixpanelDatabase.db" in the user's cache folder.
    static QString DefaultDatabasePath();

    explicit MixpanelTrackerManager(std::function<bool()> isAllowed, const QString& databasePath = DefaultDatabasePath());
    // With requests open, waits up to WAIT_MS for the first answer (user input held back); what
    // is still open then stays in the queue for the next start. Queue work already asked for is
    // done before it returns.
    ~MixpanelTrackerManager();
    MixpanelTrackerManager(const MixpanelTrackerManager&) = delete;
    MixpanelTrackerManager& operator=(const MixpanelTrackerManager&) = delete;

    void SendEventToMixpanel(const QString& url);
    void ClearQueue();

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
