// game/pools/pool.h — includes nothing of the game.
#pragma once
