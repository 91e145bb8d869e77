/*
 * Play resets the clock and sorts the switches; Update then feeds each frame's time to Advance,
 * which makes the due switches, places the camera, shows the subtitle and finishes at the end.
 * Camera and subtitle are worked out afresh from the elapsed time, while switches are used up one
 * by one through an index into the sorted order. That order holds positions in the public
 * activations list, so changing the list during playback calls for a new Play.
 */
#include "kits/cutscene/cutscene_player.h"

#include <algorithm>
#include <numeric>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace kits {

namespace {
// Frame lengths do not sum exactly (sixty frames of 1/60 s fall short of a second in floating
// point); like the engine's waits, a moment counts as reached within a microsecond.
constexpr double kReached = 1e-6;
}  // namespace

void CutscenePlayer::Reflect(engine::TypeBuilder<CutscenePlayer>& t) {
    t.Field("length", &CutscenePlayer::length);
    t.Field("playOnEnable", &CutscenePlayer::playOnEnable);
    t.Field("camera", &CutscenePlayer::camera);
    t.Field("shots", &CutscenePlayer::shots);
    t.Field("activations", &CutscenePlayer::activations);
    t.Field("lines", &CutscenePlayer::lines);
    t.Field("subtitleText", &CutscenePlayer::subtitleText);
    t.Field("speakerText", &CutscenePlayer::speakerText);
    t.Field("subtitleRoot", &CutscenePlayer::subtitleRoot);
    t.Field("onFinished", &CutscenePlayer::onFinished);
    t.Method("Play", &CutscenePlayer::Play);
    t.Method("Stop", &CutscenePlayer::Stop);
}

// Worked out on each call, so edits to the lists count at once. A shot ending at 6 s, a switch at
// 8 s and a line at 5 s lasting 4 s give 9 s.
float CutscenePlayer::Length() const {
    if (length > 0) return length;
    float end = 0;
    for (const CutsceneShot& shot : shots) end = std::max(end, shot.End());
    for (const CutsceneActivation& a : activations) end = std::max(end, a.at);
    for (const CutsceneLine& l : lines) end = std::max(end, l.at + l.duration);
    return end;
}

void CutscenePlayer::Play() {
    if (!GetGameObject().ActiveInHierarchy()) {
        engine::LogWarning("{}: CutscenePlayer.Play: the object is inactive; it plays once enabled",
                           GetGameObject().GetPath());
    }
    activationOrder_.resize(activations.size());
    std::iota(activationOrder_.begin(), activationOrder_.end(), 0);
    // Sorts indices, leaving the authored list as it is. The sort is stable, so of two switches
    // due together on one target, the later in the list has the last word.
    std::stable_sort(
        activationOrder_.begin(), activationOrder_.end(),
        [this](std::size_t a, std::size_t b) { return activations[a].at < activations[b].at; });
    activationsDone_ = 0;
    elapsed_ = 0;
    playing_ = true;
    HideLine();
    // A step of zero makes the switches due at 0 and places the first shot now, not at the next
    // Update. A cut scene of zero length also finishes here, raising onFinished inside Play.
    Advance(0);
}

void CutscenePlayer::Stop() {
    if (!playing_) return;
    playing_ = false;
    HideLine();
}

void CutscenePlayer::OnEnable() {
    if (playOnEnable) Play();
}

void CutscenePlayer::Update() {
    if (playing_) Advance(GetWorld().GetTime().deltaTime);
}

void CutscenePlayer::Advance(float seconds) {
    double end = Length();
    // The clock stops at the end, so a switch set later than an explicit length is not made.
    elapsed_ = std::min(elapsed_ + seconds, end);
    // Snapping to the end lets the plain comparison at the bottom succeed despite rounding.
    if (elapsed_ >= end - kReached) elapsed_ = end;
    // Each switch is made once, even when one long frame passes several of them.
    while (activationsDone_ < activationOrder_.size()) {
        const CutsceneActivation& a = activations[activationOrder_[activationsDone_]];
        if (a.at > elapsed_ + kReached) break;
        // Counted before the target is looked up, so a switch without one is used up too and warns
        // once per run.
        ++activationsDone_;
        if (engine::Object* target = a.target.Get()) {
            target->SetActive(a.active);
        } else {
            engine::LogWarning("{}: CutscenePlayer: a switch at {} s has no target",
                               GetGameObject().GetPath(), a.at);
        }
    }
    PlaceCamera();
    ShowLine();
    if (elapsed_ >= end) Finish();
}

void CutscenePlayer::PlaceCamera() {
    engine::Object* cam = camera.Get();
    if (!cam) return;
    // The shot on screen is the last one that has begun.
    const CutsceneShot* current = nullptr;
    for (const CutsceneShot& shot : shots) {
        // Shots need not be sorted; of two that begin together, the later in the list wins.
        if (shot.at <= elapsed_ + kReached && (!current || shot.at >= current->at)) current = &shot;
    }
    // A shot without points leaves the camera alone, since PositionAt would send it to the origin.
    if (!current || current->keys.empty()) return;
    engine::Transform& transform = cam->GetTransform();
    glm::vec3 position = current->PositionAt(static_cast<float>(elapsed_ - current->at));
    transform.SetPosition(position);
    glm::vec3 target = current->Target();
    // Looking at the camera's own position has no direction; keep the last facing.
    if (glm::length(target - position) > 1e-4f) transform.LookAt(target);
}

void CutscenePlayer::ShowLine() {
    const CutsceneLine* current = nullptr;
    for (const CutsceneLine& l : lines) {
        // A line at 2 s lasting 3 s is up from 2 until 5. The tolerance is on both ends, so a line
        // starting at 5 s takes over in the same frame. Where lines overlap, the last in the list
        // shows.
        if (l.at <= elapsed_ + kReached && elapsed_ + kReached < l.at + l.duration) current = &l;
    }
    // The labels are written only when the line changes, not every frame.
    if (current == shownLine_) return;
    if (!current) {
        HideLine();
        return;
    }
    shownLine_ = current;
    if (engine::Object* root = subtitleRoot.Get()) root->SetActive(true);
    engine::Text* speaker = speakerText.Get();
    if (speaker) speaker->text = current->speaker;
    if (engine::Text* text = subtitleText.Get()) {
        text->text = speaker || current->speaker.empty() ? current->line
                                                         : current->speaker + ": " + current->line;
    }
}

void CutscenePlayer::HideLine() {
    shownLine_ = nullptr;
    if (engine::Object* root = subtitleRoot.Get()) root->SetActive(false);
    if (engine::Text* text = subtitleText.Get()) text->text.clear();
    if (engine::Text* speaker = speakerText.Get()) speaker->text.clear();
}

void CutscenePlayer::Finish() {
    // Cleared before the listeners run, so one that calls Play again starts a run that stays
    // playing.
    playing_ = false;
    HideLine();
    onFinished.Invoke();
}

}  // namespace kits
