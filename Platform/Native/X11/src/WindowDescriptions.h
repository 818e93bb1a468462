#pragma once

// Descriptions of windows read from the X server (private to the X11 backends). Every request
// for all windows goes out before the first answer is awaited: a list of many windows costs a
// few round trips, not a dozen per window.

#include "XcbConnection.h"

#include "Native/WindowList.h"

#include <vector>

namespace Native::X11
{
// Asks for the atoms the descriptions use, in one round trip.
void InternWindowAtoms(Connection& connection);

// The descriptions of `windows`, in their order; null where a window is gone.
std::vector<boost::intrusive_ptr<__CFDictionary>> DescribeWindows(Connection& connection,
                                                                  const std::vector<xcb_window_t>& windows);

// The application window each top-level stands for: itself when it has WM_STATE, else its first
// child that has it, else itself.
std::vector<xcb_window_t> ClientsOf(Connection& connection, const std::vector<xcb_window_t>& topLevels);
}
