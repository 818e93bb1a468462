#pragma once

#include "Korvel/Rv/IFileManager.h"
