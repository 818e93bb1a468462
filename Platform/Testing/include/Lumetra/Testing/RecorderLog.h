#pragma once

#include <QString>

namespace Lumetra::Testing
{
// The frame slots a recording's rate limiter reports missed by late grabs when it stops
// ("<N> frame slots missed by late grabs so far"): the last count said in `log`, 0 when none
// was. A slot the grab comes too late for has no picture of its own in the file: the one
// before it stands longer.
int MissedFrameSlots(const QString& log);

// The frames the screen's queue dropped because the encoder had fallen behind ("<N> items dropped
// since the queue was made", said when the recording stops; the sound's queue has no bound and
// never drops): the last count said in `log`, 0 when none was. A dropped frame has no picture in
// the file either.
int DroppedScreenFrames(const QString& log);
}
