/*
 * Constructors that only hand the parent on to Qt's spin boxes.
 */
#include <Korvel/VovudEro/PicKitUtil/SpinBoxes.h>

namespace Korvel::VovudEro
{
IntSpinBox::IntSpinBox(QWidget* parent) : QSpinBox(parent)
{
}

DoubleSpinBox::DoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
}
}
