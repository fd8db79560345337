/*
 * Reads a level's JSON text into plain data, or gives one error line, and works out what the
 * buildings' colour requirements leave of the shared limits. Faults are not thrown or returned
 * step by step: the readers record them, and a fault in any nested reader shows in the root's
 * ok(). Read therefore tests the root between sections and once more at the end, and a description
 * with a fault is never handed out. ReservedColorLimits works on the finished data.
 */
#include "game/Views/World/LevelDescription.h"

#include <algorithm>

#include "engine/core/JsonReader.h"
#include "engine/core/JsonText.h"
#include "game/Utils/SaturatingAdd.h"

namespace game {

namespace {

using engine::JsonReader;

// A member that must be there: absent is "missing member", null is the wrong type. JsonReader's
// own Require lets a null through as if it were absent, which for these keys would hide a fault.
std::optional<JsonReader> Required(const JsonReader& node, std::string_view name, std::string_view expected) {
    if (!node.ExpectObject()) return std::nullopt;
    // Absence is tested first because Member gives nothing for a null as well; once the key is
    // known to exist, an empty result can be reported as a wrong type.
    if (!node.Has(name)) {
        node.Fail("missing member", name);
        return std::nullopt;
    }
    auto member = node.Member(name);
    if (!member) node.Fail(expected, name);
    return member;
}

// {"x", "y"}: a member left out reads as 0.
void ReadGroundPosition(const JsonReader& pos, glm::vec2& out) {
    if (!pos.ExpectObject()) return;
    pos.Read("x", out.x);
    pos.Read("y", out.y);
}

// The match is exact and case-sensitive, so "Building" counts as unknown. On false, out is left
// untouched.
bool ParseType(std::string_view text, ObjectType& out) {
    if (text == "building") {
        out = ObjectType::Building;
    } else if (text == "enemy") {
        out = ObjectType::Enemy;
    } else if (text == "decor") {
        out = ObjectType::Decor;
    } else {
        return false;
    }
    return true;
}

// Fills `entry`; false for an entry of a type the game does not place (it is skipped).
bool ReadEntry(const JsonReader& e, LevelObjectEntry& entry) {
    std::string type;
    // The type is read first because it decides which other keys are required. False covers both a
    // fault and an unknown type; the caller tells them apart by the root's ok().
    if (auto t = Required(e, "type", "expected a string")) t->ReadValue(type);
    if (!e.ok() || !ParseType(type, entry.type)) return false;

    if (auto pos = Required(e, "pos", "expected an object")) ReadGroundPosition(*pos, entry.pos);

    switch (entry.type) {
        case ObjectType::Building:
            // An absent or null sub-type leaves the optional empty, which is not the same as an
            // empty string in the data.
            if (auto sub = e.Member("subType")) {
                std::string subType;
                sub->ReadValue(subType);
                entry.subType = std::move(subType);
            }
            if (auto level = Required(e, "level", "expected an integer")) level->ReadValue(entry.level);
            if (auto colors = e.Member("colors")) {
                ColorCounts counts;
                colors->ForEachMember([&counts](std::string_view id, const JsonReader& count) {
                    // Starts at 0, so a count that cannot be read does not leave a garbage value
                    // in the list.
                    int n = 0;
                    count.ReadValue(n);
                    counts.emplace_back(std::string(id), n);
                });
                entry.colors = std::move(counts);
            }
            break;
        case ObjectType::Enemy:
            if (auto level = Required(e, "level", "expected an integer")) level->ReadValue(entry.level);
            break;
        case ObjectType::Decor:
            if (auto sub = Required(e, "subType", "expected a string")) {
                std::string subType;
                sub->ReadValue(subType);
                entry.subType = std::move(subType);
            }
            break;
    }
    // True means only that the type is known: a position or level may still have failed, so the
    // caller checks the root again before keeping the entry.
    return true;
}

}  // namespace

std::variant<LevelDescription, std::string> LevelDescription::Read(std::string_view text,
                                                                   std::string_view source) {
    engine::Json json;
    std::string error;
    if (!engine::ParseJson(text, source, engine::JsonLimits::Asset(), json, error)) return error;

    const JsonReader root(json, std::string(source));
    LevelDescription out;
    if (auto objects = Required(root, "objects", "expected an array")) {
        objects->ForEachElement([&out, &root](size_t i, const JsonReader& e) {
            // Later entries would only echo the first fault.
            if (!root.ok()) return;
            LevelObjectEntry entry;
            // Set before the entry is read, so skipped entries still take a number: if the second
            // of three has an unknown type, the third keeps index 2 although it is stored second.
            entry.index = i;
            if (ReadEntry(e, entry) && root.ok()) out.objects.push_back(std::move(entry));
        });
    }
    if (auto limits = root.Member("colorLimits"); limits && root.ok()) {
        limits->ForEachElement([&out](size_t, const JsonReader& e) {
            ObjectColorIdCount limit;
            if (!e.ExpectObject()) return;
            e.Read("id", limit.ID);
            e.Read("count", limit.Count);
            out.colorLimits.push_back(std::move(limit));
        });
    }
    if (auto spawn = root.Member("spawnPosition"); spawn && root.ok()) {
        LevelSpawnPosition pose;
        if (auto pos = Required(*spawn, "pos", "expected an object")) ReadGroundPosition(*pos, pose.pos);
        if (auto angle = Required(*spawn, "angle", "expected a number")) angle->ReadValue(pose.angle);
        // Stored even when the pose had a fault, since the check below then discards the whole
        // description.
        out.spawnPosition = pose;
    }
    if (!root.ok()) return root.error();
    return out;
}

std::vector<ObjectColorIdCount> LevelDescription::ReservedColorLimits() const {
    // Works on a copy, so the description keeps its authored limits and a repeated call gives the
    // same result.
    std::vector<ObjectColorIdCount> limits = colorLimits;
    for (const LevelObjectEntry& entry : objects) {
        if (entry.type != ObjectType::Building || !entry.colors) continue;
        // With a limit of 10 for one colour and two buildings asking for 3 and 4 of it, 10 becomes
        // 7 and then 3.
        for (const auto& requirement : *entry.colors) {
            const std::string& color = requirement.first;
            const int count = requirement.second;
            auto limit = std::find_if(limits.begin(), limits.end(),
                                      [&color](const ObjectColorIdCount& l) { return l.ID == color; });
            // Held at the integer limit: huge requirements must not wrap a limit round to a large one.
            if (limit != limits.end()) limit->Count = SaturatingSubtract(limit->Count, count);
        }
    }
    return limits;
}

}  // namespace game
