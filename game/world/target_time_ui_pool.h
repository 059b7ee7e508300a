// game/world/target_time_ui_pool.h — the pool of floating number labels (TargetTimeUI).
#pragma once
#include "game/pools/ui_pool.h"
#include "game/world/target_time_ui.h"
