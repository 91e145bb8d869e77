// Typed key/value preferences (32-bit int, 32-bit float, string). Reads come from memory; the
// concrete store decides where the changes of a frame go when Commit() is called.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using PreferenceValue = std::variant<int32_t, float, std::string>;

// Lets the maps below be searched with a string_view without building a std::string.
struct PreferenceKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    // Absent keys and keys holding another type read as the type's zero.
    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int32_t v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, std::string_view v);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Called at the end of every frame and on quit: everything changed since the last Commit
    // lands together or not at all.
    virtual void Commit() = 0;

    // Every key with its value, in key order (recordings keep the preferences a run began with).
    std::vector<std::pair<std::string, PreferenceValue>> Snapshot() const;

    bool HasPendingChanges() const { return clearedAll_ || !dirtyKeys_.empty(); }
    // Why the last commit failed; empty when it succeeded (stores that cannot fail stay empty).
    const std::string& LastCommitError() const { return lastCommitError_; }

  protected:
    using ValueMap =
        std::unordered_map<std::string, PreferenceValue, PreferenceKeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, PreferenceKeyHash, std::equal_to<>>;

    const PreferenceValue* Find(std::string_view key) const;
    // Keys changed since the last commit; a key that is now absent was deleted.
    const KeySet& DirtyKeys() const { return dirtyKeys_; }
    // True when DeleteAll ran since the last commit: stored rows not in DirtyKeys must go.
    bool ClearedAll() const { return clearedAll_; }
    void MarkCommitted();
    // Fills memory from storage without marking anything as changed.
    void LoadValue(std::string key, PreferenceValue value);
    void SetCommitError(std::string error) { lastCommitError_ = std::move(error); }

  private:
    void Set(std::string_view key, PreferenceValue value);
    void MarkDirty(std::string_view key);

    ValueMap values_;
    KeySet dirtyKeys_;
    bool clearedAll_ = false;
    std::string lastCommitError_;
};

}  // namespace engine
