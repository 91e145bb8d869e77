// Plays a cut scene described as data on its object: camera shots, objects switched on and off
// at set times and subtitle lines, for `length` seconds of game time (it stalls while the time
// scale is 0), then raises onFinished. The kit moves only what it is given; what the cut scene
// means to a level (skipping it, handing over to play) is for whoever listens to onFinished.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/event_list.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/text.h"
#include "kits/cutscene/cutscene_tracks.h"

namespace kits {

class CutscenePlayer : public engine::Component {
  public:
    // Seconds from start to finish; 0 or less: until the last shot, switch or line is over.
    float length = 0;
    // Start from the beginning each time the object (or this component) is enabled.
    bool playOnEnable = false;

    // The object the shots move and turn, usually the cut scene's own camera.
    engine::Ref<engine::Object> camera;
    std::vector<CutsceneShot> shots;
    std::vector<CutsceneActivation> activations;
    std::vector<CutsceneLine> lines;

    // Subtitles: the line goes to `subtitleText`; the speaker to `speakerText` when there is one,
    // else in front of the line ("Aldric: Hold the gate!"). `subtitleRoot` is shown only while a
    // line is up.
    engine::Ref<engine::Text> subtitleText;
    engine::Ref<engine::Text> speakerText;
    engine::Ref<engine::Object> subtitleRoot;

    // Raised once when the cut scene reaches its end (not when it is stopped).
    engine::EventList onFinished;

    static void Reflect(engine::TypeBuilder<CutscenePlayer>& t);

    // Starts from the beginning, also when already playing; the moments due at 0 happen at once.
    void Play();
    // Halts where it is and clears the subtitle; onFinished is not raised.
    void Stop();

    bool IsPlaying() const { return playing_; }
    // Seconds played so far.
    float Elapsed() const { return static_cast<float>(elapsed_); }
    // `length`, or what it stands for when it is 0 or less.
    float Length() const;

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    void Advance(float seconds);
    void PlaceCamera();
    void ShowLine();
    void HideLine();
    void Finish();

    bool playing_ = false;
    double elapsed_ = 0;
    // Switches already made, in the order of `at` (then of the list).
    std::vector<std::size_t> activationOrder_;
    std::size_t activationsDone_ = 0;
    // The line on screen; null when none is.
    const CutsceneLine* shownLine_ = nullptr;
};

}  // namespace kits
