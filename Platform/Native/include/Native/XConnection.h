#pragma once

namespace Native
{
// True when this thread's X connection is (or can be) open. Each thread has its own
// connection, opened lazily from DISPLAY and reopened after a connection error; X errors
// about vanished windows never end the process.
bool IsDisplayAvailable();

// For code that uses Xlib: error handlers that record instead of exiting. Call after the
// application object exists; chains to the handler installed before.
void InstallNonFatalXlibHandlers();
// The Xlib error code recorded on this thread since the last call (0 when none).
int TakeLastXlibError();
}
