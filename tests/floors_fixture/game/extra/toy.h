// game/extra/toy.h — a folder on no floor.
#pragma once
#include "game/core/baby.h"
