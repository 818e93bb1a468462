#pragma once

#include <QtTest/QTest>

#include <functional>

namespace Korvel::Time::Testing
{
// Runs the event loop until the condition holds or the bound (milliseconds) has passed.
inline bool WaitFor(const std::function<bool()>& condition, int boundMs = 2000)
{
    return QTest::qWaitFor(condition, boundMs);
}
}
