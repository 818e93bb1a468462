#pragma once

namespace Korvel::Util
{
// Puts the computer to sleep or turns it off through the system's power services
// (Korvel::App::GetPowerBackend()). A refusal is logged and, on the GUI thread, shown to the user
// in an error box; nothing is thrown.
void HibernateSystem();
void TurnOffSystem();
}
