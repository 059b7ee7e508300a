// game/day/nursery.h — includes only the floors below it.
#pragma once
#include "game/core/baby.h"
#include "game/ui/screen.h"
