// Registers the ads layer's components with the reflection registry. Idempotent.
#pragma once

namespace kits {

void RegisterAdsTypes();

}  // namespace kits
