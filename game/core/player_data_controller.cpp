/*
 * Moves the save record between playerData and the save file. Awake registers the controller and
 * calls Load, which ends in one of three ways: the parsed record, a new default record when no
 * file exists, or recovery from a file that cannot be read. The last two meet in
 * LoadSaveDeafultData, which writes the file again through Save. Without a data directory neither
 * Load nor Save touches the disk. Unreadable files and failed writes are logged and also posted as
 * notices for the player.
 */
#include "game/core/player_data_controller.h"

#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/set_aside.h"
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
    // Joined as text because fileName starts with a slash: with a data directory of /data this
    // gives /data/GameState.Gd, whereas the path operator / would take the name as absolute and
    // drop /data.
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
    // Done before the existence check, so a leftover is cleared even when no finished save exists.
    RemoveStaleTemporary(path);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        LoadSaveDeafultData();
        return;
    }
    engine::LogInfo("Path {}{}", GetWorld().DataDir().string(), fileName);
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ReadSmallFile(path, kMaxSaveFileBytes, &bytes, &error)) {
        RecoverFromUnreadable(path, error);
        return;
    }
    auto read = PlayerDataSerializeable::Deserialize(bytes);
    if (!read) {
        RecoverFromUnreadable(path, read.error);
        return;
    }
    // Assigned only after the whole file has parsed, so a failed read never leaves a half-filled
    // record.
    playerData = *read.value;
}

// A save cut short (power lost, process killed) leaves its temporary behind; the file itself
// is still the previous whole one.
void PlayerDataController::RemoveStaleTemporary(const std::filesystem::path& path) {
    const std::filesystem::path temp = TemporaryFileOf(path);
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link under the temporary name still
    // counts as present. A failed query counts as absent.
    if (!std::filesystem::exists(std::filesystem::symlink_status(temp, ec))) return;
    if (std::filesystem::remove(temp, ec)) {
        engine::LogInfo("{}: removed the temporary file of an interrupted save", temp.string());
    } else {
        engine::LogWarning("{}: cannot remove the temporary file of an interrupted save: {}",
                           temp.string(), ec ? ec.message() : "it is a folder that is not empty");
    }
}

void PlayerDataController::RecoverFromUnreadable(const std::filesystem::path& path,
                                                 const std::string& reason) {
    std::string error;
    // The move comes before the default record is written, since that write goes to the same path
    // and would replace the damaged bytes. An empty result means the move failed.
    const std::filesystem::path kept = engine::SetAside(path, ".corrupt", &error);
    if (kept.empty()) {
        engine::LogWarning(
            "{}: unreadable save file ({}); could not keep it aside: {}; starting "
            "from a new record",
            path.string(), reason, error);
        GetWorld().GetNotices().Post(
            "save file", fmt::format("Your saved progress in {} could not be read, and the file "
                                     "could not be moved aside ({}). The game goes on from a new "
                                     "start, without saving it.",
                                     path.string(), error));
    } else {
        engine::LogWarning(
            "{}: unreadable save file ({}); kept it as {} and started from a new "
            "record",
            path.string(), reason, kept.string());
        GetWorld().GetNotices().Post(
            "save file", fmt::format("Your saved progress could not be read. A copy was kept as "
                                     "{}; the game goes on from a new start.",
                                     kept.string()));
    }
    LoadSaveDeafultData();
}

void PlayerDataController::Save() {
    if (!HasDataDirectory()) return;
    std::string error;
    // A failed write leaves playerData as it is, so a later Save can try again with the same
    // flags.
    if (!WriteFileAtomically(SavePath(), playerData.Serialize(), &error)) {
        engine::LogError("{}: the save file was not written: {}", GetGameObject().GetPath(), error);
        GetWorld().GetNotices().Post(
            "save file write",
            fmt::format("Your progress could not be saved to {}. The game goes on; check that "
                        "the disk has room and that the folder can be written.",
                        SavePath().string()));
    }
}

void PlayerDataController::LoadSaveDeafultData() {
    // Resets memory first, because Save writes whatever playerData holds.
    playerData = PlayerDataSerializeable{};
    Save();
}

}  // namespace game
