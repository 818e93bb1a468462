/*
 * Creates a checkable tool button that stays hidden until explicitly shown.
 */
#include <Korvel/VovudEro/PicKitUtil/ToolActivator.h>

namespace Korvel::VovudEro
{
ToolActivator::ToolActivator(QWidget* parent) : QToolButton(parent)
{
    setCheckable(true);
    setVisible(false);
}
}
