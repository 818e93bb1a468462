#pragma once

namespace RefineSaveBench
{
// Times the save of an edge-refine stroke on 12 MP against its OpenCV floor and prints the row.
void Run(int rounds);
}
