#include "kits/controller/hit_receiver.h"

#include <memory>

#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace kits {

int DeliverHit(engine::Collider& struck, const HitInfo& hit) {
    for (engine::Object* object = &struck.GetGameObject(); object != nullptr;
         object = object->GetParent()) {
        int received = 0;
        bool any = false;
        // A receiver may destroy or disable things as it reacts; a snapshot keeps the walk sound.
        std::vector<HitReceiver*> receivers;
        for (const auto& component : object->Components()) {
            auto* receiver = dynamic_cast<HitReceiver*>(component.get());
            if (receiver == nullptr) continue;
            any = true;
            if (component->IsActiveAndEnabled()) receivers.push_back(receiver);
        }
        for (HitReceiver* receiver : receivers) {
            receiver->ReceiveHit(hit);
            ++received;
        }
        if (any) return received;
    }
    return 0;
}

}  // namespace kits
