/*
 * A QComboBox subtype whose constructor passes the parent straight on.
 */
#include "KorvelWidget/KComboBox.h"

KComboBox::KComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

KComboBox::~KComboBox() = default;
