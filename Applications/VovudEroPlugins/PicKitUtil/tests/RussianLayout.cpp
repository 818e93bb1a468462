#include "RussianLayout.h"

#include "XInput.h"

#include <QProcess>
#include <QStringList>
#include <QTest>

namespace PicKitUtilTesting
{
namespace
{
constexpr std::uint8_t KeyLeftShift = 50;
}

LayoutOutcome UseRussianLayout(XInput& input)
{
    // The keyboard XTEST types on has a keymap of its own, which the server hands to applications
    // while it types: it gets the layouts too.
    const int xtestKeyboard = input.XTestKeyboardDevice();
    if (xtestKeyboard < 0)
        return {false, "no XTEST keyboard device"};
    for (const QStringList& device : {QStringList(), QStringList{"-device", QString::number(xtestKeyboard)}})
    {
        QProcess layout;
        layout.start("setxkbmap", QStringList{"-layout", "us,ru"} + device);
        if (!layout.waitForFinished(10000) || layout.exitStatus() != QProcess::NormalExit || layout.exitCode() != 0)
            return {true, "setxkbmap (x11-xkb-utils) is not available"};
    }
    // A first key of the XTEST keyboard makes its keymap the core keyboard's; the group is locked
    // after that, since taking another keymap resets it.
    input.TapKeyCode(KeyLeftShift);
    if (!input.LockKeyboardGroup(1))
        return {false, "the Russian group did not lock"};
    // Let the application take the new keymap and group from the server's notifications.
    QTest::qWait(300);
    return {};
}
}
