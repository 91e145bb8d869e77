// Messages for the player about things that went wrong outside the game itself (a damaged save
// set aside, a data folder that cannot be written). Whoever notices posts one; the menu shows
// what is waiting once, in its information popup, besides the log line the poster wrote.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class PlayerNotices {
  public:
    // `topic` names the kind of trouble: a second notice on a topic already posted this session
    // is dropped, so a failure that repeats every frame is told once.
    void Post(std::string_view topic, std::string text);
    bool HasPending() const { return !pending_.empty(); }
    // The waiting notices, oldest first, and none afterwards.
    std::vector<std::string> TakePending();

  private:
    std::unordered_set<std::string> topics_;
    std::vector<std::string> pending_;
};

}  // namespace engine
