#pragma once

#include "Korvel/Rv/AudioDeviceInfoEx.h"
