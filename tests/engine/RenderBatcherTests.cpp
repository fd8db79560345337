/*
 * Feeds hand-built camera frames to the batcher and checks the draw batches, instance records and
 * shadow batches that come out. A test fills the frame's items, particles or shadow casters, calls
 * Build, then reads the results through each batch's first and count, which index the shared
 * instance list. Draw items and batches hold raw pointers, so the fixture keeps the materials and
 * property blocks alive for the length of the test. The x translation of a model matrix doubles as
 * an item's identity, which is how order and membership are verified.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ColorSpace.h"
#include "engine/render/FrameDescription.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBatcher.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

glm::mat4 At(float x, float y = 0.0f, float z = 0.0f) {
    return glm::translate(glm::mat4(1.0f), {x, y, z});
}
// glm matrices are column-major, so column 3 holds the translation.
float XOf(const glm::mat4& model) {
    return model[3].x;
}

// Camera frames built by hand: the batcher needs no engine and no GL context.
class RenderBatcherTest : public ::testing::Test {
protected:
    // The material is stored in owned_ as well as returned, because draw items keep only its
    // address.
    std::shared_ptr<Material> MakeMaterial(ShaderKind kind = ShaderKind::Lit) {
        return owned_.emplace_back(std::make_shared<Material>(kind));
    }
    // Each block gets its own heap allocation, so the returned pointer stays valid when blocks_
    // grows.
    const MaterialPropertyBlock* Keep(MaterialPropertyBlock block) {
        return blocks_.emplace_back(std::make_shared<MaterialPropertyBlock>(std::move(block))).get();
    }
    // The queue is copied here, once. Set a material's renderQueue before calling this, or the
    // item keeps the old value.
    static DrawItem Item(const Material& material, const glm::mat4& model, const Mesh* mesh = Cube()) {
        DrawItem item;
        item.mesh = mesh;
        item.material = &material;
        item.model = model;
        item.queue = material.renderQueue;
        return item;
    }
    // Repeated calls have to yield the same address, because tests compare a batch's mesh with
    // Cube() by pointer.
    static const Mesh* Cube() { return Mesh::Primitive(PrimitiveType::Cube).get(); }
    static const Mesh* Quad() { return Mesh::Primitive(PrimitiveType::Quad).get(); }

    // The x of each instance of a batch, in draw order.
    std::vector<float> Xs(const RenderBatch& b) const {
        std::vector<float> xs;
        for (uint32_t i = b.first; i < b.first + b.count; ++i)
            xs.push_back(XOf(batcher.instances()[i].model));
        return xs;
    }
    // Returns the first match, or null if the material has no batch. That is enough where a
    // material ends up in one batch; the transparent test, where one material gets two, walks the
    // batches by index instead.
    const RenderBatch* BatchOf(const Material& m) const {
        for (const RenderBatch& b : batcher.batches()) {
            if (b.material == &m) return &b;
        }
        return nullptr;
    }

    CameraFrame camera;
    RenderBatcher batcher;

private:
    std::vector<std::shared_ptr<Material>> owned_;
    std::vector<std::shared_ptr<MaterialPropertyBlock>> blocks_;
};

TEST_F(RenderBatcherTest, ItemsSharingMaterialAndMeshBecomeOneInstancedBatchInFrontToBackOrder) {
    auto stone = MakeMaterial();
    auto wood = MakeMaterial();
    // The render world's order: front to back.
    camera.items = {Item(*stone, At(1)), Item(*wood, At(2)), Item(*stone, At(3)), Item(*wood, At(4)),
                    Item(*stone, At(5))};
    batcher.Build(camera);

    // These are ASSERTs because the code below indexes the lists and would read past the end if
    // the sizes were wrong.
    ASSERT_EQ(batcher.batches().size(), 2u);
    ASSERT_EQ(batcher.instances().size(), 5u);
    const RenderBatch* s = BatchOf(*stone);
    const RenderBatch* w = BatchOf(*wood);
    ASSERT_TRUE(s && w);
    EXPECT_EQ(Xs(*s), (std::vector<float>{1, 3, 5}));
    EXPECT_EQ(Xs(*w), (std::vector<float>{2, 4}));
    EXPECT_EQ(s->mesh, Cube());
    EXPECT_EQ(s->kind, ShaderKind::Lit);
    EXPECT_FALSE(s->transparent);
    // The batches tile the instance records.
    const RenderBatch& a = batcher.batches()[0];
    const RenderBatch& b = batcher.batches()[1];
    EXPECT_EQ(a.first, 0u);
    // Together with the check above, this leaves no gap or overlap: whichever material comes
    // first, its batch starts at 0 and the other starts where it ends.
    EXPECT_EQ(b.first, a.count);
}

// More distinct keys than the grouping keeps in its short list: it sorts instead, and must
// group the same way.
TEST_F(RenderBatcherTest, ManyDistinctMaterialsStillGroupFrontToBack) {
    constexpr int kMaterials = 80;
    std::vector<std::shared_ptr<Material>> materials;
    for (int m = 0; m < kMaterials; ++m) materials.push_back(MakeMaterial());
    // Two passes put a material's two items 80 places apart, so grouping has to reach across the
    // whole list. Material 7 gets x = 7 in the first pass and 1007 in the second, and its batch
    // must list them in that order.
    for (int pass = 0; pass < 2; ++pass) {
        for (int m = 0; m < kMaterials; ++m) {
            camera.items.push_back(
                Item(*materials[static_cast<size_t>(m)], At(static_cast<float>(pass * 1000 + m))));
        }
    }
    batcher.Build(camera);

    ASSERT_EQ(batcher.batches().size(), static_cast<size_t>(kMaterials));
    for (int m = 0; m < kMaterials; ++m) {
        const RenderBatch* b = BatchOf(*materials[static_cast<size_t>(m)]);
        ASSERT_NE(b, nullptr) << m;
        const auto x = static_cast<float>(m);
        EXPECT_EQ(Xs(*b), (std::vector<float>{x, 1000 + x})) << m;
    }
}

// Two opaque items, the second changed one way: do they still share a call?
struct SplitCase {
    const char* name;
    // Receives the second item and an empty block. The block is attached to the item only if the
    // change puts something in it.
    std::function<void(DrawItem& second, MaterialPropertyBlock& block)> change;
    size_t batches;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name when a test
// fails, instead of the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderBatcherSplitTest : public RenderBatcherTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(RenderBatcherSplitTest, SecondItemSharesOrSplitsTheBatch) {
    auto material = MakeMaterial();
    camera.items = {Item(*material, At(1)), Item(*material, At(2))};
    MaterialPropertyBlock block;
    GetParam().change(camera.items[1], block);
    // Keep takes the block by value, so the item points at a stored copy and not at this local.
    if (!block.isEmpty()) camera.items[1].properties = Keep(block);
    batcher.Build(camera);

    EXPECT_EQ(batcher.batches().size(), GetParam().batches);
    // Splitting changes the number of batches but not of records: both items still yield one
    // instance.
    EXPECT_EQ(batcher.instances().size(), 2u);
}

// The static local gives one texture for the whole run, so batches can be checked against
// Red().get() by address. A new texture on each call would break those comparisons.
const std::shared_ptr<Texture2D>& Red() {
    static const auto texture = Texture2D::Solid(1, 1, {1, 0, 0, 1});
    return texture;
}
const std::shared_ptr<Texture2D>& Blue() {
    static const auto texture = Texture2D::Solid(1, 1, {0, 0, 1, 1});
    return texture;
}

// The last argument turns each case name into part of the test name, so names must be unique and
// made of letters, digits or underscores. The first case is the control, with two equal items in
// one batch.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderBatcherSplitTest,
    ::testing::Values(
        SplitCase{"NothingDiffers", [](DrawItem&, MaterialPropertyBlock&) {}, 1},
        SplitCase{"BlockColourDoesNotSplit",
                  [](DrawItem&, MaterialPropertyBlock& b) {
                      // Colour travels in the instance record, so two items can differ in it and
                      // still share a call. The texture set by the block further down belongs to
                      // the batch, so that one splits.
                      b.SetColor("_Color", {0, 1, 0, 1});
                  },
                  1},
        SplitCase{"TintAndUvRectDoNotSplit",
                  [](DrawItem& i, MaterialPropertyBlock&) {
                      // Tint and UV rectangle are per-instance values too.
                      i.color = {0.5f, 0.5f, 0.5f, 1};
                      i.uvRect = {0.5f, 0, 0.5f, 1};
                  },
                  1},
        SplitCase{"ItemTextureSplits", [](DrawItem& i, MaterialPropertyBlock&) { i.texture = Red().get(); },
                  2},
        SplitCase{"BlockTextureSplits",
                  [](DrawItem&, MaterialPropertyBlock& b) { b.SetTexture("_MainTex", Blue()); }, 2},
        SplitCase{"OtherMeshSplits",
                  [](DrawItem& i, MaterialPropertyBlock&) {
                      i.mesh = Mesh::Primitive(PrimitiveType::Sphere).get();
                  },
                  2},
        // Neighbouring groups that draw alike share the call whatever their queues.
        SplitCase{"OtherQueueAloneDoesNotSplit",
                  [](DrawItem& i, MaterialPropertyBlock&) { i.queue = RenderQueue::kAlphaTest; }, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RenderBatcherTest, ATextureInTheBlockOrOnTheItemReplacesTheMaterials) {
    auto material = MakeMaterial();
    material->mainTexture = Red();
    camera.items = {Item(*material, At(1)), Item(*material, At(2)), Item(*material, At(3))};
    MaterialPropertyBlock block;
    block.SetTexture("_MainTex", Blue());
    camera.items[1].properties = Keep(block);
    camera.items[2].texture = Blue().get();  // a sprite's texture wins over the block's too
    camera.items[2].properties = camera.items[1].properties;
    batcher.Build(camera);

    ASSERT_EQ(batcher.batches().size(), 2u);
    // Batch order is not assumed, so the expected items are picked by texture. Item 1 keeps the
    // material's red, while items 2 and 3 both resolve to blue and share a batch.
    for (const RenderBatch& b : batcher.batches()) {
        const std::vector<float> expected =
            b.texture == Red().get() ? std::vector<float>{1} : std::vector<float>{2, 3};
        EXPECT_EQ(Xs(b), expected);
    }
}

TEST_F(RenderBatcherTest, TransparentItemsKeepTheirBackToFrontOrderAndOnlyNeighboursMerge) {
    auto glass = MakeMaterial(ShaderKind::Unlit);
    glass->renderQueue = RenderQueue::kTransparent;
    auto smoke = MakeMaterial(ShaderKind::Unlit);
    smoke->transparent = true;  // flagged, in the geometry queue
    auto stone = MakeMaterial();
    // Back to front; the opaque item listed among them still draws first.
    camera.items = {Item(*glass, At(1)), Item(*glass, At(2)), Item(*smoke, At(3)), Item(*stone, At(9)),
                    Item(*glass, At(4))};
    batcher.Build(camera);

    const auto& batches = batcher.batches();
    // Five items give four batches: stone, glass at 1 and 2, smoke at 3, glass at 4.
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(batches[0].material, stone.get());
    EXPECT_FALSE(batches[0].transparent);
    const Material* expected[] = {glass.get(), smoke.get(), glass.get()};
    // The last glass item can't join the first two. Smoke lies between them in depth, and blending
    // gives a different picture if the order changes.
    const std::vector<float> xs[] = {{1, 2}, {3}, {4}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(batches[i + 1].material, expected[i]) << i;
        EXPECT_TRUE(batches[i + 1].transparent) << i;
        EXPECT_EQ(Xs(batches[i + 1]), xs[i]) << i;
    }
}

TEST_F(RenderBatcherTest, AMeshInstanceCarriesItsMatrixLinearColourUvRectAndShadowFlag) {
    auto material = MakeMaterial(ShaderKind::Sprite);
    material->color = {1, 0, 0, 1};  // replaced by the block's colour
    DrawItem item = Item(*material, glm::scale(At(3, 4, 5), glm::vec3(2.0f)), Quad());
    MaterialPropertyBlock block;
    // The block's colour replaces the material's, then the tint multiplies it. Red is 0.5 * 0.5 =
    // 0.25, green 1 * 1 = 1 and blue 0.2 * 1 = 0.2, each then converted from sRGB to linear. Alpha
    // is 0.8 * 0.5 = 0.4 and is not converted.
    block.SetColor("_Color", {0.5f, 1.0f, 0.2f, 0.8f});
    block.SetFloat("_Billboard", 1.0f);
    item.properties = Keep(block);
    item.color = {0.5f, 1.0f, 1.0f, 0.5f};  // the tint multiplies, then the colour is decoded
    // The negative width has to reach the record unchanged, without being clamped or normalised.
    item.uvRect = {0.25f, 0.5f, -0.25f, 0.5f};
    item.receiveShadows = false;
    camera.items = {item};
    batcher.Build(camera);

    ASSERT_EQ(batcher.instances().size(), 1u);
    const InstanceRecord& in = batcher.instances()[0];
    EXPECT_EQ(in.model, item.model);
    EXPECT_NEAR(in.color.r, SrgbToLinear(0.25f), 1e-4f);
    EXPECT_NEAR(in.color.g, 1.0f, 1e-6f);
    EXPECT_NEAR(in.color.b, SrgbToLinear(0.2f), 1e-4f);
    EXPECT_FLOAT_EQ(in.color.a, 0.4f);  // alpha stays as authored
    EXPECT_EQ(in.uvRect, item.uvRect);
    EXPECT_EQ(in.params, glm::vec4(0.0f)) << "does not receive shadows";
    EXPECT_EQ(in.params2, glm::vec4(0, 0, 0, 1)) << "billboard";
}

TEST_F(RenderBatcherTest, RadialFillValuesComeFromTheBlockOverTheMaterialAndAreClamped) {
    auto material = MakeMaterial(ShaderKind::RadialFill);
    material->SetFloat("_StartAngle", 90.0f);
    material->SetFloat("_Clockwise", 0.0f);
    material->SetVector("_Center", {0.25f, 0.75f, 0, 0});
    DrawItem item = Item(*material, At(0), Quad());
    MaterialPropertyBlock block;
    // Fill 1.5 is clamped to 1 and softness -0.1 to 0. The start angle is set in both places and
    // the block's 45 beats the material's 90. Clockwise and centre are missing from the block, so
    // they come from the material.
    block.SetFloat("_Fill", 1.5f);
    block.SetFloat("_Invert", 1.0f);
    block.SetFloat("_Softness", -0.1f);
    block.SetFloat("_StartAngle", 45.0f);
    item.properties = Keep(block);
    camera.items = {item};
    batcher.Build(camera);

    ASSERT_EQ(batcher.batches().size(), 1u);
    EXPECT_EQ(batcher.batches()[0].kind, ShaderKind::RadialFill);
    const InstanceRecord& in = batcher.instances()[0];
    // This shader kind fills params with its own four values, so their order here is a layout that
    // whatever reads the records has to share.
    EXPECT_EQ(in.params, glm::vec4(1.0f, 45.0f, 0.0f, 1.0f));    // fill, start, clockwise, invert
    EXPECT_EQ(in.params2, glm::vec4(0.0f, 0.25f, 0.75f, 0.0f));  // softness, centre, billboard
}

TEST_F(RenderBatcherTest, ParticleQuadsBecomeOneRecordEachWithinTheCamerasQuads) {
    auto material = MakeMaterial(ShaderKind::Particle);
    material->renderQueue = RenderQueue::kTransparent;
    // Each entry is position, size, colour and rotation, as the record checks below show.
    camera.particles = {{{1, 2, 3}, 0.5f, {1, 1, 1, 1}, 30.0f},
                        {{4, 5, 6}, 2.0f, {0.5f, 0.5f, 0.5f, 0.5f}, -90.0f},
                        {{7, 8, 9}, 1.0f, {1, 1, 1, 1}, 0.0f}};
    // Filled in by hand because Item() describes a mesh draw, while this one refers to a range of
    // the camera's particles and has no mesh.
    DrawItem item;
    item.kind = DrawKind::Particles;
    item.material = material.get();
    item.queue = material->renderQueue;
    item.color = {1, 0, 0, 1};
    item.firstParticle = 1;
    // The range starts at 1 and asks for five, but the camera has three quads, so only indices 1
    // and 2 are drawn and the batch count is 2.
    item.particleCount = 5;  // past the end: clipped to the two that exist
    camera.items = {item};
    batcher.Build(camera);

    ASSERT_EQ(batcher.batches().size(), 1u);
    const RenderBatch& b = batcher.batches()[0];
    EXPECT_EQ(b.kind, ShaderKind::Particle);
    EXPECT_EQ(b.mesh, nullptr);
    EXPECT_TRUE(b.transparent);
    ASSERT_EQ(b.count, 2u);
    const InstanceRecord& in = batcher.instances()[0];
    // A particle record reuses the matrix as plain storage: column 0 is the position with the size
    // in w, and column 1 starts with the rotation. It must not be read as a transform.
    EXPECT_EQ(in.model[0], glm::vec4(4, 5, 6, 2.0f));
    EXPECT_EQ(in.model[1], glm::vec4(-90.0f, 0, 0, 0));
    // The quad's colour is multiplied by the item's tint before decoding: red 0.5 * 1 = 0.5, green
    // 0.5 * 0 = 0, alpha 0.5 * 1 = 0.5.
    EXPECT_NEAR(in.color.r, SrgbToLinear(0.5f), 1e-4f);
    EXPECT_EQ(in.color.g, 0.0f);
    EXPECT_FLOAT_EQ(in.color.a, 0.5f);
    EXPECT_EQ(batcher.instances()[1].model[0], glm::vec4(7, 8, 9, 1.0f));
}

TEST_F(RenderBatcherTest, AParticleMaterialOnAMeshDrawsAsASpriteAndAUiMaterialUnlit) {
    auto puff = MakeMaterial(ShaderKind::Particle);
    auto panel = MakeMaterial(ShaderKind::UI);
    // Queue and flag are set explicitly so that both items are opaque whatever defaults their
    // shader kinds bring.
    puff->renderQueue = panel->renderQueue = RenderQueue::kGeometry;
    puff->transparent = panel->transparent = false;
    camera.items = {Item(*puff, At(1), Quad()), Item(*panel, At(2), Quad())};
    batcher.Build(camera);

    ASSERT_EQ(batcher.batches().size(), 2u);
    // The batch's kind can differ from the material's own. A mesh item has no particle quads to
    // expand, so the particle kind is replaced by the sprite one.
    EXPECT_EQ(BatchOf(*puff)->kind, ShaderKind::Sprite);
    EXPECT_EQ(BatchOf(*panel)->kind, ShaderKind::Unlit);
}

TEST_F(RenderBatcherTest, ItemsWithoutAMeshOrTrianglesDrawNothing) {
    auto material = MakeMaterial();
    const Mesh empty;
    // A null mesh and a mesh with no triangles are skipped without a record. The valid item comes
    // last, to show that the skipped ones don't stop the build.
    camera.items = {Item(*material, At(1), nullptr), Item(*material, At(2), &empty), Item(*material, At(3))};
    batcher.Build(camera);

    ASSERT_EQ(batcher.batches().size(), 1u);
    EXPECT_EQ(Xs(batcher.batches()[0]), std::vector<float>{3});
}

// The shadow models laid end to end, as the backend uploads them.
std::vector<glm::mat4> Flatten(const RenderBatcher& batcher) {
    std::vector<glm::mat4> all;
    // A shadow batch's first and count index this joined list, not a single run, so the runs must
    // be appended in the order given.
    for (auto run : batcher.shadowModelRuns()) all.insert(all.end(), run.begin(), run.end());
    return all;
}

// The parameter is the number of distinct meshes among the casters.
class RenderBatcherShadowTest : public RenderBatcherTest, public ::testing::WithParamInterface<int> {};

// A handful of meshes are grouped in lists, many are sorted: either way one batch per mesh,
// covering exactly that mesh's models.
TEST_P(RenderBatcherShadowTest, CastersAreDrawnOnceEachInOneBatchPerMesh) {
    const int meshCount = GetParam();
    std::vector<std::shared_ptr<Mesh>> meshes;
    // CreatePrimitive makes a separate mesh on each call, unlike the shared one behind Cube(). The
    // shapes are equal but the addresses differ, and each address must get its own batch.
    for (int m = 0; m < meshCount; ++m) meshes.push_back(Mesh::CreatePrimitive(PrimitiveType::Cube));
    camera.shadows = true;
    // Casters cycle through the meshes, so with three meshes casters 0, 3 and 6 use the first one.
    // Each caster's x is its own index, which lets the loop below recover the caster from a model
    // matrix.
    for (int i = 0; i < meshCount * 3; ++i) {
        camera.shadowCasters.push_back(
            {meshes[static_cast<size_t>(i % meshCount)].get(), At(static_cast<float>(i))});
    }
    batcher.Build(camera);

    const std::vector<glm::mat4> models = Flatten(batcher);
    ASSERT_EQ(models.size(), camera.shadowCasters.size());
    EXPECT_EQ(batcher.shadowModelCount(), models.size());
    ASSERT_EQ(batcher.shadowBatches().size(), static_cast<size_t>(meshCount));
    std::vector<int> seen(camera.shadowCasters.size(), 0);
    for (const ShadowBatch& b : batcher.shadowBatches()) {
        // Checked before the inner loop, which would otherwise index past the end of the models.
        ASSERT_LE(b.first + b.count, models.size());
        for (uint32_t n = b.first; n < b.first + b.count; ++n) {
            const auto caster = static_cast<size_t>(XOf(models[n]));
            ASSERT_LT(caster, seen.size());
            EXPECT_EQ(camera.shadowCasters[caster].mesh, b.mesh) << "caster " << caster;
            ++seen[caster];
        }
    }
    // Matching meshes alone would not reveal a caster drawn twice or left out, so every count has
    // to be exactly one.
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
}

INSTANTIATE_TEST_SUITE_P(MeshCounts, RenderBatcherShadowTest, ::testing::Values(3, 80),
                         [](const auto& param) { return std::to_string(param.param) + "Meshes"; });

TEST_F(RenderBatcherTest, NoShadowBatchesWhenTheCameraHasNoShadows) {
    // A caster is listed although shadows are off: the camera's flag decides, not the list.
    camera.shadowCasters = {{Cube(), At(0)}};
    camera.shadows = false;
    batcher.Build(camera);
    EXPECT_TRUE(batcher.shadowBatches().empty());
    EXPECT_EQ(batcher.shadowModelCount(), 0u);

    // The same batcher is built three times on purpose. Each Build has to replace the shadow
    // results of the one before, or a camera without shadows would inherit them.
    camera.shadows = true;
    batcher.Build(camera);
    ASSERT_EQ(batcher.shadowBatches().size(), 1u);
    camera.shadows = false;
    batcher.Build(camera);
    EXPECT_TRUE(batcher.shadowBatches().empty()) << "nothing left over from the last camera";
}

}  // namespace
