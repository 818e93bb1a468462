/*
 * Holds the defaulted constructors and destructors of both classes.
 */
#include <Blend/AllowCPP.h>

AllowCPP::AllowCPP() = default;
AllowCPP::~AllowCPP() = default;
CheckIfAllowedCPP::CheckIfAllowedCPP() = default;
CheckIfAllowedCPP::~CheckIfAllowedCPP() = default;
