#pragma once

namespace Korvel::Logging
{
// The verbose level of the log (glog's FLAGS_v): VLOG(n) lines are written when n <= level.
void SetLogLevel(int level);
int GetLogLevel();

// The buffering level of the log (glog's FLAGS_logbuflevel): lines up to this severity are
// buffered, -1 writes every line at once.
void SetLogBufLevel(int level);
int GetLogBufLevel();

// Set the level back to the value of the environment variable GLOG_v (GLOG_logbuflevel);
// returns false, leaving the level unchanged, when the variable is absent or not an integer.
bool ResetLogLevelToEnvironment();
bool ResetLogBufLevelToEnvironment();
}
