#pragma once

// Marker classes: the portable plane and packed-pixel blends construct a CheckIfAllowedCPP on
// entry. Neither holds state.
class AllowCPP
{
public:
    AllowCPP();
    ~AllowCPP();
};

class CheckIfAllowedCPP
{
public:
    CheckIfAllowedCPP();
    ~CheckIfAllowedCPP();
};
