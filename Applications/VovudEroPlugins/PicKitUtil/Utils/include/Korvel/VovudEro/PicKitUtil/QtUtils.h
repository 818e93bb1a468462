#pragma once

#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <string>
#include <vector>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace Korvel::Util
{
class AlertBox;
}

namespace Korvel::VovudEro
{
// The key a key event stands for whatever the keyboard layout, so that single-key shortcuts work
// in any layout. Callers pass QKeyEvent::key() and QKeyEvent::nativeScanCode() (the key's
// position); 0 means no position is known. An unknown position logs an error and gives the key
// back unchanged.
int QtKeyCode(int key, unsigned nativeVirtualKey);

// True for a plain arrow key (no modifier, or only the keypad's).
bool IsArrowMoveEvent(const QKeyEvent* event);

// Adds the kit's own buttons for the given standard buttons (Save, Save As..., Yes, No, Cancel,
// Discard, Apply, Reset; others are skipped) and returns them in order. Once any is added a
// hidden button takes Escape and closing, so that none of the returned ones counts as clicked.
std::vector<QAbstractButton*> StyleAlertBox(Util::AlertBox& box, std::vector<QMessageBox::StandardButton> buttons);

// Asks for an image file to open, starting in the folder remembered under `name` + "Path", and
// remembers the chosen file's folder there. Empty when the user cancelled.
QString ChooseFileFromFilesystem(QPointer<QWidget> parent, const std::string& name);

// A copy of the pixmap with rounded corners (radii in pixels), transparent outside them.
QPixmap GetRoundedPixmap(const QPixmap& pixmap, double xRadius, double yRadius);
}
