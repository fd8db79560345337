/*
 * Builds object templates from JSON text and checks that their render and animation components
 * arrive with the values the text gives. The fixture registers components and asset loaders, then
 * writes a small set of material and animation files into a folder of its own. A test parses a
 * template against those files, instantiates it and reads the components back, or copies the live
 * object and compares. Two further tests feed in faulty templates and faulty material files and
 * look for the matching text in the error log. Registration has to come before parsing, since the
 * template names its components and assets by string.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationModule.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/MeshAnimationPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonPrefab.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture2D.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Object templates that carry render and animation components, with their assets on disk.
class RenderTemplateTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // Component types and asset loaders are two separate registrations: the first lets a
        // template name "MeshRenderer", the second lets it name "materials/part".
        RegisterRenderComponents();
        RegisterAnimationComponents();
        RegisterRenderAssetLoaders(engine().resources());
        RegisterAnimationAssetLoaders(engine().resources());
        // One folder per test: CTest runs the tests of this file in parallel processes.
        root_ = std::filesystem::path(SKYSTRIKE_BINARY_DIR) / "test_assets" /
                (std::string(testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "." +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that stopped before TearDown may have left, so that a stale file can't
        // satisfy a load.
        std::filesystem::remove_all(root_);
        // The folders must exist before Write runs, because an ofstream doesn't create missing
        // directories and its failure would go unnoticed here.
        for (const char* dir : {"materials", "anim"}) std::filesystem::create_directories(root_ / dir);
        // No "blend" is given here on purpose of coverage: the first test expects such a material
        // to come out as BlendMode::Alpha.
        Write("materials/part.json", R"({"shader": "Lit", "color": [1, 1, 1, 1], "floats": {"_Gloss": 0.25}})");
        Write("materials/fill.json",
              R"({"shader": "RadialFill", "vectors": {"_Center": [0.5, 0.5, 0, 0]}, "renderQueue": 3100, "blend": "Additive"})");
        // The transition from Fly to Spin hangs on the "spin" trigger alone, so a test can tell
        // from the state whether the trigger arrived.
        Write("anim/plane.json", R"({"parameters": [{"name": "spin", "type": "Trigger"}],
            "states": [{"name": "Fly", "transitions": [{"to": "Spin", "conditions": [{"parameter": "spin"}]}]},
                       {"name": "Spin"}]})");
        // Moves the child named "Body" from y = 0 to y = 1 within one second, so its height tells
        // how long the clip has been playing. The path has to match a child's name in kUnit.
        Write("anim/idle.json", R"({"name": "Idle", "loop": true, "channels": [
            {"path": "Body", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}]})");
        // From here on, "anim/plane" in a template means anim/plane.json below this folder.
        engine().resources().SetRoot(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete when the next line runs.
    void Write(const char* rel, const char* text) { std::ofstream(root_ / rel) << text; }

    std::filesystem::path root_;
};

// One template that covers many field forms: enums by name, asset paths, lists of assets, [min,
// max] ranges, colour ranges, bursts as [time, count] and curves as lists of keys. Two tests share
// it, so a changed value here means changed expectations in both.
constexpr const char* kUnit = R"({
  "name": "Unit",
  "components": [
    {"type": "Animator", "controller": "anim/plane", "updateMode": "UnscaledTime"},
    {"type": "MeshAnimationPlayer", "clips": ["anim/idle"], "playOnStart": true},
    {"type": "Light", "lightType": "Spot", "intensity": 2}
  ],
  "children": [
    {"name": "Body", "components": [
      {"type": "MeshFilter", "mesh": "meshes/Cylinder"},
      {"type": "MeshRenderer", "materials": ["materials/part", "materials/fill"], "sortingOrder": 3}]},
    {"name": "Eye", "components": [
      {"type": "Camera", "fieldOfView": 40, "clearFlags": "Depth", "rect": [0, 0, 0.5, 1], "cullingMask": 1}]},
    {"name": "Smoke", "components": [
      {"type": "ParticleSystem", "looping": false, "duration": 0.5, "startLifetime": [1, 2],
       "startColor": [[1, 0, 0, 1], [1, 1, 0, 1]], "bursts": [[0, 5], [0.25, 3]], "rateOverTime": 0,
       "shapeType": "Sphere", "radius": 0.5, "stopAction": "Destroy", "randomSeed": 9,
       "sizeOverLifetime": [[0, 1], [1, 0]], "colorOverLifetime": [[0, 1, 1, 1, 1], [1, 1, 1, 1, 0]]}]}
  ]
})";

TEST_F(RenderTemplateTest, TemplatesCarryRenderAndAnimationComponents) {
    auto prefab = JsonPrefab::Parse(kUnit, "unit.json");
    // Shows the first logged error as the reason for a failed parse; the check for an empty log
    // keeps the message itself from indexing nothing.
    ASSERT_TRUE(prefab) << (log().errors().empty() ? "" : log().errors()[0]);
    GameObject& unit = Instantiate(*prefab);

    auto* body = unit.transform().Find("Body");
    ASSERT_TRUE(body);
    // Compares identity, not geometry: the path "meshes/Cylinder" must give the same mesh object
    // as the built-in primitive.
    EXPECT_EQ(body->GetComponent<MeshFilter>()->mesh, Mesh::Primitive(PrimitiveType::Cylinder));
    auto* renderer = body->GetComponent<MeshRenderer>();
    // Stops the test on a wrong count, because the lines below index both materials.
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_FLOAT_EQ(renderer->sharedMaterials()[0]->GetFloat("_Gloss"), 0.25f);
    EXPECT_EQ(renderer->sharedMaterials()[1]->shader(), ShaderKind::RadialFill);
    EXPECT_EQ(renderer->sharedMaterials()[1]->renderQueue, 3100);
    EXPECT_EQ(renderer->sharedMaterials()[1]->blendMode, BlendMode::Additive);
    EXPECT_EQ(renderer->sharedMaterials()[0]->blendMode, BlendMode::Alpha);
    EXPECT_EQ(renderer->sharedMaterials()[1]->GetVector("_Center"), glm::vec4(0.5f, 0.5f, 0, 0));
    EXPECT_EQ(renderer->sortingOrder, 3);

    auto* cam = unit.transform().Find("Eye")->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40.0f);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);
    // The rectangle is read as x, y, width, height, so [0, 0, 0.5, 1] has a width of 0.5.
    EXPECT_FLOAT_EQ(cam->rect.width, 0.5f);
    EXPECT_EQ(cam->cullingMask, 1u);
    EXPECT_EQ(unit.GetComponent<Light>()->type, LightType::Spot);

    auto* ps = unit.transform().Find("Smoke")->GetComponent<ParticleSystem>();
    EXPECT_FALSE(ps->main.looping);
    // A two-number list becomes a range: [1, 2] gives a maximum of 2. The colour pair below
    // follows the same pattern with its second entry as the maximum.
    EXPECT_FLOAT_EQ(ps->main.startLifetime.max, 2.0f);
    EXPECT_EQ(ps->main.startColor.max, glm::vec4(1, 1, 0, 1));
    ASSERT_EQ(ps->emission.bursts.size(), 2u);
    // The second burst is [0.25, 3], the time first and then the count, so the count is 3.
    EXPECT_EQ(ps->emission.bursts[1].count, 3);
    EXPECT_EQ(ps->shape.shapeType, ParticleShapeType::Sphere);
    EXPECT_EQ(ps->main.stopAction, ParticleStopAction::Destroy);
    // Giving "randomSeed" in the template must also switch the automatic seed off, or the value 9
    // would have no effect.
    EXPECT_FALSE(ps->useAutoRandomSeed);
    // The template never says "enabled"; giving the curve is enough to switch the module on.
    EXPECT_TRUE(ps->sizeOverLifetime.enabled);
    // The keys [0, 1] and [1, 0] fall in a straight line, so halfway through the size is 0.5.
    EXPECT_FLOAT_EQ(ps->sizeOverLifetime.size.Evaluate(0.5f), 0.5f);
    // A colour key is its time followed by r, g, b, a. Alpha goes from 1 at time 0 to 0 at time 1,
    // which makes 0.5 in the middle.
    EXPECT_FLOAT_EQ(ps->colorOverLifetime.color.Evaluate(0.5f).a, 0.5f);

    auto* animator = unit.GetComponent<Animator>();
    ASSERT_TRUE(animator->controller());
    EXPECT_EQ(animator->updateMode, AnimatorUpdateMode::UnscaledTime);
    animator->SetTrigger("spin");
    // Ten steps of 0.05 s make half a second, which serves both the state change and the clip
    // checked below.
    Tick(10, 0.05f);
    EXPECT_TRUE(animator->IsInState("Spin"));
    auto* player = unit.GetComponent<MeshAnimationPlayer>();
    EXPECT_TRUE(player->isPlaying()) << "playOnStart";
    EXPECT_EQ(player->currentClipName(), "Idle");
    // After 0.5 s the clip puts Body near y = 0.5. The bound of 0.4 leaves room for a clip that
    // starts one step late, at 0.45.
    EXPECT_GT(body->localPosition().y, 0.4f);
    EXPECT_TRUE(log().errors().empty());
}

TEST_F(RenderTemplateTest, CopiesKeepRenderSettings) {
    auto prefab = JsonPrefab::Parse(kUnit, "unit.json");
    ASSERT_TRUE(prefab);
    GameObject& unit = Instantiate(*prefab);
    auto* ps = unit.transform().Find("Smoke")->GetComponent<ParticleSystem>();
    // Changed on the live object, after instantiation. The template has this module on, so the
    // copy can be right only if it is taken from the object's present state.
    ps->sizeOverLifetime.enabled = false;
    GameObject& copy = InstantiateCopy(unit);
    auto* copied = copy.transform().Find("Smoke")->GetComponent<ParticleSystem>();
    EXPECT_FALSE(copied->sizeOverLifetime.enabled) << "a switched-off module stays off";
    EXPECT_EQ(copied->emission.bursts.size(), 2u);
    // The seed survives the copy as it was written in the template, as do the bursts above.
    EXPECT_EQ(copied->randomSeed, 9u);
    EXPECT_EQ(copy.transform().Find("Body")->GetComponent<MeshRenderer>()->sharedMaterials().size(), 2u);
    // Both animators must refer to the same controller, not to two controllers with equal content.
    EXPECT_EQ(copy.GetComponent<Animator>()->controller(), unit.GetComponent<Animator>()->controller());
}

TEST_F(RenderTemplateTest, BadRenderFieldsRejectTheTemplate) {
    // Each row pairs a template with a piece of the error it must cause. The last row names a file
    // that does exist but holds a clip, so it tests the kind of the asset rather than its
    // presence.
    struct Case {
        const char* json;
        const char* fault;
    } cases[] = {
        {R"({"components": [{"type": "MeshFilter", "mesh": "meshes/Teapot"}]})", "no asset of the field's kind"},
        {R"({"components": [{"type": "ParticleSystem", "startLifetime": [1, 2, 3]}]})", "expected a number or [min, max]"},
        {R"({"components": [{"type": "ParticleSystem", "bursts": [[0, -1]]}]})", "may not be negative"},
        {R"({"components": [{"type": "ParticleSystem", "stopAction": "Explode"}]})", "expected one of None, Disable"},
        {R"({"components": [{"type": "Animator", "controller": "anim/idle"}]})", "no asset of the field's kind"},
    };
    for (const Case& c : cases) {
        // Drops the errors of the row before, which could otherwise stand in for a missing one.
        log().Clear();
        EXPECT_EQ(JsonPrefab::Parse(c.json, "bad.json"), nullptr) << c.json;
        // Has to stop the test when the log is empty, because back() on an empty list is
        // undefined.
        ASSERT_FALSE(log().errors().empty()) << c.json;
        // Looks at the last error and matches a part of it, so wording around the fault may change
        // freely.
        EXPECT_NE(log().errors().back().find(c.fault), std::string::npos) << log().errors().back();
    }
}

TEST_F(RenderTemplateTest, MaterialFilesAreCheckedWhenRead) {
    // The misspelt key "colour" must be refused rather than skipped, or the material would
    // silently keep its default colour.
    Write("materials/typo.json", R"({"shader": "Lit", "colour": [1, 0, 0, 1]})");
    Write("materials/kind.json", R"({"shader": "Standard"})");
    Write("materials/broken.json", R"({"shader": )");
    Write("materials/blend.json", R"({"shader": "Particle", "blend": "Add"})");
    struct Case {
        const char* path;
        const char* fault;
    } cases[] = {{"materials/typo", "unknown member \"colour\""},
                 {"materials/kind", "expected one of Lit"},
                 {"materials/broken", ":1:12: not JSON: "},
                 {"materials/blend", "\"blend\": expected \"Alpha\" or \"Additive\""}};
    for (const Case& c : cases) {
        log().Clear();
        EXPECT_EQ(Resources::Load<Material>(c.path), nullptr);
        // Exactly one error per bad file: a second line about the same fault would fail here.
        ASSERT_EQ(log().errors().size(), 1u) << c.path;
        EXPECT_NE(log().errors()[0].find(c.fault), std::string::npos) << log().errors()[0];
    }
    // Empties the log so that the check below sees the missing file alone. A file that is absent
    // gives null without a message, while a file that is present but wrong gives null with one.
    log().Clear();
    EXPECT_EQ(Resources::Load<Material>("materials/none"), nullptr);
    EXPECT_TRUE(log().errors().empty()) << "a missing file is quiet";
}

}  // namespace
