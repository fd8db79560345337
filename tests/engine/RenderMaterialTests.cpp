/*
 * Checks how per-renderer property blocks and materials divide the look of an object between
 * shared and private state. Block tests use a bare MaterialPropertyBlock. The renderer tests give
 * two renderers one material, change one side through a block or through material(), and then
 * check that the other renderer and the shared material kept their values. The last test covers
 * the render queue, the blending and the names of the shader kinds.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class RenderMaterialTest : public testsupport::EngineTest {
protected:
    // The material is taken by value and moved on, so a caller passing the same pointer twice
    // keeps its own reference and gets two renderers that really share one material.
    MeshRenderer& MakeRenderer(const char* name, std::shared_ptr<Material> material) {
        GameObject& go = GameObject::Create(name);
        go.AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Cube));
        auto& r = go.AddComponent<MeshRenderer>();
        r.SetSharedMaterial(std::move(material));
        return r;
    }
};

TEST(RenderPropertyBlockTest, ValuesReadBackByNameAndId) {
    MaterialPropertyBlock block;
    // The radial fill's values, as the effect writes them each frame.
    block.SetFloat("_Fill", 0.25f);
    block.SetFloat("_StartAngle", 90.0f);
    block.SetFloat("_Clockwise", 0.0f);
    block.SetFloat("_Invert", 1.0f);
    block.SetFloat("_Softness", 0.01f);
    block.SetVector("_Center", {0.5f, 0.5f, 0.0f, 0.0f});
    block.SetColor("_Color", {1, 0, 0, 1});

    EXPECT_FLOAT_EQ(block.GetFloat("_Fill"), 0.25f);
    EXPECT_FLOAT_EQ(block.GetFloat(Shader::PropertyToID("_StartAngle")), 90.0f);
    // The fallback is 7 on purpose: a lookup that took a stored 0 for a missing value would return
    // 7 here.
    EXPECT_FLOAT_EQ(block.GetFloat("_Clockwise", 7.0f), 0.0f) << "a stored 0 is not the fallback";
    EXPECT_FLOAT_EQ(block.GetFloat("_Invert"), 1.0f);
    EXPECT_EQ(block.GetVector("_Center"), glm::vec4(0.5f, 0.5f, 0.0f, 0.0f));
    EXPECT_EQ(block.GetColor("_Color"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(block.entries().size(), 7u);

    block.SetFloat("_Fill", 0.75f);
    EXPECT_FLOAT_EQ(block.GetFloat("_Fill"), 0.75f);
    EXPECT_EQ(block.entries().size(), 7u) << "setting again overwrites";

    // A name that was never set gives back the caller's fallback, and a value is only found under
    // the type it was stored as. Colours count as vectors, so _Color answers HasVector but not
    // HasFloat.
    EXPECT_FLOAT_EQ(block.GetFloat("_Missing", -1.0f), -1.0f);
    EXPECT_FALSE(block.HasFloat("_Color")) << "a colour is not a float";
    EXPECT_TRUE(block.HasVector("_Color"));
    EXPECT_EQ(block.GetColor("_Nope", glm::vec4(9.0f)), glm::vec4(9.0f));

    auto tex = Texture2D::Solid(2, 2, glm::vec4(1.0f));
    block.SetTexture("_MainTex", tex);
    EXPECT_EQ(block.GetTexture("_MainTex"), tex);
    EXPECT_EQ(block.GetTexture("_Other"), nullptr);

    block.Clear();
    EXPECT_TRUE(block.isEmpty());
}

TEST(RenderPropertyBlockTest, PropertyIdsAreStable) {
    int id = Shader::PropertyToID("_Softness");
    EXPECT_EQ(Shader::PropertyToID("_Softness"), id);
    EXPECT_NE(Shader::PropertyToID("_Fill"), id);
    EXPECT_EQ(Shader::PropertyName(id), "_Softness");
    // An id that belongs to no property yields an empty name instead of failing.
    EXPECT_EQ(Shader::PropertyName(-5), "");
}

TEST_F(RenderMaterialTest, RenderersSharingAMaterialKeepTheirOwnBlocks) {
    auto shared = std::make_shared<Material>(ShaderKind::Lit);
    shared->color = {1, 1, 1, 1};
    MeshRenderer& a = MakeRenderer("A", shared);
    MeshRenderer& b = MakeRenderer("B", shared);

    MaterialPropertyBlock block;
    a.GetPropertyBlock(block);
    EXPECT_TRUE(block.isEmpty());
    // One block serves both renderers. It turns blue after A was given the red version, so A reads
    // back red only if SetPropertyBlock copies the values.
    block.SetColor("_Color", {1, 0, 0, 1});
    a.SetPropertyBlock(block);
    block.SetColor("_Color", {0, 0, 1, 1});
    b.SetPropertyBlock(block);

    MaterialPropertyBlock readA, readB;
    a.GetPropertyBlock(readA);
    b.GetPropertyBlock(readB);
    EXPECT_EQ(readA.GetColor("_Color"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(readB.GetColor("_Color"), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(shared->color, glm::vec4(1, 1, 1, 1)) << "the shared material is untouched";
    EXPECT_EQ(a.sharedMaterial(), b.sharedMaterial());

    // Setting an empty block is how an override is removed: the renderer then reports no block at
    // all and propertyBlock() is null.
    a.SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(a.HasPropertyBlock());
    EXPECT_EQ(a.propertyBlock(), nullptr);
}

TEST_F(RenderMaterialTest, MaterialGivesARendererItsOwnCopy) {
    auto shared = std::make_shared<Material>(ShaderKind::Unlit);
    shared->name = "Ground";
    shared->SetFloat("_Gloss", 0.3f);
    MeshRenderer& a = MakeRenderer("A", shared);
    MeshRenderer& b = MakeRenderer("B", shared);

    // The first material() call clones the shared material and puts the clone in its place on this
    // renderer, so from here sharedMaterial() on A also returns the clone. Later calls return the
    // same object, which keeps the reference valid for the edits below.
    Material& own = a.material();
    own.color = {0, 1, 0, 1};
    own.SetFloat("_Gloss", 0.9f);
    EXPECT_EQ(&a.material(), &own) << "made once";
    EXPECT_NE(a.sharedMaterial(), shared);
    EXPECT_EQ(own.name, "Ground (Instance)");
    EXPECT_EQ(own.shader(), ShaderKind::Unlit);
    // The colour was never set on the shared material, so this also relies on white being the
    // default.
    EXPECT_EQ(shared->color, glm::vec4(1.0f));
    EXPECT_FLOAT_EQ(shared->GetFloat("_Gloss"), 0.3f);
    EXPECT_EQ(b.sharedMaterial(), shared);

    // A renderer without a material gets a copy of its kind's default.
    GameObject& go = GameObject::Create("Bare");
    auto& bare = go.AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.material().shader(), ShaderKind::Lit);
}

TEST(RenderMaterialKindTest, KindsSetQueueAndBlending) {
    struct Case {
        ShaderKind kind;
        int queue;
        bool transparent;
    } cases[] = {{ShaderKind::Lit, 2000, false},       {ShaderKind::Unlit, 2000, false},
                 {ShaderKind::Sprite, 3000, true},     {ShaderKind::RadialFill, 3000, true},
                 {ShaderKind::Particle, 3000, true},   {ShaderKind::UI, 3000, true}};
    for (const Case& c : cases) {
        Material m(c.kind);
        EXPECT_EQ(m.renderQueue, c.queue) << ToString(c.kind);
        EXPECT_EQ(m.isTransparent(), c.transparent) << ToString(c.kind);
        // The name of each kind must parse back to the same kind, so ToString and Parse have to be
        // changed together.
        ShaderKind parsed = ShaderKind::Lit;
        EXPECT_TRUE(Parse(ToString(c.kind), parsed));
        EXPECT_EQ(parsed, c.kind);
    }
    Material m(ShaderKind::Lit);
    // _Color is routed to the color field, while _EmissionColor is read back through GetColor
    // under its own name.
    m.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(m.color, glm::vec4(0.5f, 0.5f, 0.5f, 1)) << "_Color is the main colour";
    m.SetColor("_EmissionColor", {1, 1, 0, 1});
    EXPECT_EQ(m.GetColor("_EmissionColor"), glm::vec4(1, 1, 0, 1));
    ShaderKind k = ShaderKind::Sprite;
    EXPECT_FALSE(Parse("Standard", k));
}

}  // namespace
