// Registers every reflected type of the engine, kits and game, so scenes can name them.
#pragma once

namespace dunmarrow {

void RegisterAllTypes();

}  // namespace dunmarrow
