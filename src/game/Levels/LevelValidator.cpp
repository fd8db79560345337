/*
 * Checks authored level descriptions against the game's configs, object templates and goal
 * pictures, and returns each finding as one line of text. Load comes first: it gathers four
 * configs, the HUD's goal marker and the facts of the listed templates into one Content, which the
 * later calls read. A level goes from ValidateFile through ValidateText to Content::Check, which
 * looks at the text by itself, and on to CheckInWorld once per catalogue entry. As an object may
 * get any template of its list, CheckInWorld works with bounds: largest templates for the budget
 * and the ground, smallest for goals. ValidateCatalogue and ValidateConfiguration examine the
 * shared data instead of a level.
 */
#include "game/Levels/LevelValidator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/core/JsonText.h"
#include "engine/core/Resources.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Configs/ConfigReader.h"
#include "game/Configs/GoalsSpritesConfig.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Configs/PrefabsConfig.h"
#include "game/Views/World/LevelDescription.h"

namespace game {

// Named, not anonymous: the validator's own state holds it.
namespace level_validator_detail {

// What the validator needs of one object template.
struct TemplateFacts {
    std::string error;  // why it could not be read; empty when read
    int parts = 0;      // ObjectPart components anywhere in the tree
    // Stays false when the root has no BoxCollider. CheckInWorld passes over such a template, and
    // an object whose templates all lack one takes no part in the ground and overlap checks.
    bool hasFootprint = false;
    glm::vec2 center{0.0f};  // of the root's box collider, on the ground (x, z)
    glm::vec2 half{0.0f};
    bool turned = false;  // the root carries a rotation of its own
    // Empty unless the root has an EnemyView with an integer level. An empty optional compares
    // unequal to every goal level, so such a template can't count towards a KillUnit goal.
    std::optional<int> enemyLevel;
};

// The HUD's flying goal marker: the pictures its FlyingGoalView picks by colour, and the picture
// its image keeps for any other colour.
struct MarkerFacts {
    bool checked = false;  // false for content without a HUD
    std::string error;     // a problem line: the marker cannot be followed to its pictures
    std::string file;      // "assets/prefabs/UI/FlyingGoal.json"
    std::string viewPath;  // JSON path of the FlyingGoalView
    std::map<std::string, std::string> fields;  // colour -> picture of its field, when set
    std::string imagePath;                      // JSON path of the marker's Image
    std::string imageSprite;                    // its own picture, "" for none
};

}  // namespace level_validator_detail

namespace {

// These three names serve the problem lines; the configs themselves are opened by ReadConfig from
// the assets root. kHudTemplate below is relative to that root and is used to open the file, so
// ReadMarker puts "assets/" in front of it for display.
constexpr const char* kCatalogueFile = "assets/config/LevelsConfig.json";
constexpr const char* kBalanceFile = "assets/config/BalanceConfig.json";
constexpr const char* kGoalIconsFile = "assets/config/GoalsSpritesConfig.json";
constexpr const char* kHudTemplate = "prefabs/UI/Panels/GamePanel.json";
// The colours FlyingGoalView has a picture field for; any other colour shows the marker's image
// as the template has it.
constexpr std::pair<const char*, const char*> kMarkerFields[] = {
    {"Red", "redSprite"}, {"Green", "greenSprite"}, {"Blue", "blueSprite"}, {"Yellow", "yellowSprite"}};
// Footprints that only touch do not overlap; this absorbs the rounding of authored decimals.
constexpr float kTouch = 1e-3f;

using level_validator_detail::MarkerFacts;
using level_validator_detail::TemplateFacts;

// A string member of an object, "" when it is missing or no string (value() would throw).
std::string StringMember(const engine::Json& object, const char* key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// Counts ObjectPart components on this node, then adds the counts of its children recursively. A
// root with one part and two children of three parts each gives 1 + 3 + 3 = 7. find() returns
// end() on JSON that is not an object, so missing lists and odd children add 0 instead of
// throwing.
int CountParts(const engine::Json& node) {
    int n = 0;
    if (auto c = node.find("components"); c != node.end() && c->is_array()) {
        for (const auto& component : *c) {
            if (StringMember(component, "type") == "ObjectPart") ++n;
        }
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const auto& child : *children) n += CountParts(child);
    }
    return n;
}

// Reads one array element and gives the fallback for a value that is no array, an index past its
// end or an element that is no number. Callers can thus pass authored data of any shape.
float ArrayFloat(const engine::Json& array, size_t i, float fallback) {
    if (!array.is_array() || i >= array.size() || !array[i].is_number()) return fallback;
    return array[i].get<float>();
}

// Collects the facts of one template. A failure is left in facts.error and not thrown, so loading
// goes on and CheckInWorld can report the template at each object that may draw it. Callers must
// look at error first, because the other fields keep their defaults after a failure.
TemplateFacts ReadTemplate(const std::filesystem::path& root, const std::string& path) {
    TemplateFacts facts;
    if (std::string why = engine::CheckResourcePath(path); !why.empty()) {
        facts.error = why;
        return facts;
    }
    // rest views into path, which outlives it here. It starts as the whole path so that there is a
    // file name to build even when ResourcePathIn finds no match, as its result is not tested.
    std::string_view rest = path;
    engine::ResourcePathIn(path, "prefabs", &rest);
    const std::filesystem::path file = root / "prefabs" / (std::string(rest) + ".json");
    engine::Json json;
    if (!engine::ReadJsonFile(file, "assets/prefabs/" + std::string(rest) + ".json",
                              engine::JsonLimits::Asset(), json, facts.error)) {
        return facts;
    }
    if (!json.is_object()) {
        facts.error = "not a template object";
        return facts;
    }
    facts.parts = CountParts(json);
    // The x and z entries of the root's own scale, since the footprint lies on the ground; the
    // height at index 1 is not read. A missing entry counts as 1, which leaves the box as
    // authored.
    glm::vec2 scale{1.0f};
    if (auto t = json.find("transform"); t != json.end() && t->is_object()) {
        if (auto s = t->find("scale"); s != t->end())
            scale = {ArrayFloat(*s, 0, 1.0f), ArrayFloat(*s, 2, 1.0f)};
        if (auto r = t->find("rotation"); r != t->end()) {
            // Any angle other than exactly 0 counts as turned, even a full 360. The box is not
            // rotated to match; CheckInWorld switches to the swept circle instead, which covers
            // the box at whatever heading.
            facts.turned = ArrayFloat(*r, 0, 0.0f) != 0.0f || ArrayFloat(*r, 1, 0.0f) != 0.0f ||
                           ArrayFloat(*r, 2, 0.0f) != 0.0f;
        }
    }
    if (auto c = json.find("components"); c != json.end() && c->is_array()) {
        for (const auto& component : *c) {
            if (!component.is_object()) continue;
            const std::string type = StringMember(component, "type");
            // The first BoxCollider on the root gives the footprint and later ones are passed
            // over. Colliders on child nodes are not looked at, unlike parts, which are counted
            // through the whole tree.
            if (type == "BoxCollider" && !facts.hasFootprint) {
                const engine::Json none = engine::Json::array();
                // operator[] on a const JSON object needs the key to exist, hence contains()
                // first. The empty array stands in for a missing member and makes ArrayFloat fall
                // back to centre 0 and size 1.
                const engine::Json& center = component.contains("center") ? component["center"] : none;
                const engine::Json& size = component.contains("size") ? component["size"] : none;
                facts.hasFootprint = true;
                facts.center = glm::vec2(ArrayFloat(center, 0, 0.0f), ArrayFloat(center, 2, 0.0f)) * scale;
                // abs keeps the half extents positive under a mirrored scale, which the min and
                // max corners built later depend on. With size (4, 3, 6) and scale (-2, 1, 1) the
                // product is (-8, 6), so half becomes (4, 3). The centre keeps its sign, as
                // mirroring really moves it.
                facts.half =
                    glm::abs(glm::vec2(ArrayFloat(size, 0, 1.0f), ArrayFloat(size, 2, 1.0f)) * scale) * 0.5f;
            } else if (type == "EnemyView" && component.contains("level") &&
                       component["level"].is_number_integer()) {
                // Unlike the collider, a later EnemyView on the root replaces the level of an
                // earlier one.
                facts.enemyLevel = component["level"].get<int>();
            }
        }
    }
    return facts;
}

std::string QuotedId(std::string_view text) {
    return engine::DumpCut(engine::Json(std::string(text)), -1, 80);
}

// "sprites/Goals/PartRed" and "Textures/Goals/PartRed" are the same picture,
// assets/textures/Goals/PartRed.png; other paths stay as they are.
std::string PictureName(const std::string& path) {
    // rest receives what follows the folder name, and both folders lead to the same "textures/"
    // form. Comparing two results therefore tells whether two paths mean the same picture, which
    // ValidateConfiguration relies on.
    std::string_view rest;
    if (engine::ResourcePathIn(path, "sprites", &rest) || engine::ResourcePathIn(path, "textures", &rest))
        return "textures/" + std::string(rest);
    return path;
}

// True when the path passes CheckResourcePath, names a picture folder and has a .png or .jpg file
// under the root. The path check comes before the disk is touched. With the error_code overloads,
// a file system error reads as "no picture" rather than an exception.
bool PictureExists(const std::filesystem::path& root, const std::string& path) {
    if (!engine::CheckResourcePath(path).empty()) return false;
    const std::string name = PictureName(path);
    // rfind with position 0 tests for a prefix. A path that PictureName left unchanged, such as
    // one in another folder, ends here.
    if (name.rfind("textures/", 0) != 0) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(root / (name + ".png"), ec) ||
           std::filesystem::is_regular_file(root / (name + ".jpg"), ec);
}

// The index of the first component of `type` in a template node, if any.
std::optional<size_t> FindComponent(const engine::Json& node, std::string_view type) {
    // Gives an index instead of a pointer because callers also write it into the JSON path of a
    // problem line.
    auto c = node.find("components");
    if (c == node.end() || !c->is_array()) return std::nullopt;
    for (size_t i = 0; i < c->size(); ++i) {
        if (StringMember((*c)[i], "type") == type) return i;
    }
    return std::nullopt;
}

// Follows the chain from the HUD's GamePanelView to the marker template, its FlyingGoalView and
// the Image that view names. It stops at the first broken link with a complete problem line in
// error, so the later fields are to be used when checked is true and error is empty.
MarkerFacts ReadMarker(const std::filesystem::path& root) {
    MarkerFacts m;
    std::error_code ec;
    // Returning before checked is set marks content without a HUD, for which ValidateConfiguration
    // reports nothing about the marker. Once the file exists, every later failure is a problem.
    if (!std::filesystem::is_regular_file(root / kHudTemplate, ec)) return m;
    m.checked = true;
    const std::string hudFile = std::string("assets/") + kHudTemplate;
    engine::Json hud;
    if (!engine::ReadJsonFile(root / kHudTemplate, hudFile, engine::JsonLimits::Asset(), hud, m.error)) return m;
    const std::optional<size_t> view = hud.is_object() ? FindComponent(hud, "GamePanelView") : std::nullopt;
    const std::string markerPath = view ? StringMember(hud["components"][*view], "flyingGoal") : std::string{};
    if (markerPath.empty()) {
        m.error = hudFile + ": /components: no GamePanelView with a \"flyingGoal\" marker template";
        return m;
    }
    std::string_view rest;
    // Both tests must pass before rest is used. The index in *view is safe to read here because a
    // missing view left markerPath empty and returned above.
    if (!engine::CheckResourcePath(markerPath).empty() || !engine::ResourcePathIn(markerPath, "prefabs", &rest)) {
        m.error = fmt::format("{}: /components/{}/flyingGoal: no template at {}", hudFile, *view, QuotedId(markerPath));
        return m;
    }
    m.file = "assets/prefabs/" + std::string(rest) + ".json";
    engine::Json json;
    if (!engine::ReadJsonFile(root / "prefabs" / (std::string(rest) + ".json"), m.file, engine::JsonLimits::Asset(),
                              json, m.error)) {
        return m;
    }
    const std::optional<size_t> flying = json.is_object() ? FindComponent(json, "FlyingGoalView") : std::nullopt;
    if (!flying) {
        m.error = m.file + ": /components: no FlyingGoalView on the marker's root";
        return m;
    }
    m.viewPath = fmt::format("/components/{}", *flying);
    const engine::Json& fields = json["components"][*flying];
    for (const auto& [colour, field] : kMarkerFields) {
        // Unset fields are left out of the map, so a failed lookup later means that the view has
        // no picture for that colour.
        if (std::string picture = StringMember(fields, field); !picture.empty()) m.fields[colour] = picture;
    }
    // goalImage: "." for the root, else child names joined by "/".
    const std::string target = StringMember(fields, "goalImage");
    // An empty goalImage gives a null node, which skips the walk and ends in the "no Image"
    // problem below. For "." the node stays the root and nodePath stays empty.
    const engine::Json* node = target.empty() ? nullptr : &json;
    std::string nodePath;
    if (node && target != ".") {
        size_t from = 0;
        // Takes one name per turn and steps to the first child that bears it. For "Body/Icon" the
        // first turn cuts at 4 and sets from to 5; in the second find() gives npos, min() makes it
        // 9, and from becomes 10, past the size, which ends the loop. A name without a match sets
        // node to null and also ends it.
        while (node && from <= target.size()) {
            const size_t slash = std::min(target.find('/', from), target.size());
            const std::string name = target.substr(from, slash - from);
            const engine::Json* next = nullptr;
            if (auto children = node->find("children"); children != node->end() && children->is_array()) {
                for (size_t i = 0; i < children->size() && !next; ++i) {
                    if (StringMember((*children)[i], "name") == name) {
                        next = &(*children)[i];
                        nodePath += fmt::format("/children/{}", i);
                    }
                }
            }
            node = next;
            from = slash + 1;
        }
    }
    const std::optional<size_t> image = node ? FindComponent(*node, "Image") : std::nullopt;
    if (!image) {
        m.error = m.file + ": " + m.viewPath + "/goalImage: no Image to show the marker's picture";
        return m;
    }
    // nodePath holds child indexes, not names, so the result is a true JSON path such as
    // "/children/0/children/2/components/1".
    m.imagePath = fmt::format("{}/components/{}", nodePath, *image);
    m.imageSprite = StringMember((*node)["components"][*image], "sprite");
    return m;
}

// The ground an object may cover under any draw: a box around its position (buildings keep their
// template's rotation) or, for objects placed at a random heading, the circle their box sweeps.
struct Footprint {
    // Set once a template with a collider has been merged in. Until then min, max and radius are
    // just zeros, so both the ground and the overlap check test this flag first.
    bool known = false;
    bool circle = false;
    glm::vec2 min{0.0f}, max{0.0f};  // box, relative to the position
    float radius = 0.0f;
};

// Distance from the object's position to the farthest corner of its box, which is the radius the
// box sweeps in a full turn. With centre (2, -1) and half (1, 3) the farthest corner lies at (3,
// 4) in absolute terms, so the radius is 5.
float SweptRadius(const TemplateFacts& t) {
    return glm::length(glm::abs(t.center) + t.half);
}

bool Overlap(const Footprint& a, glm::vec2 pa, const Footprint& b, glm::vec2 pb) {
    // Circles of radius 2 and 3 whose centres are 5 apart only touch: 5 < 4.999 is false. Taking
    // kTouch off the sum, not adding it, is what lets neighbours stand edge to edge.
    if (a.circle && b.circle) return glm::length(pa - pb) < a.radius + b.radius - kTouch;
    if (!a.circle && !b.circle) {
        // Boxes overlap when their ranges cross on both axes. Ranges 0 to 4 and 4 to 8 fail on 4 <
        // 3.999, so walls may share an edge.
        const glm::vec2 amin = pa + a.min, amax = pa + a.max, bmin = pb + b.min, bmax = pb + b.max;
        return amin.x < bmax.x - kTouch && bmin.x < amax.x - kTouch && amin.y < bmax.y - kTouch &&
               bmin.y < amax.y - kTouch;
    }
    // One of each shape is left. The two are sorted into box and circle together with their
    // positions, so that the order of the arguments doesn't change the result.
    const Footprint& box = a.circle ? b : a;
    const Footprint& round = a.circle ? a : b;
    const glm::vec2 pbox = a.circle ? pb : pa;
    const glm::vec2 pround = a.circle ? pa : pb;
    // Clamping the circle's centre to the box gives the box point nearest to it. A centre inside
    // the box is its own nearest point, so the distance is 0 and it overlaps for a radius above
    // kTouch.
    const glm::vec2 nearest = glm::clamp(pround, pbox + box.min, pbox + box.max);
    return glm::length(pround - nearest) < round.radius - kTouch;
}

bool OnGround(const Footprint& f, glm::vec2 p, float e) {
    // The edge belongs to the ground: a circle of radius 5 at x = 195 reaches exactly 200 and
    // passes for an extent of 200. No kTouch is applied here, and p.y is the ground's z axis.
    if (f.circle) return std::abs(p.x) + f.radius <= e && std::abs(p.y) + f.radius <= e;
    return p.x + f.min.x >= -e && p.x + f.max.x <= e && p.y + f.min.y >= -e && p.y + f.max.y <= e;
}

std::string ShortNumber(float v) {
    return fmt::format("{:g}", v);
}

// The sub-type record `subType` of a world, with the building fallback the game applies.
template <class Record>
const Record* FindSubType(const std::vector<Record>& records, const std::string& subType) {
    // Gives nullptr when nothing matches; CheckInWorld itself then falls back to the first
    // building sub-type. The pointer leads into records, so it holds as long as that list is
    // unchanged.
    auto it = std::find_if(records.begin(), records.end(),
                           [&subType](const Record& r) { return r.SubTypeID == subType; });
    return it == records.end() ? nullptr : &*it;
}

std::string JoinColours(const std::vector<std::string>& colours) {
    std::string out;
    for (const std::string& c : colours) out += (out.empty() ? "" : ", ") + c;
    return out;
}

}  // namespace

// Everything Load gathers, kept for the life of the validator. The checks are const and take
// nothing from the disk but the existence of pictures and level files, so edited configs or
// templates are not seen until the next Load.
struct LevelValidator::Content {
    std::filesystem::path root;
    LevelsConfig levels;
    PrefabsConfig prefabs;
    BalanceConfig balance;
    GoalsSpritesConfig goalIcons;
    level_validator_detail::MarkerFacts marker;
    std::map<std::string, level_validator_detail::TemplateFacts> templates;

