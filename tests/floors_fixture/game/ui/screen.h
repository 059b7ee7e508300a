// game/ui/screen.h — reaches sideways to a folder on its own floor.
#pragma once
#include "game/core/baby.h"
#include "game/pools/pool.h"
