#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "app/Run.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "game/Levels/LevelValidator.h"

namespace app {

namespace {

// Every sound under audio/, decoded in full: a headless run never decodes them (the null device
// needs only their length), so a body that does not decode would otherwise show only on a
// player's first play.
void ValidateSounds(const std::filesystem::path& root, std::vector<std::string>& problems) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(root / "audio", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".wav") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string why;
        if (engine::AudioClip::DecodeWav(file, &why)) continue;
        const std::string prefix = file.string() + ": ";
        if (why.rfind(prefix, 0) == 0) why.erase(0, prefix.size());
        problems.push_back("assets/" + file.lexically_relative(root).generic_string() + ": " + why);
    }
}

}  // namespace

int RunValidateCommand(const Options& options) {
    const std::filesystem::path root = engine::ResourceSystem::DiscoverRoot();
    std::string error;
    auto validator = game::LevelValidator::Load(root, error);
    if (!validator) {
        std::fprintf(stderr, "skystrike validate: %s\n", error.c_str());
        return 2;
    }
    std::vector<game::LevelValidator::ShippedLevel> files;
    // The configuration's own problems come once, whichever files are checked.
    std::vector<std::string> problems = validator->ValidateConfiguration();
    ValidateSounds(root, problems);
    if (options.validateFiles.empty()) {
        files = validator->ShippedLevels();
        const std::vector<std::string> catalogue = validator->ValidateCatalogue();
        problems.insert(problems.end(), catalogue.begin(), catalogue.end());
    } else {
        for (const std::string& f : options.validateFiles) files.push_back({f, f});
    }
    bool unreadable = false;
    for (const auto& file : files) {
        std::vector<std::string> found;
        if (!validator->ValidateFile(file.file, file.shownAs, found)) {
            // A shipped level the catalogue names but that is missing was reported above.
            if (!options.validateFiles.empty()) {
                for (const std::string& line : found)
                    std::fprintf(stderr, "skystrike validate: %s\n", line.c_str());
                unreadable = true;
            }
            continue;
        }
        problems.insert(problems.end(), found.begin(), found.end());
    }
    for (const std::string& line : problems) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "skystrike validate: %zu file(s), %zu problem(s)\n", files.size(), problems.size());
    if (unreadable) return 2;
    return problems.empty() ? 0 : 1;
}

}  // namespace app
