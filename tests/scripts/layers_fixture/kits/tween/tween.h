#pragma once

#include "engine/core/log.h"
#include "kits/haptics/haptics.h"
#include "game/core/splash.h"
