/*
 * Builds a controller from JSON and turns the names in it into indices the animator can use
 * directly. LoadAsset reads the file, and FromJson hands the parsed value to a short-lived reader.
 * Parameters come first, then states, then transitions, because later parts look up names in
 * earlier ones. Problems are appended to the error list and reading goes on with what is usable;
 * an unreadable file, a value that is not an object or a lack of states yields no controller. The
 * indices rely on the lists keeping their order after loading.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <fmt/format.h>

#include "engine/scene/assets.h"
#include "engine/scene/load_error.h"

namespace engine {

namespace {

// Reads one controller and is then discarded. It keeps the label by reference and fills the
// controller through c_, so it must not outlive the FromJson call that made it.
class ControllerReader {
  public:
    ControllerReader(const std::string& label, Assets& assets, std::vector<LoadError>* errors)
        : label_(label), assets_(assets), errors_(errors) {}

    std::shared_ptr<AnimatorController> Read(const Json& json) {
        if (!json.is_object()) {
            Fail("", fmt::format("a controller file holds an object, not {}", JsonKind(json)));
            return nullptr;
        }
        // An unknown field is reported but does not stop the load, so a misspelt name shows up in
        // the errors while the rest still works.
        for (const auto& [key, value] : json.items()) {
            if (key != "parameters" && key != "start" && key != "states" && key != "transitions") {
                Fail(key,
                     "unknown field (a controller has parameters, start, states, "
                     "transitions)");
            }
        }
        auto controller = std::make_shared<AnimatorController>();
        c_ = controller.get();
        // Parameters must be known before the states, since a blend resolves its parameter by
        // name.
        if (json.contains("parameters")) ReadParameters(json["parameters"]);
        if (!json.contains("states") || !json["states"].is_object() || json["states"].empty()) {
            Fail("states", "a controller needs at least one state");
            return nullptr;
        }
        const Json& states = json["states"];
        // All names are entered before a body is read, so a "then" may point to a state that comes
        // later. It also means the list no longer grows while ReadState holds a pointer into it.
        for (const auto& [name, body] : states.items()) {
            ControllerState state;
            state.name = name;
            c_->states.push_back(std::move(state));
        }
        for (const auto& [name, body] : states.items()) {
            ReadState(body, "states." + name, &c_->states[c_->FindState(name)]);
        }
        if (json.contains("start")) {
            int start =
                json["start"].is_string() ? c_->FindState(json["start"].get<std::string>()) : -1;
            if (start < 0) {
                Fail("start", "must name one of the states");
            } else {
                c_->startState = start;
            }
        }
        if (json.contains("transitions")) ReadTransitions(json["transitions"]);
        return controller;
    }

  private:
    // Only records the problem; each caller decides what to skip or which default to keep.
    void Fail(std::string field, std::string message) {
        errors_->push_back({label_, "", std::move(field), std::move(message)});
    }

    void ReadParameters(const Json& list) {
        if (!list.is_object()) {
            Fail("parameters", "an object of name to \"float\", \"int\", \"bool\" or \"trigger\"");
            return;
        }
        for (const auto& [name, kind] : list.items()) {
            static const std::pair<const char*, ParameterType> kinds[] = {
                {"float", ParameterType::Float},
                {"int", ParameterType::Int},
                {"bool", ParameterType::Bool},
                {"trigger", ParameterType::Trigger}};
            bool known = false;
            for (const auto& [text, type] : kinds) {
                if (kind.is_string() && kind.get<std::string>() == text) {
                    c_->parameters.push_back({name, type});
                    known = true;
                }
            }
            // A parameter of unknown kind is not added, so conditions and blends that use it are
            // reported as well.
            if (!known) {
                Fail("parameters." + name, "must be \"float\", \"int\", \"bool\" or \"trigger\"");
            }
        }
    }

    // Loads through the cache and gives the clip its slot in the controller's list.
    int ClipSlot(const Json& path, const std::string& field,
                 std::shared_ptr<const AnimationClip>* out) {
        if (!path.is_string()) {
            Fail(field,
                 "must be a clip path under assets/ (\"animations/humanoid_walk.clip.json\")");
            return -1;
        }
        // Errors are gathered apart first, because whether they belong to the clip or to this
        // field depends on whether a clip came back.
        std::vector<LoadError> clipErrors;
        std::shared_ptr<const AnimationClip> clip =
            assets_.Load<AnimationClip>(path.get<std::string>(), &clipErrors);
        for (LoadError& e : clipErrors) {
            // The clip's own problems keep its file; a missing file is this field's problem.
            if (e.field.empty() && !clip) {
                Fail(field, e.message);
            } else {
                errors_->push_back(std::move(e));
            }
        }
        *out = clip;
        // The slot of -1 goes with an empty clip pointer, and the animator skips both. The state
        // itself stays, so names that refer to it still resolve.
        if (!clip) return -1;
        // Clips are compared by pointer, so two states that share a clip object share a slot and
        // the animator maps its tracks to joints once.
        auto it = std::find(c_->clips.begin(), c_->clips.end(), clip);
        if (it != c_->clips.end()) return static_cast<int>(it - c_->clips.begin());
        c_->clips.push_back(clip);
        return static_cast<int>(c_->clips.size() - 1);
    }

    // An absent key is no error: it returns true and leaves the default in out. A bad value
    // returns false and leaves the default too, so states can ignore the result while transitions
    // use it to reject themselves. With positive set, 0 is refused as well.
    bool ReadNumber(const Json& body, const char* key, const std::string& field, float* out,
                    bool positive) {
        if (!body.contains(key)) return true;
        const Json& v = body[key];
        if (!v.is_number() || !std::isfinite(v.get<double>()) ||
            (positive ? v.get<double>() <= 0 : v.get<double>() < 0)) {
            Fail(field + "." + key, positive ? "must be a number above 0" : "must be 0 or more");
            return false;
        }
        *out = v.get<float>();
        return true;
    }

    void ReadState(const Json& body, const std::string& field, ControllerState* state) {
        if (!body.is_object()) {
            Fail(field, "a state is {\"clip\": path} or {\"blend\": parameter, \"clips\": [...]}");
            return;
        }
        for (const auto& [key, value] : body.items()) {
            static const char* known[] = {"clip", "blend", "clips", "speed", "then", "fade"};
            if (std::none_of(std::begin(known), std::end(known),
                             [&](const char* k) { return key == k; })) {
                Fail(field + "." + key,
                     "unknown field (a state has clip or blend and clips, speed, then, fade)");
            }
        }
        // The animator does not advance a state whose speed is 0, hence the demand for a value
        // above 0. A fade of 0 is fine and means a cut.
        ReadNumber(body, "speed", field, &state->speed, true);
        ReadNumber(body, "fade", field, &state->thenFade, false);
        // The two tests are equal when both keys are present or both are absent, so one comparison
        // catches either mistake.
        if (body.contains("clip") == body.contains("blend")) {
            Fail(field, "a state has either a clip or a blend");
        } else if (body.contains("clip")) {
            state->clipSlot = ClipSlot(body["clip"], field + ".clip", &state->clip);
            // A state whose clip did not load counts as looping, so it never reaches an end and
            // does not hand over to its follower.
            state->loop = !state->clip || state->clip->loop;
        } else {
            ReadBlend(body, field, state);
        }
        if (body.contains("then")) {
            const Json& then = body["then"];
            // -1 stands for no follower, so a bad name leaves a once-state holding its end.
            state->then = then.is_string() ? c_->FindState(then.get<std::string>()) : -1;
            if (state->then < 0) Fail(field + ".then", "must name one of the states");
        }
    }

    void ReadBlend(const Json& body, const std::string& field, ControllerState* state) {
        const Json& parameter = body["blend"];
        if (parameter.is_string()) state->blendParameter = FindParameter(parameter);
        // The index is tested first, since the type checks after it would otherwise read outside
        // the list.
        if (state->blendParameter < 0 ||
            c_->parameters[state->blendParameter].type == ParameterType::Bool ||
            c_->parameters[state->blendParameter].type == ParameterType::Trigger) {
            Fail(field + ".blend", "must name a float or int parameter");
            // With -1 the animator plays the first entry alone instead of blending.
            state->blendParameter = -1;
        }
        if (!body.contains("clips") || !body["clips"].is_array() || body["clips"].empty()) {
            Fail(field + ".clips", "a blend lists [{\"clip\": path, \"at\": value}, ...]");
            return;
        }
        const Json& clips = body["clips"];
        // One looping clip is enough to make the whole blend loop; it ends only if none of its
        // loaded clips loops.
        bool allOnce = true;
        for (size_t i = 0; i < clips.size(); ++i) {
            std::string entryField = fmt::format("{}.clips[{}]", field, i);
            const Json& e = clips[i];
            // Requiring exactly two members also rejects an entry with a misspelt or extra field.
            if (!e.is_object() || !e.contains("clip") || !e.contains("at") ||
                !e["at"].is_number() || e.size() != 2) {
                Fail(entryField, "a blend entry is {\"clip\": path, \"at\": value}");
                continue;
            }
            BlendEntry entry;
            entry.at = e["at"].get<float>();
            // An entry whose clip failed to load is kept. Its place in the range remains, and the
            // animator gives its share to the rest pose rather than stretching the neighbours over
            // it.
            entry.clipSlot = ClipSlot(e["clip"], entryField + ".clip", &entry.clip);
            if (entry.clip && entry.clip->loop) allOnce = false;
            state->blend.push_back(std::move(entry));
        }
        // Animator::Pick needs ascending values and takes the first and last as the limits of the
        // range. Sorting after the loop lets the error fields above use the positions written in
        // the file.
        std::stable_sort(state->blend.begin(), state->blend.end(),
                         [](const BlendEntry& a, const BlendEntry& b) { return a.at < b.at; });
        state->loop = !allOnce;
    }

    int FindParameter(const Json& name) const { return c_->FindParameter(name.get<std::string>()); }

    // Splits on white space, so the operator must stand apart: "speed > 1" is three words, while
    // "speed>1" is one and is looked up as a parameter of that name. The value in out may be half
    // filled when this returns false.
    bool ReadCondition(const std::string& text, const std::string& field, Condition* out) {
        std::istringstream words(text);
        std::string name;
        std::string op;
        std::string value;
        std::string extra;
        words >> name >> op >> value >> extra;
        // Catches a fourth word, as in "speed > 1 2", and an operator without a value, as in
        // "speed >".
        if (!extra.empty() || (!op.empty() && value.empty())) {
            Fail(field, "a condition is \"name\", \"!name\" or \"name OP number\"");
            return false;
        }
        // Only the one-word form can be negated: "!crouch" becomes crouch with NotSet.
        bool negated = op.empty() && !name.empty() && name[0] == '!';
        if (negated) name.erase(0, 1);
        out->parameter = c_->FindParameter(name);
        if (out->parameter < 0) {
            Fail(field, fmt::format("no parameter \"{}\" (declare it under parameters)", name));
            return false;
        }
        const ParameterType type = c_->parameters[out->parameter].type;
        if (op.empty()) {
            if (type != ParameterType::Bool && type != ParameterType::Trigger) {
                Fail(field, fmt::format("\"{}\" is a number; compare it (\"{} > 0\")", name, name));
                return false;
            }
            // Animator::Holds asks only whether a trigger is pending and does not look at the
            // operator, so a negated trigger would act like a plain one.
            if (negated && type == ParameterType::Trigger) {
                Fail(field, fmt::format("trigger \"{}\" cannot be negated", name));
                return false;
            }
            out->op = negated ? Condition::Op::NotSet : Condition::Op::Set;
            return true;
        }
        static const std::pair<const char*, Condition::Op> ops[] = {
            {">", Condition::Op::Greater},         {"<", Condition::Op::Less},
            {">=", Condition::Op::GreaterOrEqual}, {"<=", Condition::Op::LessOrEqual},
            {"==", Condition::Op::Equal},          {"!=", Condition::Op::NotEqual}};
        auto it = std::find_if(std::begin(ops), std::end(ops),
                               [&](const auto& o) { return op == o.first; });
        if (it == std::end(ops)) {
            Fail(field, fmt::format("unknown comparison \"{}\" (>, <, >=, <=, ==, !=)", op));
            return false;
        }
        if (type == ParameterType::Bool || type == ParameterType::Trigger) {
            Fail(field,
                 fmt::format("\"{}\" is not a number; write \"{}\" or \"!{}\"", name, name, name));
            return false;
        }
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        // All of the text must be used up: "1.5" passes, while "1.5x" stops at the x and is
        // refused. strtod also reads "inf" and "nan", which the last test rejects.
        if (end == value.c_str() || *end != '\0' || !std::isfinite(number)) {
            Fail(field, fmt::format("\"{}\" is not a number", value));
            return false;
        }
        out->op = it->second;
        out->value = static_cast<float>(number);
        return true;
    }

    void ReadFrom(const Json& from, const std::string& field, Transition* t) {
        // The list stays empty for "*", which RunTransitions takes as any state except the target.
        if (from.is_string() && from.get<std::string>() == "*") return;
        // Pointers let a single name and a list run through the same loop without copying the
        // JSON.
        std::vector<const Json*> names;
        if (from.is_array()) {
            for (const Json& n : from) names.push_back(&n);
        } else {
            names.push_back(&from);
        }
        for (const Json* n : names) {
            int state = n->is_string() ? c_->FindState(n->get<std::string>()) : -1;
            if (state < 0) {
                Fail(field, fmt::format("{} is not a state (\"*\" means any)", n->dump()));
            } else {
                t->from.push_back(state);
            }
        }
    }

    void ReadTransitions(const Json& list) {
        if (!list.is_array()) {
            Fail("transitions", "a list of {from, to, when, fade, after}");
            return;
        }
        // File order is kept and matters: the animator fires the first transition in the list that
        // holds.
        for (size_t i = 0; i < list.size(); ++i) {
            std::string field = fmt::format("transitions[{}]", i);
            const Json& body = list[i];
            if (!body.is_object()) {
                Fail(field, "a transition is {\"from\", \"to\", \"when\", \"fade\", \"after\"}");
                continue;
            }
            for (const auto& [key, value] : body.items()) {
                static const char* known[] = {"from", "to", "when", "fade", "after"};
                if (std::none_of(std::begin(known), std::end(known),
                                 [&](const char* k) { return key == k; })) {
                    Fail(field + "." + key, "unknown field (from, to, when, fade, after)");
                }
            }
            Transition t;
            // A failure clears ok but reading goes on, so one load reports all the problems of a
            // transition.
            bool ok = true;
            if (body.contains("to") && body["to"].is_string()) {
                t.to = c_->FindState(body["to"].get<std::string>());
            }
            if (t.to < 0) {
                Fail(field + ".to", "must name one of the states");
                ok = false;
            }
            if (!body.contains("from")) {
                Fail(field + ".from", "name a state, a list of states or \"*\" for any");
                ok = false;
            } else {
                ReadFrom(body["from"], field + ".from", &t);
            }
            // The call stands before ok on purpose: the other way round, an earlier failure would
            // skip the check and its message.
            ok = ReadNumber(body, "fade", field, &t.fade, false) && ok;
            if (body.contains("after")) {
                ok = ReadNumber(body, "after", field, &t.after, false) && ok;
            }
            const Json* when = body.contains("when") ? &body["when"] : nullptr;
            if (when && when->is_string()) {
                Condition c;
                ok = ReadCondition(when->get<std::string>(), field + ".when", &c) && ok;
                // The condition is added even when it could not be read. Otherwise the emptiness
                // test below would add a second, misleading complaint; ok already keeps the
                // transition out.
                t.conditions.push_back(c);
            } else if (when && when->is_array()) {
                for (size_t k = 0; k < when->size(); ++k) {
                    std::string cField = fmt::format("{}.when[{}]", field, k);
                    Condition c;
                    if (!(*when)[k].is_string()) {
                        Fail(cField, "a condition is text: \"attack\", \"!crouch\", \"speed > 1\"");
                        ok = false;
                    } else {
                        ok = ReadCondition((*when)[k].get<std::string>(), cField, &c) && ok;
                    }
                    t.conditions.push_back(c);
                }
            } else if (when) {
                Fail(field + ".when", "a condition or a list of them");
                ok = false;
            }
            // An after of 0 counts as a time, so such a transition needs no condition and fires
            // the next time transitions are tried from a matching state.
            if (t.conditions.empty() && t.after < 0) {
                Fail(field, "a transition needs a condition (\"when\") or an \"after\" time");
                ok = false;
            }
            // A broken transition is left out: firing it on half its conditions would be worse.
            if (ok) c_->transitions.push_back(std::move(t));
        }
    }

    const std::string& label_;
    Assets& assets_;
    std::vector<LoadError>* errors_;
    AnimatorController* c_ = nullptr;
};

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json,
                                                                 const std::string& label,
                                                                 Assets& assets,
                                                                 std::vector<LoadError>* errors) {
    return ControllerReader(label, assets, errors).Read(json);
}

std::shared_ptr<AnimatorController> AnimatorController::LoadAsset(const AssetSource& source,
                                                                  std::vector<LoadError>* errors) {
    Json json;
    if (!ReadJsonFile(source.file, source.label, &json, errors)) return nullptr;
    return FromJson(json, source.label, source.assets, errors);
}

// A linear search by exact name that gives -1 when nothing matches. The reader uses it while
// loading, and the animator when a state is asked for by name; transitions already hold the index.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Works like FindState, with the first match winning. Conditions and blends keep the result as an
// index into parameters.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
