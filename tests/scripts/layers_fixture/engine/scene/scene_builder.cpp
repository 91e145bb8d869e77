#include "engine/reflection/registry.h"
#include "game/core/splash.h"
