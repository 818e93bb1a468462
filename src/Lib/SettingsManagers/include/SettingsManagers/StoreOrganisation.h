#pragma once

#include "Korvel/Rv/StoreOrganisation.h"
