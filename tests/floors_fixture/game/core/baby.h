// game/core/baby.h — reaches up to the floor above it.
#pragma once
#include "game/day/nursery.h"
