#pragma once

#include <string_view>

namespace ioc {
class Injector;
}

namespace game {

class ProgressManager;
class SavesLoadedSignal;

// Turns the persistent part of ProgressManager into the save document under "SaveData" in the
// engine's key-value store, and back. Holds no state.
class SavesManager {
public:
    // The store keys: the document, and where an unreadable document is kept for recovery.
    static constexpr std::string_view kSaveKey = "SaveData";
    static constexpr std::string_view kCorruptKey = "SaveData.corrupt";

    void Inject(ioc::Injector& injector);

    // Fills ProgressManager from the store (first-launch defaults when there is no usable
    // document), then dispatches SavesLoadedSignal. Never fails: a stored text that is not a JSON
    // object, or breaks the limits of JsonLimits::Save() (1 MB, 128 levels deep), is kept under
    // "SaveData.corrupt" and treated like a missing document; one whose members were partly
    // refused is loaded without them, its text kept there too (the next Save would lose them).
    // The document's three log lines are each cut at 4 KB.
    void Load();
    // Writes the whole document compactly and flushes the store before returning.
    void Save();

private:
    ProgressManager* progressManager = nullptr;
    SavesLoadedSignal* savesLoadedSignal = nullptr;
};

}  // namespace game
