#pragma once

#include "engine/ui/canvas.h"
#include "kits/tween/tween.h"
#include "frontend/window.h"
