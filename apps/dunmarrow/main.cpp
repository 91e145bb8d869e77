/*
 * Parses the command line, then hands over to validation, a replay or a game; the first of these
 * that was asked for wins, with the game as the default.
 */
#include "apps/dunmarrow/game_run.h"
#include "apps/dunmarrow/options.h"
#include "apps/dunmarrow/register_types.h"
#include "apps/dunmarrow/replay_run.h"

int main(int argc, char** argv) {
    dunmarrow::Options options;
    if (std::optional<int> exitCode = dunmarrow::ParseOptions(argc, argv, &options)) {
        return *exitCode;
    }
    dunmarrow::RegisterAllTypes();
    if (options.validate) return dunmarrow::RunValidation(options);
    if (!options.replay.empty()) return dunmarrow::RunReplay(options);
    return dunmarrow::RunGame(options);
}
