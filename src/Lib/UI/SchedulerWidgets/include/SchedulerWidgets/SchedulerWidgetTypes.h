#pragma once

#include <QTime>

namespace Korvel::Rv::Scheduler::UI
{
// The shortest capture the timer page and the task editor accept.
inline const QTime MINIMUM_CAPTURE_DURATION(0, 0, 5);

// The verdict on the task in the editor; only None lets it be created.
enum ValidateError
{
    None = 0,
    EmptyTaskName = 1,
    TitleAlreadyExists = 2,
    CaptureTimeIntersected = 3,
};
}
