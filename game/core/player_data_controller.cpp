#include "game/core/player_data_controller.h"

#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/save_file.h"

namespace game {

void PlayerDataController::Reflect(engine::TypeBuilder<PlayerDataController>& t) {
    t.Field("defaultPlayerDataObject", &PlayerDataController::defaultPlayerDataObject);
    t.Field("fileName", &PlayerDataController::fileName);
    t.Method("Load", &PlayerDataController::Load);
    t.Method("Save", &PlayerDataController::Save);
    t.Method("LoadSaveDeafultData", &PlayerDataController::LoadSaveDeafultData);
}

void PlayerDataController::Awake() {
    if (!instance) {
        instance = engine::Ref<PlayerDataController>(this);
    } else {
        Destroy(GetGameObject());
    }
    Load();
    GetGameObject().DontDestroyOnLoad();
}

std::filesystem::path PlayerDataController::SavePath() const {
    return std::filesystem::path(GetWorld().DataDir().string() + fileName);
}

// Without a data directory the text rule would put the file at the filesystem root.
bool PlayerDataController::HasDataDirectory() const {
    if (!GetWorld().DataDir().empty()) return true;
    engine::LogWarning("{}: no data directory; the save record is kept in memory only",
                       GetGameObject().GetPath());
    return false;
}

void PlayerDataController::Load() {
    if (!HasDataDirectory()) {
        playerData = PlayerDataSerializeable{};
        return;
    }
    const std::filesystem::path path = SavePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        LoadSaveDeafultData();
        return;
    }
    engine::LogInfo("Path {}{}", GetWorld().DataDir().string(), fileName);
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ReadWholeFile(path, &bytes, &error)) {
        RecoverFromUnreadable(path, error);
        return;
    }
    auto read = PlayerDataSerializeable::Deserialize(bytes);
    if (!read) {
        RecoverFromUnreadable(path, read.error);
        return;
    }
    playerData = *read.value;
}

void PlayerDataController::RecoverFromUnreadable(const std::filesystem::path& path,
                                                 const std::string& reason) {
    std::filesystem::path kept = path;
    kept += ".corrupt";
    std::error_code ec;
    std::filesystem::rename(path, kept, ec);
    if (ec) {
        engine::LogWarning(
            "{}: unreadable save file ({}); could not keep it as {}: {}; starting "
            "from a new record",
            path.string(), reason, kept.string(), ec.message());
    } else {
        engine::LogWarning(
            "{}: unreadable save file ({}); kept it as {} and started from a new "
            "record",
            path.string(), reason, kept.string());
    }
    LoadSaveDeafultData();
}

void PlayerDataController::Save() {
    if (!HasDataDirectory()) return;
    std::string error;
    if (!WriteFileAtomically(SavePath(), playerData.Serialize(), &error)) {
        engine::LogError("{}: the save file was not written: {}", GetGameObject().GetPath(), error);
    }
}

void PlayerDataController::LoadSaveDeafultData() {
    playerData = PlayerDataSerializeable{};
    Save();
}

}  // namespace game
