#pragma once

#include "Korvel/Rv/IProductSettingsManager.h"
