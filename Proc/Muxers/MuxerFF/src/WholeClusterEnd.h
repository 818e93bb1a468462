#pragma once

#include <cstdint>
#include <string>

namespace Korvel::Proc::MuxerDetails
{
// A Matroska file whose writing stopped part-way (its device filled up) ends inside the cluster
// that was being written, and its segment still has the unknown size the header gave it: the
// trailer never got to write the real one. Such a segment plays to the end of the file, so
// cutting the file back to the end of its last complete top-level element (a whole cluster)
// leaves a file that plays to its end without complaint.
//
// Returns the number of bytes cut off. A file that does not start with a Matroska header, whose
// segment has a known size (it was finished) or that cannot be opened or truncated is left as it
// is (0).
std::int64_t CutBackToLastWholeElement(const std::string& path);
}
