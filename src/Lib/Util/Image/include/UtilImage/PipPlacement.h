#pragma once

#include "Korvel/Rv/CaptureSettings/PipPlacement.h"
