// UI builds on reflection, which builds on core: both includes are allowed.
#pragma once

#include "engine/core/log.h"
#include "engine/reflection/registry.h"
