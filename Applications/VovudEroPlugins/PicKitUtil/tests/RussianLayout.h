#pragma once

// A new Russian user's keyboard on the test's X server: US and Russian layouts, the Russian one
// active.

#include <QString>

namespace PicKitUtilTesting
{
class XInput;

// Empty when the Russian layout is active; otherwise why not (setxkbmap missing is a reason to
// skip, a failing group lock is a failure of the test).
struct LayoutOutcome
{
    bool toolMissing = false;
    QString failure;
};

LayoutOutcome UseRussianLayout(XInput& input);
}
