#pragma once

namespace Korvel::VovudEro
{
// A child of a group that stays upright when the group turns.
class INonRotatable
{
public:
    // Undoes the group's rotation for this child; called after every rotation change.
    virtual void CancelRotation() = 0;
    virtual ~INonRotatable() = default;
};
}
