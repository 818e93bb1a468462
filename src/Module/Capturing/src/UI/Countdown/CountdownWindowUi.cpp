/*
 * Builds the countdown window's widget tree from the outside in and stores pointers to the parts
 * that are used later. Each frame gets its own layout before its children are added to it. The
 * widgets belong to their Qt parents, so the pointers are valid only as long as the window lives
 * and must not be deleted through this struct.
 */
#include "UI/Countdown/CountdownWindowUi.h"

#include "UI/Countdown/CircularProgressBar.h"
#include "UI/NamedWidgets.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>

namespace Korvel::Rv::Module::Capturing::UI
{
namespace
{
// Takes no room of its own but grows with the space left over. Placed in pairs, spacers keep what
// is between them centred. The layout that receives one owns it.
QSpacerItem* VerticalSpacer()
{
    return new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

QSpacerItem* HorizontalSpacer()
{
    return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// One hint: the hotkey above its description.
QFrame* HotkeyFrame(QFrame* parent, const char* name, QLabel*& hotkey, const char* hotkeyName, QLabel*& description,
                    const char* descriptionName)
{
    // The two labels come back through the reference parameters, which lets the constructor fill
    // its fields while it builds the frame.
    QFrame* frame = Named<QFrame>(parent, name);
    auto* layout = BareBox<QVBoxLayout>(frame);
    hotkey = Named<QLabel>(frame, hotkeyName);
    description = Named<QLabel>(frame, descriptionName);
    layout->addWidget(hotkey, 0, Qt::AlignHCenter | Qt::AlignBottom);
    layout->addWidget(description, 0, Qt::AlignHCenter | Qt::AlignTop);
    return frame;
}
}

CountdownWindowUi::CountdownWindowUi(QWidget* window)
{
    window->setObjectName(QStringLiteral("CountdownWindow"));
    auto* windowLayout = BareBox<QVBoxLayout>(window);
    // The fields have no initial values, so every pointer in the struct must be assigned in this
    // constructor.
    centralFrame = Named<QFrame>(window, "centralFrame");
    windowLayout->addWidget(centralFrame);

    auto* centralLayout = BareBox<QGridLayout>(centralFrame);
    countdownFrame = Named<QFrame>(centralFrame, "countdownFrame");
    // Spacers on the four sides of the middle cell of a 3x3 grid hold countdownFrame in the centre
    // whatever the screen's size.
    centralLayout->addItem(VerticalSpacer(), 0, 1);
    centralLayout->addItem(VerticalSpacer(), 2, 1);
    centralLayout->addItem(HorizontalSpacer(), 1, 0);
    centralLayout->addItem(HorizontalSpacer(), 1, 2);
    centralLayout->addWidget(countdownFrame, 1, 1, Qt::AlignCenter);

    auto* countdownLayout = BareBox<QVBoxLayout>(countdownFrame);
    centralLabelFrame = Named<QFrame>(countdownFrame, "centralLabelFrame");
    hotkeysFrame = Named<QFrame>(countdownFrame, "hotkeysFrame");
    // The ring sits between two spacers and the hints follow the second, so spare height in the
    // frame goes around the ring and the hints stay at the bottom.
    countdownLayout->addItem(VerticalSpacer());
    countdownLayout->addWidget(centralLabelFrame, 0, Qt::AlignCenter);
    countdownLayout->addItem(VerticalSpacer());
    countdownLayout->addWidget(hotkeysFrame, 0, Qt::AlignCenter);

    auto* labelLayout = BareBox<QGridLayout>(centralLabelFrame);
    // Created before the button and the number because later siblings lie on top in Qt. The ring
    // covers all nine cells and would otherwise hide them and take the button's clicks.
    circularProgressBar = Named<CircularProgressBar>(centralLabelFrame, "circularProgressBar");
    pauseResumeButton = Named<QToolButton>(centralLabelFrame, "pauseResumeButton");
    timeoutLabel = Named<QLabel>(centralLabelFrame, "timeoutLabel");
    labelLayout->addWidget(circularProgressBar, 0, 0, 3, 3, Qt::AlignCenter);
    labelLayout->addWidget(pauseResumeButton, 0, 1, Qt::AlignHCenter | Qt::AlignTop);
    labelLayout->addWidget(timeoutLabel, 1, 1, Qt::AlignCenter);

    auto* hotkeysLayout = BareBox<QHBoxLayout>(hotkeysFrame);
    hotkeysLayout->addWidget(HotkeyFrame(hotkeysFrame, "pauseHotkeyFrame", pauseHotkeyLabel, "pauseHotkeyLabel",
                                         pauseHotkeyDescription, "pauseHotkeyDescription"),
                             0, Qt::AlignCenter);
    // The separators have no field; they can be reached by object name only.
    hotkeysLayout->addWidget(Named<QFrame>(hotkeysFrame, "pauseStopSeparator"), 0, Qt::AlignCenter);
    hotkeysLayout->addWidget(HotkeyFrame(hotkeysFrame, "stopHotkeyFrame", stopHotkeyLabel, "stopHotkeyLabel",
                                         stopHotkeyDescription, "stopHotkeyDescription"),
                             0, Qt::AlignCenter);
    hotkeysLayout->addWidget(Named<QFrame>(hotkeysFrame, "stopScreenshotSeparator"), 0, Qt::AlignCenter);
    hotkeysLayout->addWidget(HotkeyFrame(hotkeysFrame, "screenshotHotkeyFrame", screenshotHotkeyLabel,
                                         "screenshotHotkeyLabel", screenshotHotkeyDescription,
                                         "screenshotHotkeyDescription"),
                             0, Qt::AlignCenter);
}
}
