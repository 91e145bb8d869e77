/*
 * Passes gameplay events to an AnalyticsService and echoes their parameters to the log. Awake
 * creates the service, and Start makes the object outlive scene changes.
 */
#include "game/economy/analytics_script.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace game {

void AnalyticsScript::Reflect(engine::TypeBuilder<AnalyticsScript>& t) {
    t.Method("AddNamedEvent", &AnalyticsScript::AddNamedEvent);
}

void AnalyticsScript::Awake() {
    instance = this;
    const std::filesystem::path& dataDir = GetWorld().DataDir();
    if (!dataDir.empty()) {
        service_ = std::make_unique<AnalyticsService>(dataDir / AnalyticsService::FileName);
    }
}

void AnalyticsScript::Start() {
    GetGameObject().DontDestroyOnLoad();
}

void AnalyticsScript::AddAnalyticsEvent(const std::string& eventName,
                                        const AnalyticsParameters& parameters) {
    // An event without parameters is still recorded but logs nothing here. Event "win" with level
    // = 3 logs "winlevel3".
    if (service_) service_->LogCustomEvent(eventName, parameters);
    for (const auto& [key, value] : parameters) engine::LogInfo("{}{}{}", eventName, key, value);
}

void AnalyticsScript::AddNamedEvent(const std::string& /*eventName*/) {}

}  // namespace game
