#pragma once

#include <vector>

class QGraphicsItem;

namespace Korvel::VovudEro
{
class INonRotatable;

// Turns a group item and keeps its registered upright children upright.
class GroupRotatable
{
public:
    explicit GroupRotatable(QGraphicsItem* group);

    // Sets the group's rotation in degrees, then lets every upright child cancel it, in the order
    // they were added.
    void RotateGroup(double angle);
    void AddNonRotatible(INonRotatable* item);

private:
    QGraphicsItem* group;
    std::vector<INonRotatable*> nonRotatables;
};
}
