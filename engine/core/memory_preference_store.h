// Preference store that lives only in memory: tests and runs that must not touch the disk.
#pragma once

#include "engine/core/preference_store.h"

namespace engine {

class MemoryPreferenceStore : public PreferenceStore {
  public:
    void Commit() override { MarkCommitted(); }
};

}  // namespace engine
