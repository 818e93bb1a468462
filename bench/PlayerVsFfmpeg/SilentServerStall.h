#pragma once

#include <string>

// The editor's player over `path` (its streams set beforehand) while the sound server takes the
// connection and never answers: the player plays (its sound output opening), the volume is set and
// the player is closed, each from the event loop as the editor's window does it. Returns the longest time the
// event loop stood still in milliseconds; negative when no such server could be set up. Needs a
// QCoreApplication.
double SilentServerStall(const std::string& path);
