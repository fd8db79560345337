/*
 * Fills the sound and music lists from JSON and finds entries in them by type. SoundsConfig::Read
 * hands each list element to SoundConfig::Read or MusicConfig::Read, and both go through
 * ReadClips, which turns clip names into loaded clips. A problem is reported through the reader
 * rather than returned, so the caller has to check the reader afterwards.
 */
#include "game/Configs/SoundsConfig.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "game/Configs/ConfigReader.h"

namespace game {

namespace {
void ReadClips(const ConfigReader& reader, std::vector<std::shared_ptr<engine::AudioClip>>& out) {
    std::vector<std::string> names;
    reader.Read("AudioClips", names);
    // An absent member leaves the clips already in `out`, while a present but empty list goes on
    // and replaces them with nothing.
    if (!reader.Has("AudioClips") || !reader.ok()) return;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (size_t i = 0; i < names.size(); ++i) {
        auto clip = engine::Resources::Load<engine::AudioClip>(names[i]);
        if (!clip) {
            const std::string name = engine::CutText(names[i], engine::kQuotedBytes);
            // The index makes the error point at the element: a bad second name is reported at
            // AudioClips/1.
            reader.Fail("no audio clip \"" + name + "\" (expected assets/audio/" + name + ".wav)",
                        "AudioClips/" + std::to_string(i));
            return;
        }
        clips.push_back(std::move(clip));
    }
    // Assigned only after every name has loaded, so a failure on the last clip still leaves `out`
    // unchanged.
    out = std::move(clips);
}
}  // namespace

void SoundConfig::Read(const ConfigReader& reader, SoundConfig& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("Type", out.Type);
    ReadClips(reader, out.AudioClips);
    reader.Read("Volume", out.Volume);
    reader.ReadNonNegative("InstancesLimit", out.InstancesLimit);
}

void MusicConfig::Read(const ConfigReader& reader, MusicConfig& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("Type", out.Type);
    ReadClips(reader, out.AudioClips);
    reader.Read("Volume", out.Volume);
}

// Points into Sounds, so changing that list can leave the result dangling.
const SoundConfig* SoundsConfig::FindSound(SoundType type) const {
    for (const SoundConfig& sound : Sounds) {
        if (sound.Type == type) return &sound;
    }
    return nullptr;
}

const MusicConfig* SoundsConfig::FindMusic(MusicType type) const {
    for (const MusicConfig& music : Music) {
        if (music.Type == type) return &music;
    }
    return nullptr;
}

void SoundsConfig::Read(const ConfigReader& reader, SoundsConfig& out) {
    if (!reader.ExpectObject()) return;
    reader.ReadList("Sounds", out.Sounds, [](const ConfigReader& e, SoundConfig& s) { SoundConfig::Read(e, s); });
    reader.ReadList("Music", out.Music, [](const ConfigReader& e, MusicConfig& m) { MusicConfig::Read(e, m); });
}

}  // namespace game
