/*
 * Holds typed values in memory and records which of them a later commit has to write. The public
 * setters go through Set, which marks a key dirty only if its value changed, while LoadValue fills
 * the map without a mark. A derived store can work out its writes from DirtyKeys, ClearedAll and
 * Find; MarkCommitted then starts the next round.
 */
#include "engine/core/preference_store.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

// Floats compare bit for bit: -0.0 over 0.0 is a change, and rewriting the same NaN is not.
bool SameValue(const PreferenceValue& a, const PreferenceValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        // With plain == a stored NaN would differ from itself and mark its key again on each Set.
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

template <typename T>
T GetOr(const PreferenceValue* value, T zero) {
    if (value == nullptr) return zero;
    // Types are not converted: a key set to the int 3 reads as 0.0f through GetFloat.
    const T* typed = std::get_if<T>(value);
    return typed != nullptr ? *typed : zero;
}

}  // namespace

int PreferenceStore::GetInt(std::string_view key) const {
    return GetOr<int32_t>(Find(key), 0);
}

float PreferenceStore::GetFloat(std::string_view key) const {
    return GetOr<float>(Find(key), 0.0f);
}

std::string PreferenceStore::GetString(std::string_view key) const {
    return GetOr<std::string>(Find(key), std::string());
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void PreferenceStore::SetInt(std::string_view key, int32_t v) {
    Set(key, v);
}

void PreferenceStore::SetFloat(std::string_view key, float v) {
    Set(key, v);
}

void PreferenceStore::SetString(std::string_view key, std::string_view v) {
    Set(key, std::string(v));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    MarkDirty(key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    // The flag stands for all earlier marks; a key set afterwards is marked anew and so outlives
    // the clear.
    dirtyKeys_.clear();
    clearedAll_ = true;
}

std::vector<std::pair<std::string, PreferenceValue>> PreferenceStore::Snapshot() const {
    // The hash map has no dependable order, so a copy is sorted.
    std::vector<std::pair<std::string, PreferenceValue>> all(values_.begin(), values_.end());
    std::sort(all.begin(), all.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

const PreferenceValue* PreferenceStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    // The pointer survives later insertions, since the map's nodes do not move, but not the
    // erasure of its key.
    return it != values_.end() ? &it->second : nullptr;
}

void PreferenceStore::MarkCommitted() {
    // Call this only once the changes are stored: it drops the only record of them.
    dirtyKeys_.clear();
    clearedAll_ = false;
}

void PreferenceStore::LoadValue(std::string key, PreferenceValue value) {
    values_.insert_or_assign(std::move(key), std::move(value));
}

void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Games write the same settings every frame; an unchanged value must not cost a write.
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    MarkDirty(key);
}

void PreferenceStore::MarkDirty(std::string_view key) {
    // Looking first spares building a key string for one that is already marked.
    if (!dirtyKeys_.contains(key)) dirtyKeys_.emplace(key);
}

}  // namespace engine
