/*
 * Turns a group to an absolute angle and then calls CancelRotation on the items registered with
 * it, which are held as plain pointers.
 */
#include <Korvel/VovudEro/PicKitUtil/GroupRotatable.h>
#include <Korvel/VovudEro/PicKitUtil/INonRotatable.h>

#include <QGraphicsItem>

namespace Korvel::VovudEro
{
GroupRotatable::GroupRotatable(QGraphicsItem* group) : group(group) {}

void GroupRotatable::RotateGroup(double angle)
{
    group->setRotation(angle);
    for (INonRotatable* item : nonRotatables)
        item->CancelRotation();
}

void GroupRotatable::AddNonRotatible(INonRotatable* item)
{
    nonRotatables.push_back(item);
}
}
