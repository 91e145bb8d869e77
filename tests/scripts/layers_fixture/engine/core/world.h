// A core header that reaches up into the UI module.
#pragma once

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
