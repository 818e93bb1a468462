#pragma once

#include "Korvel/Rv/IApplicationSettingsManager.h"
