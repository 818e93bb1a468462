#pragma once

#include "Korvel/Rv/IMailSettingsManager.h"
