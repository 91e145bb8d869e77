/*
 * Turns a clip's JSON into an AnimationClip and samples its joint tracks at a given time.
 * LoadAsset parses the file and hands the result to FromJson, which runs a ClipReader once; the
 * reader appends each problem to the caller's error list and carries on with what it can still
 * use. The length is read before tracks and events because their times are checked against it.
 * Sorting the keys on loading is what lets sampling find its place by binary search. Playback code
 * wraps a time with WrapTime, finds a joint's track, then samples its rotation and position
 * separately.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/transform.h"
#include "engine/scene/assets.h"
#include "engine/scene/load_error.h"

namespace engine {

namespace {

// Reads the clip's JSON and says precisely what is wrong with it; what is right still loads.
class ClipReader {
  public:
    ClipReader(const std::string& label, std::vector<LoadError>* errors)
        : label_(label), errors_(errors) {}

    // Returns null in two cases only: the JSON is not an object, or the length is unusable. Other
    // mistakes are reported and the field keeps its default, so a returned clip does not mean the
    // error list stayed empty.
    std::shared_ptr<AnimationClip> Read(const Json& json) {
        if (!json.is_object()) {
            Fail("", fmt::format("a clip file holds an object, not {}", JsonKind(json)));
            return nullptr;
        }
        for (const auto& [key, value] : json.items()) {
            if (key != "name" && key != "length" && key != "loop" && key != "tracks" &&
                key != "events") {
                Fail(key, "unknown field (a clip has name, length, loop, tracks, events)");
            }
        }
        auto clip = std::make_shared<AnimationClip>();
        if (json.contains("name")) {
            if (json["name"].is_string()) {
                clip->name = json["name"].get<std::string>();
            } else {
                Fail("name", fmt::format("must be a string, not {}", JsonKind(json["name"])));
            }
        }
        // Written as not above 0, so a NaN fails as well. Without a length no key time can be
        // checked and looping has no period, so reading stops here.
        if (!json.contains("length") || !json["length"].is_number() ||
            !(json["length"].get<double>() > 0) || !std::isfinite(json["length"].get<double>())) {
            Fail("length", "a clip needs a length in seconds above 0");
            return nullptr;
        }
        clip->length = json["length"].get<float>();
        if (json.contains("loop")) {
            if (json["loop"].is_boolean()) {
                clip->loop = json["loop"].get<bool>();
            } else {
                Fail("loop", "must be true (looping) or false (plays once)");
            }
        }
        if (json.contains("tracks")) ReadTracks(json["tracks"], clip.get());
        if (json.contains("events")) ReadEvents(json["events"], clip.get());
        return clip;
    }

  private:
    void Fail(std::string field, std::string message) {
        errors_->push_back({label_, "", std::move(field), std::move(message)});
    }

    // Allows 0.0001 s past the end for rounding in the file, then clamps: with a length of 1, a
    // time of 1.00005 is stored as 1, while 1.01 is refused. On failure the output is left
    // untouched.
    bool ReadTime(const Json& value, const std::string& field, float length, float* out) {
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0 ||
            value.get<double>() > length + 1e-4) {
            Fail(field, fmt::format("a time must be a number from 0 to the length {}", length));
            return false;
        }
        *out = std::min(value.get<float>(), length);
        return true;
    }

    // The size must match exactly, which is how callers tell three angles from a four-part
    // quaternion. On failure the first elements may already have been written, so the output
    // counts only when this returns true.
    static bool ReadVector(const Json& value, size_t size, float* out) {
        if (!value.is_array() || value.size() != size) return false;
        for (size_t i = 0; i < size; ++i) {
            if (!value[i].is_number() || !std::isfinite(value[i].get<double>())) return false;
            out[i] = value[i].get<float>();
        }
        return true;
    }

    // A key is [time, value]: [0.5, [20, 0, 0]].
    bool ReadKey(const Json& key, const std::string& field, float length, float* time,
                 const Json** value) {
        // On success the value pointer points into the parsed JSON, so it is good only while that
        // JSON lives.
        if (!key.is_array() || key.size() != 2) {
            Fail(field, "a key is [time, value]");
            return false;
        }
        if (!ReadTime(key[0], field, length, time)) return false;
        *value = &key[1];
        return true;
    }

    // The sort is stable, so keys sharing a time keep their file order. That order matters: with A
    // then B both at 0.5, sampling blends towards A before 0.5 and starts from B at 0.5, giving a
    // sudden jump.
    template <class Key>
    void SortKeys(std::vector<Key>& keys, const std::string& field) {
        auto earlier = [](const Key& a, const Key& b) { return a.time < b.time; };
        if (!std::is_sorted(keys.begin(), keys.end(), earlier)) {
            Fail(field, "keys are not in time order; they were sorted");
            std::stable_sort(keys.begin(), keys.end(), earlier);
        }
    }

    void ReadRotations(const Json& list, const std::string& field, float length,
                       JointTrack* track) {
        if (!list.is_array()) {
            Fail(field, "a list of [time, [x, y, z] degrees or [x, y, z, w] quaternion] keys");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            std::string keyField = fmt::format("{}[{}]", field, i);
            float time = 0;
            const Json* value = nullptr;
            if (!ReadKey(list[i], keyField, length, &time, &value)) continue;
            float v[4];
            if (ReadVector(*value, 3, v)) {
                track->rotations.push_back({time, Transform::EulerToQuat({v[0], v[1], v[2]})});
            } else if (ReadVector(*value, 4, v)) {
                // The file lists x, y, z, w, but the glm constructor takes w first.
                glm::quat q(v[3], v[0], v[1], v[2]);
                // Checked before normalizing, since a length this near 0 gives no usable
                // direction.
                if (glm::length(q) < 1e-6f) {
                    Fail(keyField, "a quaternion of length 0 is no rotation");
                    continue;
                }
                track->rotations.push_back({time, glm::normalize(q)});
            } else {
                Fail(keyField, "a rotation is [x, y, z] in degrees or a quaternion [x, y, z, w]");
            }
        }
        SortKeys(track->rotations, field);
    }

    void ReadPositions(const Json& list, const std::string& field, float length,
                       JointTrack* track) {
        if (!list.is_array()) {
            Fail(field, "a list of [time, [x, y, z] metres] keys");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            std::string keyField = fmt::format("{}[{}]", field, i);
            float time = 0;
            const Json* value = nullptr;
            if (!ReadKey(list[i], keyField, length, &time, &value)) continue;
            float v[3];
            if (!ReadVector(*value, 3, v)) {
                Fail(keyField, "a position offset is [x, y, z] in metres");
                continue;
            }
            track->positions.push_back({time, {v[0], v[1], v[2]}});
        }
        SortKeys(track->positions, field);
    }

    // A track is added even when its keys were all rejected or it has none; sampling an empty list
    // then gives the key type's default value.
    void ReadTracks(const Json& tracks, AnimationClip* clip) {
        if (!tracks.is_object()) {
            Fail("tracks", "an object of joint name to {rotation, position}");
            return;
        }
        for (const auto& [joint, body] : tracks.items()) {
            std::string field = "tracks." + joint;
            if (!body.is_object()) {
                Fail(field, "a track is {\"rotation\": [...], \"position\": [...]}");
                continue;
            }
            JointTrack track;
            track.joint = joint;
            for (const auto& [key, value] : body.items()) {
                if (key == "rotation") {
                    ReadRotations(value, field + ".rotation", clip->length, &track);
                } else if (key == "position") {
                    ReadPositions(value, field + ".position", clip->length, &track);
                } else {
                    Fail(field + "." + key, "unknown field (a track has rotation, position)");
                }
            }
            clip->tracks.push_back(std::move(track));
        }
    }

    void ReadEvents(const Json& events, AnimationClip* clip) {
        if (!events.is_array()) {
            Fail("events", "a list of {\"time\": seconds, \"name\": text}");
            return;
        }
        for (size_t i = 0; i < events.size(); ++i) {
            std::string field = fmt::format("events[{}]", i);
            const Json& e = events[i];
            // With both names present, a size of exactly 2 rules out extra fields. The type and
            // range of the time are left to ReadTime.
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
                e["name"].get<std::string>().empty() || !e.contains("time") || e.size() != 2) {
                Fail(field, "an event is {\"time\": seconds, \"name\": text}");
                continue;
            }
            ClipEvent event;
            if (!ReadTime(e["time"], field + ".time", clip->length, &event.time)) continue;
            event.name = e["name"].get<std::string>();
            clip->events.push_back(std::move(event));
        }
        // Events may be listed in any order; the animator walks them by time.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }

    // A reference, not a copy: the label must outlive the reader, as it does in FromJson, where
    // the reader lasts for one call.
    const std::string& label_;
    std::vector<LoadError>* errors_;
};

template <class Key, class Mix>
auto SampleKeys(const std::vector<Key>& keys, float time, float length, bool loop, Mix mix)
    -> decltype(Key{}.value) {
    if (keys.empty()) return Key{}.value;
    if (keys.size() == 1) return keys.front().value;
    // Finds the first key strictly later than the time, so a time exactly on a key starts from
    // that key.
    auto later = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Key& k) { return t < k.time; });
    const Key* a;
    const Key* b;
    float aTime;
    float bTime;
    if (later == keys.begin()) {
        if (!loop) return keys.front().value;
        a = &keys.back();
        b = &keys.front();
        aTime = a->time - length;
        bTime = b->time;
    } else if (later == keys.end()) {
        if (!loop) return keys.back().value;
        a = &keys.back();
        b = &keys.front();
        aTime = a->time;
        bTime = b->time + length;
    } else {
        a = &*(later - 1);
        b = &*later;
        aTime = a->time;
        bTime = b->time;
    }
    const float span = bTime - aTime;
    // A looped clip with keys at both 0 and its length has no gap between them at the seam; the
    // fallback of 1 takes the first key instead of dividing by zero.
    const float f = span > 1e-6f ? std::clamp((time - aTime) / span, 0.0f, 1.0f) : 1.0f;
    return mix(a->value, b->value, f);
}

}  // namespace

// The error list must not be null, since failures are appended to it unchecked.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, const std::string& label,
                                                       std::vector<LoadError>* errors) {
    return ClipReader(label, errors).Read(json);
}

std::shared_ptr<AnimationClip> AnimationClip::LoadAsset(const AssetSource& source,
                                                        std::vector<LoadError>* errors) {
    Json json;
    if (!ReadJsonFile(source.file, source.label, &json, errors)) return nullptr;
    return FromJson(json, source.label, errors);
}

// A linear search; the pointer refers to an element of this clip's tracks and holds only while
// that list is unchanged. Null means the clip does not animate the joint.
const JointTrack* AnimationClip::FindTrack(std::string_view joint) const {
    for (const JointTrack& track : tracks) {
        if (track.joint == joint) return &track;
    }
    return nullptr;
}

// With length 2 and looping, 5 becomes 1 and -0.5 becomes 1.5, because fmod keeps the sign of its
// input. Without looping, those times clamp to 2 and 0.
float AnimationClip::WrapTime(float time) const {
    if (!loop) return std::clamp(time, 0.0f, length);
    float wrapped = std::fmod(time, length);
    return wrapped < 0 ? wrapped + length : wrapped;
}

// The time is not wrapped here, and SampleKeys shifts by one length at most, so pass a time
// already put through WrapTime.
glm::quat AnimationClip::SampleRotation(const JointTrack& track, float time) const {
    return SampleKeys(
        track.rotations, time, length, loop,
        [](const glm::quat& a, const glm::quat& b, float f) { return glm::slerp(a, b, f); });
}

glm::vec3 AnimationClip::SamplePosition(const JointTrack& track, float time) const {
    return SampleKeys(
        track.positions, time, length, loop,
        [](const glm::vec3& a, const glm::vec3& b, float f) { return glm::mix(a, b, f); });
}

}  // namespace engine
