// bench/frame.h — reaches sideways into tests/ by a path from its own folder.
#pragma once
#include "game/core/baby.h"
#include "../tests/support/nursery.h"
