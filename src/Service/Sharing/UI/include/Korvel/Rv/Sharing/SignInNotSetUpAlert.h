#pragma once

class QWidget;

namespace Korvel::Rv::UI
{
// Tells the user that this copy of the program is not set up to sign in to the online service
// (no client id or no address of the service is configured) and where that is set. Runs the
// alert's own loop: the caller checks afterwards that its objects are still there.
void ShowSignInNotSetUp(QWidget* parent);
}
