/*
 * Lays the settings found in a JSON object over the built-in defaults. FromJson starts from a
 * default config and passes field pointers to a Reader, whose typed methods write a field only
 * once its value has passed the checks. An absent key is silent, while a bad value logs a warning
 * and leaves its field alone, so one mistake does not affect the others.
 */
#include "kits/ads/ads_config.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/reflection/json_kind.h"

namespace kits {
namespace {

// Keeps references to the JSON and the label, not copies, so it must not outlive either.
class Reader {
  public:
    Reader(const engine::Json& json, const std::string& label) : json_(json), label_(label) {}

    void Flag(const char* key, bool* field) const {
        const engine::Json* value = Find(key);
        if (!value) return;
        if (!value->is_boolean()) return Warn(key, "true or false", *value);
        *field = value->get<bool>();
    }

    // Seconds and amounts: a finite number, at least `minimum`.
    template <class Number>
    void Amount(const char* key, double minimum, Number* field) const {
        const engine::Json* value = Find(key);
        if (!value) return;
        // The type test comes first, so the value is read as a number only when it is one. The
        // finite test is needed because NaN < minimum is false and would otherwise pass. With a
        // minimum of 0, -1 is refused and 0 is accepted.
        if (!value->is_number() || !std::isfinite(value->get<double>()) ||
            value->get<double>() < minimum) {
            return Warn(key, fmt::format("a number of at least {}", minimum), *value);
        }
        *field = static_cast<Number>(value->get<double>());
    }

    void Text(const char* key, std::string* field) const {
        const engine::Json* value = Find(key);
        if (!value) return;
        if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
            return Warn(key, "a non-empty string", *value);
        }
        *field = value->get<std::string>();
    }

    void Adapters(const char* key, std::vector<AdapterStatus>* field) const {
        const engine::Json* value = Find(key);
        if (!value) return;
        if (!value->is_array()) return Warn(key, "a list of adapters", *value);
        // Entries collect in a local list that replaces the field only after the whole array has
        // passed, so one bad entry keeps the complete default list. An empty array passes and
        // leaves no adapters.
        std::vector<AdapterStatus> adapters;
        for (const engine::Json& entry : *value) {
            auto name = entry.find("name");
            auto ready = entry.find("ready");
            // Each iterator is compared with end() before it is dereferenced, so the order of
            // these tests matters.
            if (!entry.is_object() || name == entry.end() || !name->is_string() ||
                name->get_ref<const std::string&>().empty() || ready == entry.end() ||
                !ready->is_boolean()) {
                return Warn(key, "adapters of the form {\"name\": text, \"ready\": true|false}",
                            entry);
            }
            // The state and the description both come from this flag; a description written in the
            // entry is not read.
            const bool isReady = ready->get<bool>();
            adapters.push_back({name->get<std::string>(),
                                isReady ? AdapterState::Ready : AdapterState::NotReady,
                                isReady ? "Ready" : "Adapter not initialised"});
        }
        *field = std::move(adapters);
    }

  private:
    // A key present with a null value is still found, so it fails the caller's type check and
    // warns, unlike an absent key.
    const engine::Json* Find(const char* key) const {
        auto it = json_.find(key);
        return it == json_.end() ? nullptr : &*it;
    }
    void Warn(const char* key, std::string_view expected, const engine::Json& found) const {
        engine::LogWarning("{}: ads.{}: expected {}, found {}; keeping the default", label_, key,
                           expected, engine::JsonKind(found));
    }

    const engine::Json& json_;
    const std::string& label_;
};

}  // namespace

AdsConfig AdsConfig::FromJson(const engine::Json& json, const std::string& label) {
    AdsConfig config;
    // Returns the untouched defaults before any key lookup, which needs an object.
    if (!json.is_object()) {
        engine::LogWarning("{}: ads: expected an object, found {}; using the built-in ads settings",
                           label, engine::JsonKind(json));
        return config;
    }
    Reader read(json, label);
    read.Flag("fills", &config.fills);
    read.Amount("videoSeconds", 0, &config.videoSeconds);
    read.Amount("loadSeconds", 0, &config.loadSeconds);
    read.Text("rewardType", &config.rewardType);
    read.Amount("rewardAmount", 0, &config.rewardAmount);
    read.Text("videoTitle", &config.videoTitle);
    read.Text("overlayPrefab", &config.overlayPrefab);
    read.Adapters("adapters", &config.adapters);
    return config;
}

}  // namespace kits
