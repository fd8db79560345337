/*
 * Checks templates, which are object trees described in JSON, and copies of live objects. The
 * fixture registers component types under text names with their fields; JsonPrefab::Parse uses
 * those names to turn text into a prefab, and Instantiate builds objects from it. InstantiateCopy
 * does the same from an existing tree, pointing references inside the tree at the copy.
 * Registration has to come before parsing, because unknown types, fields and assets are rejected
 * there. The later tests load the same templates from files through Resources, with caching and
 * references between templates.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonPrefab.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"

namespace {

using engine::Component;
using engine::ComponentRegistry;
using engine::GameObject;
using engine::Handle;
using engine::JsonPrefab;
using engine::Transform;

enum class Mood { Calm, Angry };
const char* ToString(Mood m) { return m == Mood::Calm ? "Calm" : "Angry"; }
// Matching is exact and case-sensitive. On any other text, such as "Happy", it returns false and
// leaves out unchanged, so the caller must check the result before using the value.
bool Parse(std::string_view text, Mood& out) {
    if (text == "Calm") {
        out = Mood::Calm;
    } else if (text == "Angry") {
        out = Mood::Angry;
    } else {
        return false;
    }
    return true;
}

class Wheel : public Component {
public:
    float radius = 0.5f;
};

class Part : public Component {
public:
    int weight = 1;
};
// Adds nothing to Part but its type, so a test can check that a reference declared for the base
// class accepts an object whose component is the derived one.
class Hatch final : public Part {};

// Has one member for each kind of field the registry is tested with: numbers, a flag, text,
// vectors, a rotation, an enum, lists, object and component references, an asset and a property
// behind a getter and setter. A new kind of field needs a member here, a line in
// RegisterTestComponents and a value in the tests.
class Mover : public Component {
public:
    float speed = 1.0f;
    int hits = 0;
    bool armed = false;
    std::string label;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 tint{1.0f};
    // The first number is w, so this is the identity rotation.
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Mood mood = Mood::Calm;
    std::vector<int> steps;
    std::vector<Mood> moods;
    Handle<GameObject> target;
    Handle<Wheel> wheel;
    std::vector<Handle<Wheel>> wheels;
    Handle<Transform> anchor;
    Handle<Part> part;  // may point at a Hatch
    // Names another template by its resource path, unlike the handles above, which name objects
    // inside the same tree.
    std::shared_ptr<engine::Prefab> spawn;

    float power() const { return power_; }
    void SetPower(float value) { power_ = std::min(value, 10.0f); }  // capped: shows the setter ran

    // Records what was visible when Awake ran. Neither record is registered as a field, so an
    // instance or copy can only get these values from its own Awake, which proves that fields and
    // references were set first.
    void Awake() override {
        speedAtAwake = speed;
        targetAtAwake = target.Get();
    }
    // The start value differs from speed's default of 1, so an Awake that never ran can be told
    // from one that ran too early.
    float speedAtAwake = -1.0f;
    GameObject* targetAtAwake = nullptr;

private:
    float power_ = 0.0f;
};

// Stands in for RectTransform: a transform type with fields of its own.
class Panel : public Transform {
public:
    // Read from the "transform" block of an object, next to "position", and not from its component
    // list.
    glm::vec2 size{0.0f};
};

// Carries no registration: copies must leave it out.
class Unregistered : public Component {};

// Called from the fixture's constructor, so it runs again for each test. The names given here are
// the exact "type" values and keys the JSON must use, and they appear in the expected error texts,
// so renaming one means changing the templates and the rejection table too. Panel goes through
// RegisterTransform, which makes it valid as a transform type but not as a component.
void RegisterTestComponents() {
    ComponentRegistry::RegisterTransform<Panel>("Panel").Field("size", &Panel::size);
    ComponentRegistry::Register<Wheel>("Wheel").Field("radius", &Wheel::radius);
    ComponentRegistry::Register<Part>("Part").Field("weight", &Part::weight);
    // Hatch lists the inherited weight under its own name, so a template can set it on a Hatch
    // directly.
    ComponentRegistry::Register<Hatch>("Hatch").Field("weight", &Hatch::weight);
    // Most entries bind a data member. The last one binds a getter and a setter instead, so
    // loading and copying power goes through SetPower and its cap.
    ComponentRegistry::Register<Mover>("Mover")
        .Field("speed", &Mover::speed)
        .Field("hits", &Mover::hits)
        .Field("armed", &Mover::armed)
        .Field("label", &Mover::label)
        .Field("size", &Mover::size)
        .Field("offset", &Mover::offset)
        .Field("tint", &Mover::tint)
        .Field("turn", &Mover::turn)
        .Field("mood", &Mover::mood)
        .Field("steps", &Mover::steps)
        .Field("moods", &Mover::moods)
        .Field("target", &Mover::target)
        .Field("wheel", &Mover::wheel)
        .Field("wheels", &Mover::wheels)
        .Field("anchor", &Mover::anchor)
        .Field("part", &Mover::part)
        .Field("spawn", &Mover::spawn)
        .Field("power", &Mover::power, &Mover::SetPower);
}

// A quaternion and its negative describe the same rotation, so the dot product of two equal
// rotations may be 1 or -1, hence the absolute value. Both inputs must have unit length. The dot
// is the cosine of half the angle between them, so a tolerance of 1e-5 lets through a difference
// of about half a degree.
void ExpectQuatNear(const glm::quat& a, const glm::quat& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

class TemplateTest : public testsupport::EngineTest {
protected:
    TemplateTest() {
        engine::RegisterAudioComponents();
        RegisterTestComponents();
        // 4800 samples at 48000 per second make a clip of 0.1 s. It has to be registered before a
        // template naming "Test/Beep" is parsed, since a path without an asset is an error at that
        // point.
        beep_ = engine::AudioClip::FromSamples("beep", std::vector<float>(4800, 0.1f), 1, 48000);
        engine::Resources::Register("Test/Beep", beep_);
    }
    // Kept so tests can check that a source holds this very clip and not an equal one.
    std::shared_ptr<engine::AudioClip> beep_;
};

// Five objects: Tank, Body, Wheel under Body, Spare and Turret. Paths such as "Body/Wheel" start
// below the root, and "." is the root itself. Mover comes first and refers to objects described
// further down, so references can't be resolved in reading order. The layer appears once as a name
// and once as a number, and a power of 50 is above the setter's cap on purpose.
constexpr std::string_view kTank = R"({
  "name": "Tank",
  "layer": "Enemy",
  "tag": "Target",
  "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
  "components": [
    { "type": "Mover", "speed": 4.5, "hits": 3, "armed": true, "label": "tank", "size": [1, 2],
      "offset": [0, 1, 0], "tint": [1, 0, 0, 1], "turn": [0, 0, 45], "mood": "Angry", "steps": [1, 2, 3],
      "moods": ["Angry", "Calm"], "target": "Body", "wheel": "Body/Wheel", "wheels": ["Body/Wheel", "Spare"],
      "anchor": ".", "part": "Turret", "power": 50 },
    { "type": "AudioSource", "clip": "Test/Beep", "volume": 0.5, "loop": true },
    { "type": "Wheel", "enabled": false }
  ],
  "children": [
    { "name": "Body", "layer": 3, "active": false,
      "children": [ { "name": "Wheel", "components": [ { "type": "Wheel", "radius": 2 } ] } ] },
    { "name": "Spare", "components": [ { "type": "Wheel", "radius": 1 } ] },
    { "name": "Turret", "transform": { "position": [0, 1, 0] }, "components": [ { "type": "Hatch", "weight": 7 } ] }
  ]
})";

TEST_F(TemplateTest, JsonRoundTripBuildsTheTreeWithFieldsAndInternalReferences) {
    auto prefab = JsonPrefab::Parse(kTank, "tank.json");
    // On failure the first logged error is printed, as the null prefab alone would not say what
    // was wrong with the text.
    ASSERT_TRUE(prefab) << (log().errors().empty() ? "" : log().errors()[0]);
    EXPECT_EQ(prefab->objectCount(), 5);
    GameObject& parent = GameObject::Create("Level");
    GameObject& a = engine::Instantiate(*prefab, &parent.transform());
    // A second instance of the same prefab shows that building one leaves the template reusable
    // and that references do not leak between instances.
    GameObject& b = engine::Instantiate(*prefab, &parent.transform());
    EXPECT_TRUE(log().errors().empty());

    for (GameObject* tank : {&a, &b}) {
        EXPECT_EQ(tank->name, "Tank");
        EXPECT_EQ(tank->tag, "Target");
        EXPECT_EQ(tank->layer(), engine::LayerMask::NameToLayer("Enemy"));
        EXPECT_EQ(tank->transform().parent(), &parent.transform());
        EXPECT_EQ(tank->transform().localPosition(), glm::vec3(1, 2, 3));
        EXPECT_EQ(tank->transform().localScale(), glm::vec3(2, 2, 2));
        ExpectQuatNear(tank->transform().localRotation(), engine::math::Euler(0, 90, 0));

        Transform* body = tank->transform().Find("Body");
        Transform* wheel = tank->transform().Find("Body/Wheel");
        Transform* spare = tank->transform().Find("Spare");
        Transform* turret = tank->transform().Find("Turret");
        // Stops the test here if a path is not found, since the lines below dereference all four
        // pointers.
        ASSERT_TRUE(body && wheel && spare && turret);
        EXPECT_EQ(body->gameObject().layer(), 3);
        EXPECT_FALSE(body->gameObject().activeSelf());
        EXPECT_TRUE(wheel->gameObject().activeSelf());
        // Wheel is active itself but sits under Body, which the template switches off.
        EXPECT_FALSE(wheel->gameObject().activeInHierarchy());
        EXPECT_EQ(turret->localPosition(), glm::vec3(0, 1, 0));
        EXPECT_EQ(wheel->gameObject().GetComponent<Wheel>()->radius, 2.0f);

        auto* mover = tank->GetComponent<Mover>();
        ASSERT_TRUE(mover);
        EXPECT_EQ(mover->speed, 4.5f);
        EXPECT_EQ(mover->hits, 3);
        EXPECT_TRUE(mover->armed);
        EXPECT_EQ(mover->label, "tank");
        EXPECT_EQ(mover->size, glm::vec2(1, 2));
        EXPECT_EQ(mover->offset, glm::vec3(0, 1, 0));
        EXPECT_EQ(mover->tint, glm::vec4(1, 0, 0, 1));
        ExpectQuatNear(mover->turn, engine::math::Euler(0, 0, 45));
        EXPECT_EQ(mover->mood, Mood::Angry);
        EXPECT_EQ(mover->steps, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(mover->moods, (std::vector<Mood>{Mood::Angry, Mood::Calm}));
        EXPECT_EQ(mover->power(), 10.0f) << "set through the setter, which caps it";
        // References land in this instance, not in the other one.
        EXPECT_EQ(mover->target.Get(), &body->gameObject());
        EXPECT_EQ(mover->wheel.Get(), wheel->gameObject().GetComponent<Wheel>());
        ASSERT_EQ(mover->wheels.size(), 2u);
        EXPECT_EQ(mover->wheels[0].Get(), wheel->gameObject().GetComponent<Wheel>());
        EXPECT_EQ(mover->wheels[1].Get(), spare->gameObject().GetComponent<Wheel>());
        EXPECT_EQ(mover->anchor.Get(), &tank->transform());
        // The template only names the object Turret. The field asks for a Part, and the Hatch
        // found there satisfies it.
        EXPECT_EQ(mover->part.Get(), turret->gameObject().GetComponent<Hatch>());
        EXPECT_EQ(turret->gameObject().GetComponent<Hatch>()->weight, 7);
        // Awake ran after the fields and references were in place.
        EXPECT_EQ(mover->speedAtAwake, 4.5f);
        EXPECT_EQ(mover->targetAtAwake, &body->gameObject());

        auto* source = tank->GetComponent<engine::AudioSource>();
        ASSERT_TRUE(source);
        EXPECT_EQ(source->clip, beep_);
        EXPECT_EQ(source->volume, 0.5f);
        EXPECT_TRUE(source->loop);
        EXPECT_TRUE(source->isPlaying()) << "playOnAwake with the template's clip";

        // Only the root's own component is returned, not those on Body/Wheel and Spare, so the
        // count is 1.
        auto wheels = tank->GetComponents<Wheel>();
        ASSERT_EQ(wheels.size(), 1u);
        EXPECT_FALSE(wheels[0]->enabled());
    }
    // Compares the two instances directly: each Mover must point at its own Body.
    EXPECT_NE(a.GetComponent<Mover>()->target.Get(), b.GetComponent<Mover>()->target.Get());
}

TEST_F(TemplateTest, RootNameDefaultsAndInstanceGoesToTheSceneWithoutParent) {
    // The third argument names a root that has no "name" of its own. It does not reach the
    // children: the empty child object gets the general default, "GameObject".
    auto prefab = JsonPrefab::Parse(R"({ "children": [ {} ] })", "x.json", "Basic");
    ASSERT_TRUE(prefab);
    GameObject& go = engine::Instantiate(*prefab);
    EXPECT_EQ(go.name, "Basic");
    EXPECT_EQ(go.transform().parent(), nullptr);
    ASSERT_EQ(go.transform().childCount(), 1);
    EXPECT_EQ(go.transform().GetChild(0)->gameObject().name, "GameObject");
}

struct RejectCase {
    // Printed when a check fails, and also turned into the test's name at the end of the table, so
    // each case needs its own text.
    const char* what;
    std::string json;
    // Positions are line and column, counted from 1. The text {"name": with its trailing space is
    // 9 characters long, so the missing value is reported at column 10. In the overflow case,
    // 1e999 begins at column 44.
    std::string error;  // after "bad.json: " (after "bad.json" when it starts with the position, ":1:2: ")
};

// Deriving from the fixture as well as the parameter interface gives each case the registered
// component types, without which "Mover" and "Wheel" would be unknown too.
class TemplateRejection : public TemplateTest, public ::testing::WithParamInterface<RejectCase> {};

TEST_P(TemplateRejection, OneErrorNamingFileAndPathAndNothingBuilt) {
    const RejectCase& c = GetParam();
    // Taken before parsing, so the last check can show that a rejected template leaves no
    // half-built objects behind.
    const size_t objectsBefore = engine().objectCount();
    auto prefab = JsonPrefab::Parse(c.json, "assets/prefabs/bad.json");
    EXPECT_FALSE(prefab);
    auto errors = log().errors();
    ASSERT_EQ(errors.size(), 1u) << c.what;
    // Joins file and message in one of two forms. An error in the text itself gives
    // "bad.json:1:10: not JSON", and an error in the content gives "bad.json: /layer: layer 40 is
    // out of range".
    const std::string expected = std::string("assets/prefabs/bad.json") + (c.error[0] == ':' ? "" : ": ") + c.error;
    // rfind with position 0 can only match at the very start, so this is a prefix test. The table
    // may therefore leave out the tail of a message, such as the parser's own details after
    // "syntax error".
    EXPECT_EQ(errors[0].rfind(expected, 0), 0u)
        << c.what << "\n  got: " << errors[0];
    EXPECT_EQ(engine().objectCount(), objectsBefore);
}

// Each case holds a single fault, since exactly one error is expected. Numbers in a path count
// from 0, so /components/1 is the second component. The integer cases sit just past a limit:
// 2147483648 is one more than a 32-bit int holds, and 18446744073709551615 fits only an unsigned
// 64-bit one. In the depth case the prefix is 28 characters and opens 4 levels, so the 125th extra
// bracket opens level 129, at column 28 + 125 = 153.
INSTANTIATE_TEST_SUITE_P(
    Faults, TemplateRejection,
    ::testing::Values(
        RejectCase{"unknown component", R"({"components": [{"type": "Mover"}, {"type": "Nope"}]})",
                   R"(/components/1/type: unknown component type "Nope")"},
        RejectCase{"bad field type",
                   R"({"children": [{"components": [{"type": "Wheel"}, {"type": "Mover", "speed": "fast"}]}]})",
                   "/children/0/components/1/speed: expected a number"},
        RejectCase{"unknown field", R"({"components": [{"type": "Mover", "sped": 1}]})",
                   "/components/0/sped: unknown field of Mover"},
        RejectCase{"dangling reference",
                   R"({"components": [{"type": "Mover", "target": "Body/Nope"}], "children": [{"name": "Body"}]})",
                   R"(/components/0/target: no object "Body/Nope" in this template)"},
        RejectCase{"reference to an object without the component",
                   R"({"components": [{"type": "Mover", "wheel": "Body"}], "children": [{"name": "Body"}]})",
                   R"(/components/0/wheel: object "Body" has no Wheel)"},
        RejectCase{"reference of the wrong kind inside a list",
                   R"({"components": [{"type": "Mover", "wheels": [".", 3]}, {"type": "Wheel"}]})",
                   "/components/0/wheels/1: expected an object path (text) or null"},
        RejectCase{"bad layer name", R"({"children": [{}, {"layer": "Enemyy"}]})",
                   R"(/children/1/layer: unknown layer "Enemyy")"},
        RejectCase{"layer out of range", R"({"layer": 40})", "/layer: layer 40 is out of range 0..31"},
        RejectCase{"unknown object key", R"({"childs": []})", "/childs: unknown key"},
        RejectCase{"bad enum name", R"({"components": [{"type": "Mover", "mood": "Happy"}]})",
                   "/components/0/mood: expected one of Calm, Angry"},
        RejectCase{"bad list element", R"({"components": [{"type": "Mover", "steps": [1, 2.5]}]})",
                   "/components/0/steps/1: expected an integer"},
        RejectCase{"vector of the wrong size", R"({"components": [{"type": "Mover", "offset": [1, 2]}]})",
                   "/components/0/offset: expected an array of 3 numbers"},
        RejectCase{"missing asset", R"({"components": [{"type": "AudioSource", "clip": "Nope/Clip"}]})",
                   R"(/components/0/clip: no asset of the field's kind at "Nope/Clip")"},
        RejectCase{"unknown transform field", R"({"children": [{"transform": {"pos": [0, 0, 0]}}]})",
                   "/children/0/transform/pos: unknown field of Transform"},
        RejectCase{"bad enabled flag", R"({"components": [{"type": "Wheel", "enabled": 1}]})",
                   "/components/0/enabled: expected true or false"},
        RejectCase{"component without type", R"({"components": [{"radius": 1}]})", "/components/0: missing \"type\""},
        RejectCase{"not an object", R"([1, 2])", "/: expected an object"},
        RejectCase{"not JSON", R"({"name": )", ":1:10: not JSON: syntax error"},
        RejectCase{"number no double holds", R"({"components": [{"type": "Mover", "speed": 1e999}]})",
                   ":1:44: number overflow parsing '1e999'"},
        RejectCase{"float out of range", R"({"components": [{"type": "Mover", "speed": -1e300}]})",
                   "/components/0/speed: number out of 32-bit float range"},
        RejectCase{"integer past 64 bits", R"({"components": [{"type": "Mover", "steps": [18446744073709551615]}]})",
                   "/components/0/steps/0: integer out of range"},
        RejectCase{"integer past 32 bits", R"({"components": [{"type": "Mover", "steps": [2147483648]}]})",
                   "/components/0/steps/0: integer out of range"},
        RejectCase{"enum by number", R"({"components": [{"type": "Mover", "mood": 1}]})",
                   "/components/0/mood: expected one of Calm, Angry"},
        RejectCase{"nested past the depth limit",
                   (std::string(R"({"children": [{"children": [)") + std::string(200, '[') + std::string(200, ']') +
                    "]}]}"),
                   ":1:153: nested deeper than 128 levels"}),
    [](const auto& p) { return testsupport::CaseName(p.param.what); });

// ---- copies of live objects ----

TEST_F(TemplateTest, CopyRemapsInternalReferencesAndKeepsExternalOnes) {
    GameObject& outside = GameObject::Create("Outside");
    // Lies outside the tree to be copied, so references to it must come through unchanged.
    auto& outsideWheel = outside.AddComponent<Wheel>();

    GameObject& original = GameObject::Create("Truck");
    original.SetLayer(7);
    original.tag = "Target";
    original.transform().SetLocalPosition({5, 0, 1});
    auto& mover = original.AddComponent<Mover>();
    GameObject& body = GameObject::Create("Body", &original.transform());
    body.SetLayer(3);
    body.transform().SetLocalEulerAngles({0, 30, 0});
    auto& bodyWheel = body.AddComponent<Wheel>();
    bodyWheel.radius = 3.0f;
    bodyWheel.SetEnabled(false);
    // Its type is unknown to the registry, so the copy can't recreate it; the test expects it to
    // be left out with one warning naming the object's path.
    body.AddComponent<Unregistered>();
    GameObject& hidden = GameObject::Create("Hidden", &body.transform());
    hidden.SetActive(false);

    mover.speed = 9.0f;
    mover.mood = Mood::Angry;
    mover.SetPower(2.0f);
    mover.steps = {4, 5};
    mover.target = Handle<GameObject>(&body);
    mover.wheel = Handle<Wheel>(&outsideWheel);
    // Mixes an inner and an outer reference, so each list element has to be decided separately and
    // not the list as a whole.
    mover.wheels = {Handle<Wheel>(&bodyWheel), Handle<Wheel>(&outsideWheel)};
    mover.anchor = Handle<Transform>(&hidden.transform());
    // Clears what the setup may have logged, so the warning count below belongs to the copy alone.
    log().Clear();

    GameObject& copy = engine::InstantiateCopy(original);
    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.name, "Truck");
    EXPECT_EQ(copy.layer(), 7);
    EXPECT_EQ(copy.tag, "Target");
    // The copy is made without a parent, so its world position equals the local position set on
    // the original.
    EXPECT_EQ(copy.transform().position(), glm::vec3(5, 0, 1));
    Transform* copyBody = copy.transform().Find("Body");
    Transform* copyHidden = copy.transform().Find("Body/Hidden");
    ASSERT_TRUE(copyBody && copyHidden);
    EXPECT_EQ(copyBody->gameObject().layer(), 3);
    ExpectQuatNear(copyBody->localRotation(), body.transform().localRotation());
    EXPECT_FALSE(copyHidden->gameObject().activeSelf());

    auto* copyWheel = copyBody->gameObject().GetComponent<Wheel>();
    ASSERT_TRUE(copyWheel);
    EXPECT_NE(copyWheel, &bodyWheel);
    EXPECT_EQ(copyWheel->radius, 3.0f);
    EXPECT_FALSE(copyWheel->enabled());
    EXPECT_FALSE(copyBody->gameObject().GetComponent<Unregistered>());
    ASSERT_EQ(log().warnings().size(), 1u);
    EXPECT_NE(log().warnings()[0].find("Truck/Body"), std::string::npos) << log().warnings()[0];

    auto* copyMover = copy.GetComponent<Mover>();
    ASSERT_TRUE(copyMover);
    EXPECT_EQ(copyMover->speed, 9.0f);
    EXPECT_EQ(copyMover->mood, Mood::Angry);
    EXPECT_EQ(copyMover->power(), 2.0f) << "copied through the getter and the setter";
    EXPECT_EQ(copyMover->steps, (std::vector<int>{4, 5}));
    EXPECT_EQ(copyMover->target.Get(), &copyBody->gameObject()) << "inside: remapped";
    EXPECT_EQ(copyMover->wheel.Get(), &outsideWheel) << "outside: kept";
    ASSERT_EQ(copyMover->wheels.size(), 2u);
    EXPECT_EQ(copyMover->wheels[0].Get(), copyWheel);
    EXPECT_EQ(copyMover->wheels[1].Get(), &outsideWheel);
    EXPECT_EQ(copyMover->anchor.Get(), copyHidden);
    // The original's speed was set after AddComponent, so this value can't be explained by the
    // original's setup; the copy's own Awake must have seen the finished fields.
    EXPECT_EQ(copyMover->speedAtAwake, 9.0f) << "Awake after the fields";
    EXPECT_EQ(copyMover->targetAtAwake, &copyBody->gameObject());
    EXPECT_EQ(mover.target.Get(), &body) << "the original is untouched";
}

TEST_F(TemplateTest, CopyUnderItselfCopiesTheTreeOnce) {
    GameObject& original = GameObject::Create("Root");
    GameObject::Create("A", &original.transform());
    GameObject::Create("B", &original.transform());
    const size_t before = engine().objectCount();
    // The copy becomes a child of the tree it is made from. Walking the children while adding to
    // them could pick up the copy itself and never end, so the set of objects must be settled
    // beforehand. Root, A and B give 3 new objects, and the copy has 2 children although the
    // original now has 3.
    GameObject& copy = engine::InstantiateCopy(original, &original.transform());
    EXPECT_EQ(engine().objectCount(), before + 3);
    EXPECT_EQ(copy.transform().parent(), &original.transform());
    EXPECT_EQ(copy.transform().childCount(), 2);
}

TEST_F(TemplateTest, CopyOfAnInstanceKeepsTheTemplatesValues) {
    auto prefab = JsonPrefab::Parse(kTank, "tank.json");
    ASSERT_TRUE(prefab);
    GameObject& tank = engine::Instantiate(*prefab);
    // Copies an object that came from a template, not one built by hand. References the template
    // resolved inside tank must move on to the copy's own Body and Turret, while the clip stays
    // the same shared asset.
    GameObject& copy = engine::InstantiateCopy(tank);
    auto* mover = copy.GetComponent<Mover>();
    ASSERT_TRUE(mover);
    EXPECT_EQ(mover->target.Get(), &copy.transform().Find("Body")->gameObject());
    EXPECT_EQ(mover->part.Get(), copy.transform().Find("Turret")->gameObject().GetComponent<Hatch>());
    auto* source = copy.GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->clip, beep_);
    EXPECT_EQ(source->volume, 0.5f);
}

TEST_F(TemplateTest, TransformTypesAreBuiltAndCopiedWithTheirFields) {
    auto prefab = JsonPrefab::Parse(R"({
      "transform": { "type": "Panel", "size": [300, 40], "position": [0, 5, 0] },
      "children": [ { "name": "Label", "transform": { "type": "Panel", "size": [10, 10] } }, { "name": "Plain" } ]
    })", "panel.json");
    ASSERT_TRUE(prefab) << (log().errors().empty() ? "" : log().errors()[0]);
    GameObject& go = engine::Instantiate(*prefab);
    // transformAs gives null when the object's transform is of another type, as the check on
    // "Plain" shows, where no type is named.
    auto* panel = go.transformAs<Panel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->size, glm::vec2(300, 40));
    EXPECT_EQ(panel->localPosition(), glm::vec3(0, 5, 0));
    EXPECT_FALSE(go.transform().Find("Plain")->gameObject().transformAs<Panel>());

    GameObject& copy = engine::InstantiateCopy(go);
    auto* copyPanel = copy.transformAs<Panel>();
    ASSERT_TRUE(copyPanel);
    EXPECT_EQ(copyPanel->size, glm::vec2(300, 40));
    EXPECT_EQ(copyPanel->localPosition(), glm::vec3(0, 5, 0));
    // Label is a child, so this shows that the copy keeps the transform type at every depth here
    // and not just on the root.
    auto* copyLabel = copy.transform().Find("Label")->gameObject().transformAs<Panel>();
    ASSERT_TRUE(copyLabel);
    EXPECT_EQ(copyLabel->size, glm::vec2(10, 10));

    // Component and transform types can't stand in for each other: Wheel is refused as a transform
    // and Panel as a component. Each attempt logs one error, in this order.
    EXPECT_FALSE(JsonPrefab::Parse(R"({"transform": {"type": "Wheel"}})", "bad.json"));
    EXPECT_FALSE(JsonPrefab::Parse(R"({"components": [{"type": "Panel"}]})", "bad.json"));
    ASSERT_EQ(log().errors().size(), 2u);
    EXPECT_NE(log().errors()[0].find(R"(/transform/type: unknown transform type "Wheel")"), std::string::npos);
    EXPECT_NE(log().errors()[1].find("/components/0/type: Panel is a transform type"), std::string::npos);
}

// ---- loading through Resources ----

class TemplateFileTest : public TemplateTest {
protected:
    // Gives each test a folder named after it, so tests run at the same time in separate processes
    // do not share files. Removing it first clears what an aborted run left behind. The subfolders
    // must exist before Write is called, as an output stream creates files but no folders.
    TemplateFileTest() {
        root_ = std::filesystem::temp_directory_path() /
                ("skystrike_templates_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "prefabs" / "Enemies");
        std::filesystem::create_directories(root_ / "prefabs" / "Levels");
        engine().resources().SetRoot(root_);
        engine().resources().Register("Test/Beep", beep_);
    }
    ~TemplateFileTest() override { std::filesystem::remove_all(root_); }
    // Paths are relative to the "prefabs" folder. The stream is a temporary that closes at the end
    // of the statement, so the text is on disk before a test loads it. A file that can't be opened
    // raises no error here and shows up later as a failed load.
    void Write(const std::string& relative, std::string_view text) {
        std::ofstream(root_ / "prefabs" / relative) << text;
    }
    std::filesystem::path root_;
};

TEST_F(TemplateFileTest, ResourcesLoadTemplatesByPathAndCacheThem) {
    engine::RegisterTemplateLoader(engine().resources());
    Write("Enemies/Basic.json", R"({ "layer": "Enemy", "components": [ { "type": "Wheel", "radius": 4 } ] })");
    Write("Levels/Level3.json", R"({})");

    // The path is given without folder or extension. The prefab keeps the whole path as its name,
    // but the object built from it is named by the last part, "Basic".
    auto basic = engine::Resources::Load<engine::Prefab>("Enemies/Basic");
    ASSERT_TRUE(basic);
    EXPECT_EQ(basic->name, "Enemies/Basic");
    // Comparing the pointers shows that the second load returns the cached template instead of
    // parsing the file again.
    EXPECT_EQ(engine::Resources::Load<engine::Prefab>("Enemies/Basic"), basic);
    GameObject& enemy = engine::Instantiate(*basic);
    EXPECT_EQ(enemy.name, "Basic");
    EXPECT_EQ(enemy.GetComponent<Wheel>()->radius, 4.0f);

    EXPECT_TRUE(engine::Resources::Load<engine::Prefab>("Prefabs/Levels/Level3")) << "the Prefabs/ folder is implied";
    EXPECT_FALSE(engine::Resources::Load<engine::Prefab>("Enemies/Missing"));
    EXPECT_TRUE(log().errors().empty()) << "a missing template is no error";
}

TEST_F(TemplateFileTest, BadFileIsOneErrorWithItsPath) {
    engine::RegisterTemplateLoader(engine().resources());
    // Uses true where a number is needed, which must not be taken as 1. The error has to carry
    // both the file's path and the place inside it.
    Write("Enemies/Fast.json", R"({ "children": [ { "components": [ { "type": "Wheel", "radius": true } ] } ] })");
    EXPECT_FALSE(engine::Resources::Load<engine::Prefab>("Enemies/Fast"));
    auto errors = log().errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("prefabs/Enemies/Fast.json: /children/0/components/0/radius: expected a number"),
              std::string::npos)
        << errors[0];
}

TEST_F(TemplateFileTest, TemplatesReferToOtherTemplatesButNotToThemselves) {
    engine::RegisterTemplateLoader(engine().resources());
    Write("Enemies/Bomb.json", R"({ "components": [ { "type": "Wheel" } ] })");
    Write("Enemies/Plane.json", R"({ "components": [ { "type": "Mover", "spawn": "Enemies/Bomb" } ] })");
    // Loading a template also loads those it refers to, so one naming itself would recurse without
    // end. The loader has to notice this and report it, and the load returns null.
    Write("Enemies/Loop.json", R"({ "components": [ { "type": "Mover", "spawn": "Enemies/Loop" } ] })");

    auto plane = engine::Resources::Load<engine::Prefab>("Enemies/Plane");
    ASSERT_TRUE(plane);
    GameObject& go = engine::Instantiate(*plane);
    // Bomb was loaded while Plane was being parsed; loading it by hand now gives the same object
    // from the cache.
    EXPECT_EQ(go.GetComponent<Mover>()->spawn, engine::Resources::Load<engine::Prefab>("Enemies/Bomb"));
    EXPECT_TRUE(log().errors().empty());

    EXPECT_FALSE(engine::Resources::Load<engine::Prefab>("Enemies/Loop"));
    ASSERT_FALSE(log().errors().empty());
    EXPECT_NE(log().errors()[0].find("refers to itself"), std::string::npos) << log().errors()[0];
}

TEST_F(TemplateFileTest, TemplatesFacadeWorksWithoutTheLoader) {
    Write("Enemies/Armored.json", R"({ "components": [ { "type": "Wheel", "radius": 6 } ] })");
    // No loader is registered in this test, so Templates has to find and parse the file itself.
    // The Resources load further down works only because this call came first and registered the
    // result.
    auto armored = engine::Templates::Load("Enemies/Armored");
    ASSERT_TRUE(armored);
    EXPECT_EQ(engine::Templates::Load("Enemies/Armored"), armored);
    EXPECT_EQ(engine::Resources::Load<engine::Prefab>("Enemies/Armored"), armored) << "registered for later loads";
    EXPECT_FALSE(engine::Templates::Load("Enemies/None"));
}

}  // namespace
