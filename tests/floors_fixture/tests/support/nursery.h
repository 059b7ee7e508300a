// tests/support/nursery.h — includes only the floors below it.
#pragma once
#include "game/day/nursery.h"
