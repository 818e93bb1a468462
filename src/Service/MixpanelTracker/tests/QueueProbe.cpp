// A process with a usage-event manager: MixpanelQueueProbe <queue file> <track address> <events> [<name>]
// sends the given number of events ("<track address>/track/?data=<name><i>", name "event" unless
// given) and then runs until it is ended; once the service accepts one, whatever its queue holds
// from earlier runs follows.

#include "MixpanelTracker/MixpanelTrackerManager.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4 && arguments.size() != 5)
    {
        std::fprintf(stderr, "usage: MixpanelQueueProbe <queue file> <track address> <events> [<name>]\n");
        return 2;
    }
    Korvel::Rv::Service::MixpanelTracker::MixpanelTrackerManager manager([] { return true; }, arguments[1]);
    const int events = arguments[3].toInt();
    const QString name = arguments.value(4, QStringLiteral("event"));
    for (int i = 0; i < events; ++i)
        manager.SendEventToMixpanel(arguments[2] + QStringLiteral("/track/?data=%1%2").arg(name).arg(i));
    std::fprintf(stderr, "probe running\n");
    return application.exec();
}
