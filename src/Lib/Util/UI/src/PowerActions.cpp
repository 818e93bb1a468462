/*
 * Refills a combo box with the power choices; the order of the insertions fixes their indexes.
 */
#include "UtilUI/PowerActions.h"

#include <QComboBox>
#include <QCoreApplication>

namespace Korvel::Rv::UI
{
void ClearAndFillPowerActionsComboBox(QComboBox* box)
{
    if (!box)
        return;
    // Clearing also drops the selection. Texts are translated during the call, so a language
    // change needs a new fill.
    box->clear();
    box->insertItem(box->count(), QCoreApplication::translate("PowerActionComboBox", "Do Nothing"));
    box->insertItem(box->count(), QCoreApplication::translate("PowerActionComboBox", "Go to sleep"));
    box->insertItem(box->count(), QCoreApplication::translate("PowerActionComboBox", "Turn off computer"));
}
}
