// The story level selection screen: a grid of numbered level buttons spread over pages, the
// chosen level's briefing beside it, and the play button that stores the level and loads the
// scene holding it. Every story level is open and playing one costs nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class CanvasHandler;
class LevelObjective;

class LevelSelect : public engine::Component {
  public:
    engine::Ref<CanvasHandler> canvasHandler;
    engine::Ref<LevelObjective> lvlObjective;
    // Pages of the grid; exactly one is shown.
    std::vector<engine::Ref<engine::Object>> levelsPage;
    // Button i is level index i. Children: 0 number text, 1 lock overlay, 2 selection marker.
    std::vector<engine::Ref<engine::Object>> levelsOfStoryOne;
    int levelPageCounter = 0;
    int levelCounter = 0;
    // Button backgrounds (sprite paths) of the chosen level and of the others.
    std::string selectedImg;
    std::string defaultImg;
    std::string storySceneName_One = "StoryOne_Levels";
    std::string storySceneName_Two = "StoryTwo_Levels";
    std::string levelToLoad;
    engine::Ref<engine::Object> Loading;
    engine::Ref<engine::Image> loadingRadial;
    engine::Ref<engine::Text> loadingText;
    std::shared_ptr<engine::AsyncOperation> ao;

    static void Reflect(engine::TypeBuilder<LevelSelect>& t);

    void OnEnable() override;

    // Chooses level `id` (in story one; story two only moves the highlight).
    void LoadLevel(int id);
    void NextButton();
    void PreviousButton();
    void PlayLevel();
    // The scene that holds level index `couter`.
    std::string DertermineLevel(int couter) const;
    // Numbers every button and opens it.
    void CheckLocks();

    engine::Routine LoadTheLevel(std::string a);
    void StartLoadTheLevel(std::string a);

  private:
    void ShowPage(int page);
};

}  // namespace game