    // The goal icon the goals panel shows for a colour; "" when it shows none.
    std::string ColourIcon(const std::string& colour) const {
        // A path without a picture file behind it counts as no icon, so a caller needs just one
        // test for empty.
        const std::string icon = goalIcons.GetIcon(GoalType::DestroyBuildingPartsColor, colour, 0);
        return PictureExists(root, icon) ? icon : std::string{};
    }

    // at() throws for an unknown path. Load reads every path in the building, decor and enemy
    // lists, and CheckInWorld takes its paths from those same lists, so a new list of templates
    // must be added in Load as well.
    const level_validator_detail::TemplateFacts& Template(const std::string& path) const {
        return templates.at(path);
    }

    // Every catalogue entry whose description is `assetPath`: (world index, level index in it).
    std::vector<std::pair<size_t, size_t>> Entries(const std::string& assetPath) const {
        std::vector<std::pair<size_t, size_t>> out;
        for (size_t w = 0; w < levels.worlds.size(); ++w) {
            const auto& list = levels.worlds[w].Levels();
            for (size_t i = 0; i < list.size(); ++i) {
                if (list[i].Config() == assetPath) out.emplace_back(w, i);
            }
        }
        return out;
    }

    void Check(const std::string& text, const std::string& shownAs, const std::string& assetPath,
               std::vector<std::string>& out) const;
    void CheckInWorld(const LevelDescription& d, const std::string& shownAs, size_t worldIndex,
                      size_t levelIndex, std::vector<std::string>& out) const;
};

namespace {

// Reads one config in two stages: the JSON itself, then its fields through ConfigReader. T::Read
// reports nothing back directly, so the reader has to be asked afterwards whether anything went
// wrong.
template <class T>
bool ReadConfig(const std::filesystem::path& root, const char* name, T& out, std::string& error) {
    const std::string path = std::string("config/") + name + ".json";
    engine::Json json;
    if (!engine::ReadJsonFile(root / path, "assets/" + path, engine::JsonLimits::Asset(), json, error))
        return false;
    ConfigReader reader(json, "assets/" + path);
    if (reader.ExpectObject()) T::Read(reader, out);
    if (!reader.ok()) {
        error = reader.error();
        return false;
    }
    return true;
}

}  // namespace

LevelValidator::LevelValidator(std::unique_ptr<Content> content) : content_(std::move(content)) {}
// Defined here because destroying the unique_ptr needs the complete Content, whose definition is
// in this file.
LevelValidator::~LevelValidator() = default;

std::unique_ptr<LevelValidator> LevelValidator::Load(const std::filesystem::path& assetsRoot,
                                                     std::string& error) {
    auto content = std::make_unique<Content>();
    content->root = assetsRoot;
    // The chain stops at the first config that fails, so error holds that one cause. Configs are
    // required, whereas a broken marker or template is stored as a fact and reported by the
    // checks.
    if (!ReadConfig(assetsRoot, "LevelsConfig", content->levels, error) ||
        !ReadConfig(assetsRoot, "PrefabsConfig", content->prefabs, error) ||
        !ReadConfig(assetsRoot, "BalanceConfig", content->balance, error) ||
        !ReadConfig(assetsRoot, "GoalsSpritesConfig", content->goalIcons, error)) {
        return nullptr;
    }
    content->marker = ReadMarker(assetsRoot);
    auto add = [&content](const std::vector<std::string>& paths) {
        for (const std::string& p : paths) {
            // Several sub-types or worlds may share a template; the count() test makes sure its
            // file is read once.
            if (!content->templates.count(p)) content->templates.emplace(p, ReadTemplate(content->root, p));
        }
    };
    for (const auto& world : content->prefabs.enemyBuildings)
        for (const auto& sub : world.BuildingsBySubTypes) add(sub.prefabs);
    for (const auto& world : content->prefabs.decors)
        for (const auto& sub : world.DecorsBySubType) add(sub.prefabs);
    for (const auto& world : content->prefabs.enemies)
        for (const auto& byLevel : world.EnemiesByLevel) add(byLevel.prefabs);
    return std::unique_ptr<LevelValidator>(new LevelValidator(std::move(content)));
}

std::vector<LevelValidator::ShippedLevel> LevelValidator::ShippedLevels() const {
    std::vector<ShippedLevel> out;
    std::set<std::string> seen;
    for (const auto& world : content_->levels.worlds) {
        for (const auto& level : world.Levels()) {
            // Lists each description once, in catalogue order, even when several entries use it.
            // insert().second is false for one already seen.
            if (!seen.insert(level.Config()).second) continue;
            out.push_back(
                {content_->root / (level.Config() + ".json"), "assets/" + level.Config() + ".json"});
        }
    }
    return out;
}

std::vector<std::string> LevelValidator::ValidateCatalogue() const {
    std::vector<std::string> out;
    const auto& worlds = content_->levels.worlds;
    for (size_t w = 0; w < worlds.size(); ++w) {
        for (size_t i = 0; i < worlds[w].Levels().size(); ++i) {
            const std::string& config = worlds[w].Levels()[i].Config();
            const std::filesystem::path file = content_->root / (config + ".json");
            std::error_code ec;
            // Checks every entry, not each distinct file, since the problem line names the world
            // and level index that a designer must correct. A bad path is refused before the disk
            // is asked.
            if (!engine::CheckResourcePath(config).empty() || !std::filesystem::is_regular_file(file, ec)) {
                out.push_back(fmt::format("{}: /worlds/{}/levels/{}/config: no level description at {}",
                                          kCatalogueFile, w, i, QuotedId(config)));
            }
        }
    }
    return out;
}

std::vector<std::string> LevelValidator::ValidateConfiguration() const {
    std::vector<std::string> out;
    const MarkerFacts& marker = content_->marker;
    // A marker that could not be followed is reported once here, and the loop below then leaves
    // out the marker part for every colour.
    if (marker.checked && !marker.error.empty()) out.push_back(marker.error);
    const auto& icons = content_->goalIcons.goalsColorsSprites;
    const auto& palette = content_->balance.ObjectsColorsSettings;
    for (size_t i = 0; i < palette.size(); ++i) {
        const std::string& id = palette[i].ID;
        const std::string colour = fmt::format("palette colour {} ({}: /ObjectsColorsSettings/{})", QuotedId(id),
                                               kBalanceFile, i);
        // The goals panel takes the first entry of a colour.
        auto entry = std::find_if(icons.begin(), icons.end(), [&id](const auto& e) { return e.ColorID == id; });
        // Filled when the icon is present and its picture exists. An empty value tells the marker
        // check below not to compare, since the icon's own problem is already in the list.
        std::string icon;
        if (entry == icons.end()) {
            out.push_back(fmt::format("{}: /goalsColorsSprites: no goal icon for {}", kGoalIconsFile, colour));
        } else {
            const std::string at = fmt::format("{}: /goalsColorsSprites/{}/Sprite", kGoalIconsFile, entry - icons.begin());
            if (entry->Sprite.empty()) {
                out.push_back(fmt::format("{}: no goal icon for {}", at, colour));
            } else if (!PictureExists(content_->root, entry->Sprite)) {
                out.push_back(fmt::format("{}: no picture at {} for {}", at, QuotedId(entry->Sprite), colour));
            } else {
                icon = entry->Sprite;
            }
        }
        if (!marker.checked || !marker.error.empty()) continue;
        // Starts from the case of a colour without a field of its own, where the marker keeps its
        // image's picture. The loop replaces both values for a colour in kMarkerFields: "Red" is
        // checked at the view's redSprite, while "Purple" stays with the Image's sprite.
        std::string at = marker.imagePath + "/sprite";
        std::string picture = marker.imageSprite;
        for (const auto& [fixed, field] : kMarkerFields) {
            if (id != fixed) continue;
            at = marker.viewPath + "/" + field;
            auto f = marker.fields.find(id);
            // A colour that has a field does not fall back to the image: an unset field leaves
            // picture empty and is reported as showing none.
            picture = f == marker.fields.end() ? std::string{} : f->second;
        }
        if (picture.empty()) {
            out.push_back(fmt::format("{}: {}: the goal marker shows no picture for {}", marker.file, at, colour));
        } else if (!PictureExists(content_->root, picture)) {
            out.push_back(fmt::format("{}: {}: no picture at {} for {}", marker.file, at, QuotedId(picture), colour));
        } else if (!icon.empty() && PictureName(picture) != PictureName(icon)) {
            // Reached when both pictures exist but differ by PictureName, so a "sprites/" path and
            // a "textures/" path to one file don't count as a mismatch.
            out.push_back(fmt::format("{}: {}: the goal marker shows {} for {}, not its goal icon {}", marker.file,
                                      at, QuotedId(picture), colour, QuotedId(icon)));
        }
    }
    return out;
}

bool LevelValidator::ValidateFile(const std::filesystem::path& file, const std::string& shownAs,
                                  std::vector<std::string>& problems) const {
    std::string text, error;
    // A file that cannot be read gives false and appends its error to problems. After a successful
    // read the result is true, however many problems are found, and problems is replaced by the
    // new list.
    if (!engine::ReadTextFile(file, shownAs, engine::JsonLimits::Asset().maxBytes, text, error)) {
        problems.push_back(error);
        return false;
    }
    // ".../levels/Level_01.json" is the asset "levels/Level_01", wherever the copy of the assets is.
    std::string assetPath;
    std::vector<std::string> segments;
    for (const auto& part : file.lexically_normal()) segments.push_back(part.string());
    // Searches from the end so that the last "levels" folder counts:
    // "/work/levels/copy/levels/Level_01.json" gives "levels/Level_01.json", and the suffix is cut
    // below. Without such a folder assetPath stays empty. The path was normalised first, so "."
    // and ".." segments don't get in the way.
    for (size_t i = segments.size(); i-- > 0;) {
        if (segments[i] != "levels") continue;
        for (size_t j = i; j < segments.size(); ++j) assetPath += (j == i ? "" : "/") + segments[j];
        break;
    }
    if (assetPath.size() > 5 && assetPath.substr(assetPath.size() - 5) == ".json")
        assetPath.resize(assetPath.size() - 5);
    problems = ValidateText(text, shownAs, assetPath);
    return true;
}

std::vector<std::string> LevelValidator::ValidateText(const std::string& text, const std::string& shownAs,
                                                      const std::string& assetPath) const {
    std::vector<std::string> out;
    content_->Check(text, shownAs, assetPath, out);
    // A file listed twice in the catalogue is checked once per entry; the same line once.
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (std::string& line : out) {
        // insert() copies the line into seen before the move takes it into unique. The first
        // occurrence keeps its place, so problems stay in the order in which they were found.
        if (seen.insert(line).second) unique.push_back(std::move(line));
    }
    return unique;
}

void LevelValidator::Content::Check(const std::string& text, const std::string& shownAs,
                                    const std::string& assetPath, std::vector<std::string>& out) const {
    // Read yields either a description or an error text. After an error nothing else can be
    // checked, so that line is the whole result.
    auto read = LevelDescription::Read(text, shownAs);
    if (auto* error = std::get_if<std::string>(&read)) {
        out.push_back(*error);
        return;
    }
    const LevelDescription& d = std::get<LevelDescription>(read);
    auto at = [&shownAs](const std::string& path, const std::string& what) {
        return fmt::format("{}: {}: {}", shownAs, path, what);
    };

    // The reader skips entries of another type, as the game does; for a designer they are a typo.
    engine::Json json;
    std::string ignored;
    // Parses the text a second time because the description no longer holds the skipped entries.
    // Every entry must be an object with a string "type" for the direct access below, so this has
    // to stay after the successful Read.
    if (engine::ParseJson(text, shownAs, engine::JsonLimits::Asset(), json, ignored)) {
        const engine::Json& objects = json["objects"];
        for (size_t i = 0; i < objects.size(); ++i) {
            const std::string type = objects[i]["type"].get<std::string>();
            if (type != "building" && type != "enemy" && type != "decor") {
                out.push_back(
                    at(fmt::format("/objects/{}/type", i),
                       fmt::format("unknown object type {} (building, enemy or decor)", QuotedId(type))));
            }
        }
    }

    // Colours must come from the palette.
    const std::vector<std::string> palette = balance.GetColorIDs();
    auto inPalette = [&palette](const std::string& id) {
        return std::find(palette.begin(), palette.end(), id) != palette.end();
    };
    // Problem lines use e.index, the position in the JSON array, and not the position in
    // d.objects, which shifts when an entry is skipped.
    for (const LevelObjectEntry& e : d.objects) {
        if (!e.colors) continue;
        for (const auto& required : *e.colors) {
            if (!inPalette(required.first)) {
                out.push_back(at(fmt::format("/objects/{}/colors/{}", e.index, required.first),
                                 fmt::format("colour {} is not in the palette", QuotedId(required.first))));
            }
        }
    }
    for (size_t i = 0; i < d.colorLimits.size(); ++i) {
        const std::string& id = d.colorLimits[i].ID;
        if (!inPalette(id)) {
            out.push_back(at(fmt::format("/colorLimits/{}/id", i),
                             fmt::format("colour {} is not in the palette", QuotedId(id))));
            continue;
        }
        // Looks for the earliest limit with the same id, which is also the one firstLimit picks in
        // CheckInWorld. With limits for one colour at 0, 2 and 5, both 2 and 5 are reported
        // against 0.
        for (size_t j = 0; j < i; ++j) {
            if (d.colorLimits[j].ID == id) {
                out.push_back(at(fmt::format("/colorLimits/{}/id", i),
                                 fmt::format("a second limit for {} is never used (/colorLimits/{} applies)",
                                             QuotedId(id), j)));
                break;
            }
        }
    }

    // The world decides the ground size, the templates and the goals, so a level without a
    // catalogue entry ends here with just the checks made so far.
    const auto entries = Entries(assetPath);
    if (entries.empty()) {
        out.push_back(
            fmt::format("{}: not in the level catalogue ({} lists no {}), so it has no world to check "
                        "its objects against",
                        shownAs, kCatalogueFile, QuotedId(assetPath)));
        return;
    }
    // A level used by several entries is checked against each one's world and goals. Repeated
    // lines are taken out in ValidateText.
    for (const auto& entry : entries) CheckInWorld(d, shownAs, entry.first, entry.second, out);
}

void LevelValidator::Content::CheckInWorld(const LevelDescription& d, const std::string& shownAs,
                                           size_t worldIndex, size_t levelIndex,
                                           std::vector<std::string>& out) const {
    const LevelsConfig::World& world = levels.worlds[worldIndex];
    const std::string& worldID = world.Name();
    auto at = [&shownAs](const std::string& path, const std::string& what) {
        return fmt::format("{}: {}: {}", shownAs, path, what);
    };
    // The ground of the level's world.
    const float extent = world.Look().groundHalfExtent;
    // Tests the bare point, without any size for whatever spawns there, and a point exactly on the
    // edge passes. A level without a spawn position has nothing to check.
    if (d.spawnPosition) {
        const glm::vec2 p = d.spawnPosition->pos;
        if (std::abs(p.x) > extent || std::abs(p.y) > extent) {
            out.push_back(at("/spawnPosition/pos", fmt::format("({}, {}) is off the ground (x and y from -{} to {})",
                                                               ShortNumber(p.x), ShortNumber(p.y),
                                                               ShortNumber(extent), ShortNumber(extent))));
        }
    }
    auto buildings = std::find_if(prefabs.enemyBuildings.begin(), prefabs.enemyBuildings.end(),
                                  [&worldID](const BuildingConfig& c) { return c.WorldID == worldID; });
    auto decors = std::find_if(prefabs.decors.begin(), prefabs.decors.end(),
                               [&worldID](const DecorConfig& c) { return c.WorldID == worldID; });
    auto enemies = std::find_if(prefabs.enemies.begin(), prefabs.enemies.end(),
                                [&worldID](const EnemyConfig& c) { return c.WorldID == worldID; });

    // Per placed object: the templates it may be drawn from (none when it cannot be placed).
    struct Placed {
        // Both pointers lead into data owned elsewhere, the description and the prefab config, and
        // neither changes during this call.
        const LevelObjectEntry* entry = nullptr;
        const std::vector<std::string>* templates = nullptr;
        std::string what;  // "House", "enemy of level 1"
    };
    std::vector<Placed> placed;
    for (const LevelObjectEntry& e : d.objects) {
        Placed p{&e, nullptr, {}};
        const std::string objectPath = fmt::format("/objects/{}", e.index);
        switch (e.type) {
            case ObjectType::Building: {
                // The sub-type list must have an entry before the code below may take front() as
                // the fallback.
                if (buildings == prefabs.enemyBuildings.end() || buildings->BuildingsBySubTypes.empty()) {
                    out.push_back(at(objectPath, fmt::format("world {} has no building templates", worldID)));
                    break;
                }
                const auto& subTypes = buildings->BuildingsBySubTypes;
                const BuildingTypeConfig* sub = e.subType ? FindSubType(subTypes, *e.subType) : nullptr;
                if (!e.subType) {
                    out.push_back(
                        at(objectPath, fmt::format("a building without a subType: the game falls back to "
                                                   "{} with an error",
                                                   QuotedId(subTypes.front().SubTypeID))));
                } else if (!sub) {
                    out.push_back(
                        at(objectPath + "/subType", fmt::format("unknown building sub-type {} in world {}",
                                                                QuotedId(*e.subType), worldID)));
                }
                // The game builds the fallback; the checks below look at what it would build.
                if (!sub) sub = &subTypes.front();
                p.templates = &sub->prefabs;
                p.what = sub->SubTypeID;
                break;
            }
            case ObjectType::Decor: {
                // Decor has no fallback, so an unknown sub-type leaves templates null and the
                // object is not placed. *e.subType is read without a test here, so a decor entry
                // must come with one.
                const DecorTypeConfig* sub = decors == prefabs.decors.end()
                                                 ? nullptr
                                                 : FindSubType(decors->DecorsBySubType, *e.subType);
                if (!sub) {
                    out.push_back(at(
                        objectPath + "/subType",
                        fmt::format("unknown decor sub-type {} in world {}", QuotedId(*e.subType), worldID)));
                    break;
                }
                p.templates = &sub->prefabs;
                p.what = sub->SubTypeID;
                break;
            }
            case ObjectType::Enemy:
                // The level is an index into EnemiesByLevel and starts at 0, so with three lists
                // the valid levels are 0 to 2. The negative test must come before the cast to
                // size_t, which would turn -1 into a huge index.
                if (enemies == prefabs.enemies.end() || e.level < 0 ||
                    e.level >= static_cast<int>(enemies->EnemiesByLevel.size())) {
                    out.push_back(at(objectPath + "/level",
                                     fmt::format("no enemy of level {} in world {}", e.level, worldID)));
                    break;
                }
                p.templates = &enemies->EnemiesByLevel[static_cast<size_t>(e.level)].prefabs;
                p.what = fmt::format("enemy of level {}", e.level);
                break;
        }
        // The break statements in the switch leave just the switch, so objects that got no
        // templates are dropped here. Their problem is already reported.
        if (!p.templates) continue;
        if (p.templates->empty()) {
            out.push_back(at(objectPath, fmt::format("{} has no templates to draw from", p.what)));
            continue;
        }
        // Goes through the whole list even after a failure, so all unreadable templates are named
        // at once. One is enough to drop the object, because bounds over the rest would not hold
        // for every draw. Thus each entry in placed has at least one template and all of them
        // readable, which the steps below count on.
        bool readable = true;
        for (const std::string& t : *p.templates) {
            if (const TemplateFacts& facts = Template(t); !facts.error.empty()) {
                out.push_back(
                    at(objectPath, fmt::format("template {} cannot be read: {}", QuotedId(t), facts.error)));
                readable = false;
            }
        }
        if (readable) placed.push_back(p);
    }

    // Parts under the largest draw of every object: the level must stay within the budget.
    long long mostParts = 0;
    for (const Placed& p : placed) {
        // One object gets one template, so its largest counts, not the sum. An object with
        // templates of 8, 12 and 10 parts adds 12.
        int most = 0;
        for (const std::string& t : *p.templates) most = std::max(most, Template(t).parts);
        mostParts += most;
    }
    if (mostParts > LevelValidator::kMaxParts) {
        out.push_back(at("/objects", fmt::format("up to {} parts, more than {}", mostParts, LevelValidator::kMaxParts)));
    }

    // Footprints over every template an object may get.
    std::vector<Footprint> footprints(placed.size());
    // Merges all templates of an object into one area that covers every possible draw. The price
    // is that the box may be larger than any single template: ranges 0 to 2 and -3 to 1 merge into
    // -3 to 2.
    for (size_t i = 0; i < placed.size(); ++i) {
        Footprint& f = footprints[i];
        f.circle = placed[i].entry->type != ObjectType::Building;
        bool first = true;
        for (const std::string& path : *placed[i].templates) {
            const TemplateFacts& t = Template(path);
            if (!t.hasFootprint) continue;
            // One turned template makes the whole object a circle. Box and radius are both kept up
            // to date for every template, so it doesn't matter whether the turned one comes first
            // or last.
            if (t.turned) f.circle = true;
            f.radius = std::max(f.radius, SweptRadius(t));
            const glm::vec2 lo = t.center - t.half, hi = t.center + t.half;
            // The first known template must set the corners rather than widen them. Starting from
            // the zero default would pull the position itself into the box, which is wrong for a
            // collider that stands off to one side.
            f.min = first ? lo : glm::min(f.min, lo);
            f.max = first ? hi : glm::max(f.max, hi);
            first = false;
            f.known = true;
        }
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        if (!footprints[i].known) continue;
        const LevelObjectEntry& e = *placed[i].entry;
        if (!OnGround(footprints[i], e.pos, extent)) {
            out.push_back(at(fmt::format("/objects/{}/pos", e.index),
                             fmt::format("{} at ({}, {}) reaches off the ground (x and y from -{} to {})",
                                         placed[i].what, ShortNumber(e.pos.x), ShortNumber(e.pos.y),
                                         ShortNumber(extent), ShortNumber(extent))));
        }
        // Compares with earlier objects alone, so each pair is reported once, at the later object.
        for (size_t j = 0; j < i; ++j) {
            if (!footprints[j].known) continue;
            if (Overlap(footprints[i], e.pos, footprints[j], placed[j].entry->pos)) {
                out.push_back(at(fmt::format("/objects/{}", e.index),
                                 fmt::format("{} overlaps {} at /objects/{}", placed[i].what, placed[j].what,
                                             placed[j].entry->index)));
            }
        }
    }

    // Colouring, as the buildings do it, at its worst: required colours first (dropped beyond the
    // part count), then free draws among the colours the building does not require, each limited
    // colour only while its limit (already charged twice for required parts) is above 0.
    auto firstLimit = [&d](const std::string& id) -> const ObjectColorIdCount* {
        // Only the first limit of a colour applies, in line with the duplicate check in
        // Content::Check. nullptr means that the colour is unlimited.
        auto it = std::find_if(d.colorLimits.begin(), d.colorLimits.end(),
                               [&id](const ObjectColorIdCount& l) { return l.ID == id; });
        return it == d.colorLimits.end() ? nullptr : &*it;
    };
    const std::vector<std::string> palette = balance.GetColorIDs();
    std::map<std::string, long long> requiredTotal;
    for (const Placed& p : placed) {
        // Sums the requirements of all buildings in the level. A negative count is taken as 0, so
        // it can't cancel out another building's demand.
        if (p.entry->type != ObjectType::Building || !p.entry->colors) continue;
        for (const auto& r : *p.entry->colors) requiredTotal[r.first] += std::max(0, r.second);
    }
    std::map<std::string, long long> leastLeft;  // limited colours: what free draws surely may take
    for (const std::string& c : palette) {
        if (const ObjectColorIdCount* limit = firstLimit(c)) {
            // A limit of 10 with 3 required parts in the level leaves 10 - 6 = 4 for free draws;
            // with 6 required it stops at 0. Colours without a limit get no entry, and that
            // absence is how the supply check below recognises them.
            leastLeft[c] = std::max(0LL, static_cast<long long>(limit->Count) - 2 * requiredTotal[c]);
        }
    }

    struct Colouring {
        long long minParts = 0, maxParts = 0, requiredSum = 0;
        std::vector<std::string> candidates;
    };
    std::map<std::string, long long> surelyOfColour;
    long long surelyParts = 0;  // building and decor parts under the smallest templates
    std::vector<std::pair<const Placed*, Colouring>> coloured;
    for (const Placed& p : placed) {
        if (p.entry->type == ObjectType::Enemy) continue;
        Colouring c;
        // -1 marks "no template seen yet", because 0 is a valid part count. placed holds no empty
        // template lists, so the value is a real count after the loop.
        c.minParts = -1;
        std::string smallest;
        for (const std::string& path : *p.templates) {
            const int n = Template(path).parts;
            if (c.minParts < 0 || n < c.minParts) {
                c.minParts = n;
                smallest = path;
            }
            c.maxParts = std::max<long long>(c.maxParts, n);
        }
        // Decor parts are added here too and count towards the DestroyBuildings goal. Decor then
        // leaves the loop, since the colour rules below concern buildings.
        surelyParts += c.minParts;
        if (p.entry->type != ObjectType::Building) continue;
        const ColorCounts none;
        const ColorCounts& required = p.entry->colors ? *p.entry->colors : none;
        for (const auto& r : required) c.requiredSum += std::max(0, r.second);
        // The smallest template decides: if it has room for the requirements, the larger ones do
        // too. Requiring 7 parts from templates of 5 and 9 is reported, because the draw may give
        // the 5.
        if (c.requiredSum > c.minParts) {
            out.push_back(
                at(fmt::format("/objects/{}/colors", p.entry->index),
                   fmt::format("requires {} coloured parts, but template {} of {} has only {}: the rest "
                               "are dropped",
                               c.requiredSum, QuotedId(smallest), p.what, c.minParts)));
        }
        // What the smallest template surely colours. With 5 parts and requirements of 4 Red and 3
        // Blue, 5 of the 7 are kept. The 2 dropped may all be Red or all Blue, so Red surely gets
        // 5 - 3 = 2 and Blue 5 - 4 = 1.
        const long long sureRequired = std::min(c.minParts, c.requiredSum);
        for (const auto& r : required) {
            // The dropped requirements may all be this colour's.
            surelyOfColour[r.first] += std::max(0LL, sureRequired - (c.requiredSum - std::max(0, r.second)));
        }
        for (const std::string& colour : palette) {
            // A colour the building requires is no candidate for its free parts, even when the
            // required count is 0, because the test looks at the id alone.
            const bool isRequired = std::any_of(required.begin(), required.end(),
                                                [&colour](const auto& r) { return r.first == colour; });
            if (!isRequired) c.candidates.push_back(colour);
        }
        coloured.emplace_back(&p, std::move(c));
    }

    // Limits run out when the free parts of a building and of those before it that can take its
    // candidates outnumber what the limits surely leave; the game then logs "No colors to
    // randomize" and paints with the first palette colour. The first building it can happen to is
    // the problem; later ones only follow from it.
    for (size_t i = 0; i < coloured.size(); ++i) {
        const Colouring& c = coloured[i].second;
        // A single candidate without a limit is enough for the free draws of this building to go
        // on forever, so its limits cannot run out.
        const bool unlimited =
            std::any_of(c.candidates.begin(), c.candidates.end(),
                        [&leastLeft](const std::string& k) { return !leastLeft.count(k); });
        if (unlimited) continue;
        long long demand = 0;
        // Adds up the free parts of this building and of earlier ones that share a candidate, each
        // under its largest template. An earlier building counts in full even if it could draw
        // other colours, because in the worst case it takes the shared ones.
        for (size_t j = 0; j <= i; ++j) {
            const Colouring& earlier = coloured[j].second;
            const bool shares =
                std::any_of(earlier.candidates.begin(), earlier.candidates.end(), [&c](const auto& k) {
                    return std::find(c.candidates.begin(), c.candidates.end(), k) != c.candidates.end();
                });
            if (shares) demand += earlier.maxParts - std::min(earlier.maxParts, earlier.requiredSum);
        }
        // Say the limits leave 4 Red and 3 Blue, and two buildings have 5 free parts each. The
        // first needs 5 of 7 and passes; the second brings the demand to 10 and is reported.
        long long supply = 0;
        for (const std::string& k : c.candidates) supply += leastLeft[k];
        if (demand > supply) {
            out.push_back(at(
                fmt::format("/objects/{}", coloured[i].first->entry->index),
                fmt::format("colour limits can run out: up to {} freely coloured parts here and before "
                            "may draw {}, whose limits surely leave {}",
                            demand, c.candidates.empty() ? "no colour" : JoinColours(c.candidates), supply)));
            break;
        }
    }

    // Goals, against what every build surely has.
    const auto& goals = world.Levels()[levelIndex].Goals();
    for (size_t g = 0; g < goals.size(); ++g) {
        const LevelGoal& goal = goals[g];
        const std::string goalAt =
            fmt::format("{}: /worlds/{}/levels/{}/goals/{}", kCatalogueFile, worldIndex, levelIndex, g);
        switch (goal.Type) {
            case GoalType::DestroyBuildingPartsColor: {
                if (std::find(palette.begin(), palette.end(), goal.Color) == palette.end()) {
                    out.push_back(
                        fmt::format("{}: colour {} is not in the palette", goalAt, QuotedId(goal.Color)));
                    break;
                }
                // A missing icon doesn't end the case: the count below is still checked, as the
                // two problems are independent. A colour outside the palette does end it.
                if (ColourIcon(goal.Color).empty()) {
                    out.push_back(fmt::format("{}: colour {} has no goal icon ({})", goalAt, QuotedId(goal.Color),
                                              kGoalIconsFile));
                }
                // operator[] gives 0 for a colour that no building requires, so such a goal fails
                // for any positive count. Freely drawn parts may happen to have the colour but are
                // not certain, so they don't count.
                const long long sure = surelyOfColour[goal.Color];
                if (sure < goal.Count) {
                    out.push_back(
                        fmt::format("{}: needs {} {} parts, but {} surely colours only {} (its buildings' "
                                    "required colours)",
                                    goalAt, goal.Count, goal.Color, shownAs, sure));
                }
                break;
            }
            case GoalType::DestroyBuildings:
                // Compares a number of parts, not of buildings, and takes the smallest templates,
                // so the goal can be met whatever is drawn.
                if (surelyParts < goal.Count) {
                    out.push_back(
                        fmt::format("{}: needs {} parts, but {} surely has only {} (smallest templates)",
                                    goalAt, goal.Count, shownAs, surelyParts));
                }
                break;
            case GoalType::KillUnit: {
                long long sure = 0;
                for (const Placed& p : placed) {
                    if (p.entry->type != ObjectType::Enemy) continue;
                    // An enemy counts when every template it may get has the goal's level. The
                    // level is taken from the template's EnemyView, not from the entry's own
                    // level, which merely chose the list. An enemy with one differing template
                    // might not fit the goal and is left out.
                    const bool all = std::all_of(
                        p.templates->begin(), p.templates->end(),
                        [this, &goal](const auto& t) { return Template(t).enemyLevel == goal.Level; });
                    if (all) ++sure;
                }
                if (sure < goal.Count) {
                    out.push_back(fmt::format("{}: needs {} units of level {}, but {} surely places only {}",
                                              goalAt, goal.Count, goal.Level, shownAs, sure));
                }
                break;
            }
        }
    }
}

}  // namespace game
