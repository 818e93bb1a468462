#include <Lumetra/Testing/RecorderLog.h>

#include <QRegularExpression>

namespace Lumetra::Testing
{
namespace
{
// The number in the last of `log`'s sayings that `said` matches, 0 when there is none.
int LastCount(const QString& log, const QRegularExpression& said)
{
    int count = 0;
    for (auto match = said.globalMatch(log); match.hasNext();)
        count = match.next().captured(1).toInt();
    return count;
}
}

int MissedFrameSlots(const QString& log)
{
    static const QRegularExpression said("(\\d+) frame slots missed by late grabs");
    return LastCount(log, said);
}

int DroppedScreenFrames(const QString& log)
{
    static const QRegularExpression said("(\\d+) items dropped since the queue was made");
    return LastCount(log, said);
}
}
