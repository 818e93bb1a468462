#pragma once

// Work on a picture cut into bands of rows done side by side, by the calling thread and the
// helper threads that the media core keeps for such work.

#include <functional>

namespace Korvel::Core::Details
{
// Runs `work(top, rows)` (answering true when it succeeded) over the rows [0, height) in at most
// `bands` bands; every band but the last has a multiple of `rowMultiple` rows. True when every
// band succeeded. `work` must not throw; it may run on several threads at once.
bool InRowBands(int height, int bands, int rowMultiple, const std::function<bool(int top, int rows)>& work);

// Threads the media core can use, the calling one included: the processor's threads.
int BandThreads();
}
