#pragma once

namespace engine {

void RegisterTerrainTypes();

}  // namespace engine
