#pragma once

namespace Korvel::App
{
// Keeps the computer awake while a user of it needs that (a recording, a scheduled start).
// Calls are counted: each PreventSleep needs one AllowSleep.
class IPowerManager
{
public:
    virtual ~IPowerManager() = default;
    virtual void PreventSleep() = 0;
    virtual void AllowSleep() = 0;
};
}
