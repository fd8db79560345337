/*
 * Checks the geometry of the built-in shapes and the editing rules of Mesh. One parameterised test
 * runs over six shapes and derives each face normal from the triangle winding, so positions,
 * indices and normals are tested against each other and not only against fixed numbers. The
 * remaining tests cover facing, vertex counts, sharing of primitives, refused triangle lists and
 * type names.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

struct PrimitiveCase {
    PrimitiveType type;
    // Expected corners of the bounding box in the mesh's own space. A flat shape has equal min and
    // max on one axis: y for the plane, z for the quad.
    glm::vec3 min;
    glm::vec3 max;
    bool convexAroundOrigin;  // every face looks away from the centre
};

class RenderMeshPrimitiveTest : public testing::TestWithParam<PrimitiveCase> {};

TEST_P(RenderMeshPrimitiveTest, BoundsNormalsWindingAndUvsAreSane) {
    const PrimitiveCase& c = GetParam();
    auto mesh = Mesh::CreatePrimitive(c.type);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name, ToString(c.type));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(mesh->bounds().min()[i], c.min[i], 1e-5f) << "axis " << i;
        EXPECT_NEAR(mesh->bounds().max()[i], c.max[i], 1e-5f) << "axis " << i;
    }
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& uv = mesh->uv();
    const auto& tri = mesh->triangles();
    // These are assertions because the loop below depends on them: it reads indices in threes and
    // uses one index for both positions and normals.
    ASSERT_GT(tri.size(), 0u);
    ASSERT_EQ(tri.size() % 3, 0u);
    ASSERT_EQ(n.size(), v.size());
    ASSERT_EQ(uv.size(), v.size());
    for (size_t t = 0; t < tri.size(); t += 3) {
        const glm::vec3 &a = v[tri[t]], &b = v[tri[t + 1]], &cc = v[tri[t + 2]];
        // Clockwise seen from outside: the outward normal is minus the right-hand cross product.
        glm::vec3 face = -glm::normalize(glm::cross(b - a, cc - a));
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(glm::length(n[tri[t + k]]), 1.0f, 1e-5f);
            // Both vectors have unit length, so the dot product is the cosine of the angle between
            // them; 0.999 allows about 2.5 degrees. Smoothed normals on a sphere or cylinder would
            // fail this.
            EXPECT_GT(glm::dot(n[tri[t + k]], face), 0.999f) << "flat shading: vertex normal = face normal";
        }
        // The triangle's centre serves as the outward direction, which needs the origin inside the
        // shape. For the plane, a centre (x, 0, z) dotted with (0, 1, 0) is 0, so flat shapes must
        // skip this check.
        if (c.convexAroundOrigin) {
            EXPECT_GT(glm::dot(face, (a + b + cc) / 3.0f), 0.0f) << "faces outwards";
        }
    }
    for (const glm::vec2& u : uv) {
        EXPECT_GE(u.x, -1e-6f);
        EXPECT_LE(u.x, 1.0f + 1e-6f);
        EXPECT_GE(u.y, -1e-6f);
        EXPECT_LE(u.y, 1.0f + 1e-6f);
    }
}

// The last argument names each test after its shape. GoogleTest needs these names to be unique and
// made of letters, digits or underscores, so ToString must keep returning such names.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RenderMeshPrimitiveTest,
    testing::Values(PrimitiveCase{PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                    PrimitiveCase{PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                    PrimitiveCase{PrimitiveType::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
                    PrimitiveCase{PrimitiveType::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                    PrimitiveCase{PrimitiveType::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, false},
                    PrimitiveCase{PrimitiveType::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, false}),
    [](const testing::TestParamInfo<PrimitiveCase>& p) { return std::string(ToString(p.param.type)); });

TEST(RenderMeshTest, FlatShapesFaceTheirDocumentedSide) {
    auto plane = Mesh::CreatePrimitive(PrimitiveType::Plane);
    auto quad = Mesh::CreatePrimitive(PrimitiveType::Quad);
    for (const glm::vec3& n : plane->normals()) EXPECT_EQ(n, glm::vec3(0, 1, 0));
    for (const glm::vec3& n : quad->normals()) EXPECT_EQ(n, glm::vec3(0, 0, -1));
}

TEST(RenderMeshTest, CubeHasSixFacesOfTwoTriangles) {
    auto cube = Mesh::CreatePrimitive(PrimitiveType::Cube);
    // 6 faces × 2 triangles = 12, and 12 × 3 = 36 vertices: triangles share no vertices, not even
    // within one face.
    EXPECT_EQ(cube->triangleCount(), 12);
    EXPECT_EQ(cube->vertexCount(), 36);
}

TEST(RenderMeshTest, SharedPrimitiveIsOneInstance) {
    // Primitive() hands out one common mesh per type, so editing it would show wherever it is
    // used. CreatePrimitive() builds a separate one.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Sphere).get(), Mesh::Primitive(PrimitiveType::Sphere).get());
    EXPECT_NE(Mesh::Primitive(PrimitiveType::Sphere).get(), Mesh::CreatePrimitive(PrimitiveType::Sphere).get());
}

class RenderMeshEditTest : public testsupport::EngineTest {};

TEST_F(RenderMeshEditTest, SettersKeepBoundsAndVersionAndRefuseBadTriangles) {
    Mesh mesh;
    mesh.name = "Edited";
    uint64_t v0 = mesh.version();
    mesh.SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 3, -1}});
    EXPECT_GT(mesh.version(), v0);
    EXPECT_EQ(mesh.bounds().min(), glm::vec3(0, 0, -1));
    EXPECT_EQ(mesh.bounds().max(), glm::vec3(2, 3, 0));

    EXPECT_TRUE(mesh.SetTriangles({0, 2, 1}));
    // Two indices do not make a triangle, and index 7 is out of range for three vertices. Each
    // refusal logs one error and leaves the earlier list in place.
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 7}));
    EXPECT_EQ(mesh.triangles(), (std::vector<uint32_t>{0, 2, 1}));
    ASSERT_EQ(log().errors().size(), 2u);
    EXPECT_NE(log().errors()[1].find("index 7"), std::string::npos);

    // With a = (0, 0, 0), b = (0, 3, -1) and c = (2, 0, 0) the cross product is (0, -2, -6).
    // Negated and normalised it is about (0, 0.32, 0.95), hence the 0.9 limit below for this
    // tilted face.
    mesh.RecalculateNormals();
    // 0, 2, 1 is clockwise seen from +Z, so the face looks towards +Z.
    EXPECT_GT(mesh.normals()[0].z, 0.9f);
}

TEST(RenderMeshTest, TypeNamesRoundTrip) {
    for (auto t : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Cone,
                   PrimitiveType::Plane, PrimitiveType::Quad}) {
        PrimitiveType back = PrimitiveType::Cube;
        EXPECT_TRUE(Parse(ToString(t), back));
        EXPECT_EQ(back, t);
    }
    // A failed Parse leaves the output as it was, so a caller can preset a default.
    PrimitiveType untouched = PrimitiveType::Cone;
    EXPECT_FALSE(Parse("Capsule", untouched));
    EXPECT_EQ(untouched, PrimitiveType::Cone);
}

}  // namespace
