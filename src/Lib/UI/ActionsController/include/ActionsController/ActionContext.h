#pragma once

// The description of one action lives beside the menus that list the shared actions.
#include <RvUiMenu/ActionContext.h>
