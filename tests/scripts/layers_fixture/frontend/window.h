#pragma once

#include "engine/core/log.h"
#include "game/core/splash.h"
