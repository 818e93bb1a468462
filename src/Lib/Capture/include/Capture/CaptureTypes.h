#pragma once

#include "Korvel/Rv/CaptureTypes.h"
