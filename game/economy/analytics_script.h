// The one door to analytics: gameplay reports progress events here and never talks to the
// service itself, so a build without this object in its scenes simply reports nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "game/economy/analytics_service.h"

namespace game {

class AnalyticsScript : public engine::Component {
  public:
    // The newest facade created; earlier ones stay alive but are no longer reached.
    static inline engine::Ref<AnalyticsScript> instance;

    static void Reflect(engine::TypeBuilder<AnalyticsScript>& t);

    void Awake() override;
    void Start() override;

    // Hands the event to the service, then writes one log line per parameter: the event name,
    // the key and the value, with nothing between them.
    void AddAnalyticsEvent(const std::string& eventName, const AnalyticsParameters& parameters);
    // Part of the senders' calling contract; it reaches nobody.
    void AddNamedEvent(const std::string& eventName);

    // Null when the world has no data directory (events are then only logged).
    AnalyticsService* Service() const { return service_.get(); }

  private:
    std::unique_ptr<AnalyticsService> service_;
};

}  // namespace game
