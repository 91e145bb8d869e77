// Owns the save record (GameState.Gd in the data directory): loads it once when the first
// controller comes up, keeps it for the whole process, and writes it whenever a flag changes.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "game/core/player_data_serializeable.h"

namespace game {

class PlayerDataController : public engine::Component {
  public:
    // The first controller created; later copies remove themselves.
    static inline engine::Ref<PlayerDataController> instance;

    PlayerDataSerializeable playerData;
    engine::Ref<engine::Object> defaultPlayerDataObject;
    std::string fileName = "/GameState.Gd";

    static void Reflect(engine::TypeBuilder<PlayerDataController>& t);

    void Awake() override;

    // Reads the save file into playerData; writes the default record when there is none. A file
    // that cannot be read (damaged, too large, not a regular file) is moved aside as
    // "<file>.corrupt" (".corrupt.2" and on when earlier copies exist), replaced by the default
    // record, and the player is told through the world's notices.
    void Load();
    // Replaces the save file with playerData (atomically: a crash keeps the old file whole).
    void Save();
    void LoadSaveDeafultData();

    // Data directory followed by fileName, as text.
    std::filesystem::path SavePath() const;

  private:
    bool HasDataDirectory() const;
    void RemoveStaleTemporary(const std::filesystem::path& path);
    void RecoverFromUnreadable(const std::filesystem::path& path, const std::string& reason);
};

}  // namespace game
