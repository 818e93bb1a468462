#pragma once

class QComboBox;

namespace Korvel::Rv::UI
{
// Empties the box and fills it with "Do Nothing", "Go to sleep" and "Turn off computer"
// (context "PowerActionComboBox") at indexes 0, 1 and 2.
void ClearAndFillPowerActionsComboBox(QComboBox* box);
}
