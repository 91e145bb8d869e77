#include "apps/dunmarrow/game_run.h"
#include "apps/dunmarrow/options.h"
#include "apps/dunmarrow/register_types.h"

int main(int argc, char** argv) {
    dunmarrow::Options options;
    if (std::optional<int> exitCode = dunmarrow::ParseOptions(argc, argv, &options)) {
        return *exitCode;
    }
    dunmarrow::RegisterAllTypes();
    if (options.validate) return dunmarrow::RunValidation(options);
    return dunmarrow::RunGame(options);
}
