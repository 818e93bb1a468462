#pragma once

namespace Korvel::Util
{
// Puts the computer to sleep or turns it off through the system's power services
// (Korvel::App::GetPowerBackend()). Failures are logged, never thrown.
void HibernateSystem();
void TurnOffSystem();
}
