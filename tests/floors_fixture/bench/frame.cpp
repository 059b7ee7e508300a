// bench/frame.cpp — reaches sideways into tests/ by a path from its own folder.
#include "game/core/baby.h"
#include "../tests/support/nursery.h"
