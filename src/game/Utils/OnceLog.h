#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// Logs each kind of problem once per owner: a view that lacks a reference says so the first time
// it needs it, not on every frame or signal after that.
class OnceLog {
public:
    // Writes `message` as a warning unless this owner already did for `key`.
    void Warning(std::string_view key, const std::string& message);
    bool Said(std::string_view key) const;

private:
    std::vector<std::string> said_;
};

}  // namespace game
