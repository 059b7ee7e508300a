// engine/physics/box_collider.h — kept for includes that name the box alone; the shapes live in
// collider.h.
#pragma once
#include "engine/physics/collider.h"
