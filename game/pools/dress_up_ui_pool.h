// game/pools/dress_up_ui_pool.h — the pool of the classified board's pages: it adopts the page
// panels placed under it, and the board's scroll view takes its three pages from it.
#pragma once
#include "game/pools/ui_pool.h"

namespace game {

class ClassifiedPanelBase;
using DressUpUIPool = UIPool<ClassifiedPanelBase>;

} // namespace game
