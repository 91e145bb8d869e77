// How hard an AI fighter is to beat, as a data asset (assets/data/ai/easy.json, normal.json,
// hard.json) chosen by the fighter's `difficulty` field. Every value is read each time it is
// used, so a level may swap the asset while the fight goes on.
#pragma once

#include "engine/reflection/type_builder.h"

namespace kits {

struct AIDifficulty {
    // Seconds between a sense that something is there and acting on it (turning to chase,
    // raising the shield against a swing).
    float reactionTime = 0.4f;
    // Seconds between one attack (a whole combo) and the next, while holding the right to attack.
    float attackInterval = 1.6f;
    // Most light presses strung together in one combo, and the pause between them.
    int comboLength = 2;
    float comboGap = 0.45f;
    // Chance (0..1) that a combo opens with a heavy blow instead.
    float heavyAttackChance = 0.2f;
    // Chance (0..1) of blocking a swing the target starts within reach.
    float blockChance = 0.3f;
    // Seconds the shield stays up once raised.
    float blockHoldTime = 0.8f;
    // 0..1: how readily the fighter closes in (shorter circling, sprints sooner, flees later).
    float aggression = 0.5f;
    // 0..1 for archers: 1 aims true, 0 strays by up to `aimSpread` degrees.
    float accuracy = 0.7f;
    float aimSpread = 12.0f;

    static void Reflect(engine::TypeBuilder<AIDifficulty>& t);
};

}  // namespace kits
