// Static events: code-level publish/subscribe. Raise walks a snapshot of the handlers, so a
// handler may add or remove handlers (itself included) while the event runs; a handler removed
// during a raise is not called for the rest of it, one added is called from the next raise on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/error_boundary.h"

namespace engine {

template <class... Args>
class StaticEvent {
  public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    // The name appears in the log when a handler fails.
    explicit StaticEvent(std::string name = "event") : name_(std::move(name)) {}

    Token Add(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{++lastToken_, std::move(handler), true});
        entries_.push_back(std::move(entry));
        return lastToken_;
    }

    void Remove(Token token) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i]->token == token) {
                entries_[i]->live = false;
                entries_.erase(entries_.begin() + static_cast<long>(i));
                return;
            }
        }
    }

    void Clear() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }

    size_t Count() const { return entries_.size(); }

    // Each handler runs in the error boundary: one failing handler does not stop the others.
    void Raise(Args... args) {
        if (entries_.empty()) return;
        std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& e : snapshot) {
            if (!e->live) continue;
            RunGuarded([&] { e->handler(args...); }, [&] { return name_; });
        }
    }

  private:
    struct Entry {
        Token token;
        Handler handler;
        bool live;
    };

    std::string name_;
    std::vector<std::shared_ptr<Entry>> entries_;
    Token lastToken_ = 0;
};

}  // namespace engine
