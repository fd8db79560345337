#pragma once

#include <memory>
#include <string>

namespace game {

class Config;
struct LoadedConfigs;

// Reads every configuration asset (assets/config/<Name>.json) once per engine. The first problem
// (missing file, bad JSON, a member of the wrong type) fails the whole set with one error that
// names the file and the JSON path; it is logged once, and start-up stops on it.
class ConfigsLoader {
public:
    // The set of the current engine, read on the first call. Null on failure (see LastError).
    static std::shared_ptr<const LoadedConfigs> LoadAll();
    // Empty when the set loaded; otherwise the one error line.
    static std::string LastError();
    // Hands the set to `config`. False (and nothing set) when loading failed.
    static bool Fill(Config& config);
};

}  // namespace game
