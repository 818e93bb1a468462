#pragma once

#include "Korvel/Rv/AbstractSettingsManagerWrapper.h"
