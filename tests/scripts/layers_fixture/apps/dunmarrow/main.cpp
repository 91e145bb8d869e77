#include "frontend/window.h"
#include "game/core/splash.h"
#include "tests/engine/fixture.h"
