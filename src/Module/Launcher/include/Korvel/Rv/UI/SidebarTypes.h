#pragma once

namespace Korvel::Rv::UI
{
// The screen edge the sidebar is docked to.
enum ScreenEdge : int
{
    NoEdge = 0, // no layout chosen yet
    Left = 1,
    Top = 2,
    Right = 3,
    Bottom = 4,
};

// What the sidebar shows.
enum SidebarUiState : int
{
    Maximized = 0, // every button
    Compacted = 1, // only the tail tab
    Hidden = 2,    // the window is hidden
};
}
