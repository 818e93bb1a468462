#pragma once

#include "Korvel/Rv/Provider.h"
