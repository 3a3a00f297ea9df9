#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Where the game keeps its store, settings and analytics log when no
// --data-dir is given: $XDG_DATA_HOME/<gameName> when XDG_DATA_HOME is set and
// not empty, else $HOME/.local/share/<gameName>. Without HOME it falls back to
// the home directory of the user's account entry, and without that to
// .local/share/<gameName> under the working directory. The directory is not
// created here.
[[nodiscard]] std::filesystem::path DefaultDataDirectory(std::string_view gameName);

}  // namespace platform
