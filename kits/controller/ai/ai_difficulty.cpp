/*
 * Lists the tuning fields by name for reflection, which lets a difficulty asset fill them. A field
 * added to the struct needs its line here too, or reflection does not know it.
 */
#include "kits/controller/ai/ai_difficulty.h"

namespace kits {

void AIDifficulty::Reflect(engine::TypeBuilder<AIDifficulty>& t) {
    t.Field("reactionTime", &AIDifficulty::reactionTime);
    t.Field("attackInterval", &AIDifficulty::attackInterval);
    t.Field("comboLength", &AIDifficulty::comboLength);
    t.Field("comboGap", &AIDifficulty::comboGap);
    t.Field("heavyAttackChance", &AIDifficulty::heavyAttackChance);
    t.Field("blockChance", &AIDifficulty::blockChance);
    t.Field("blockHoldTime", &AIDifficulty::blockHoldTime);
    t.Field("aggression", &AIDifficulty::aggression);
    t.Field("accuracy", &AIDifficulty::accuracy);
    t.Field("aimSpread", &AIDifficulty::aimSpread);
}

}  // namespace kits
