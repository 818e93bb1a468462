#pragma once

namespace Korvel::App
{
// While it lives, colour dialogs of the process use Qt's own dialog rather than a desktop
// portal, so that every dialog can be answered by the program's modal responder.
class ColorDialogHelper
{
public:
    ColorDialogHelper();
    ~ColorDialogHelper();
    ColorDialogHelper(const ColorDialogHelper&) = delete;
    ColorDialogHelper& operator=(const ColorDialogHelper&) = delete;

private:
    bool m_previous;
};
}
