#pragma once

namespace Korvel::VovudEro
{
// How a row of the kit's controls runs.
enum Orientation
{
    Horizontal = 0,
    Vertical = 1,
};
}
