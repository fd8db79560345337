/*
 * Checks the compile-time name tables that turn enum values into strings and back, first on a
 * small enum with gaps in its values, then through the engine's own ToString and Parse pairs.
 */
#include <cstring>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/EnumNames.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace {

// Values need not run 0..N-1: a stored number may have gaps.
enum class Sparse { A = 2, B = 7, Unnamed = 9 };
constexpr auto kSparseNames = engine::MakeEnumNames(std::pair{Sparse::A, "A"}, std::pair{Sparse::B, "B"});

TEST(EnumNamesTest, NamesAndParsesSparseValuesAndLeavesUnknownsAlone) {
    // Evaluated by the compiler, so the build breaks if the lookup stops being usable in constant
    // expressions.
    static_assert(kSparseNames.Name(Sparse::B) == "B");
    EXPECT_EQ(kSparseNames.Name(Sparse::A), "A");
    EXPECT_EQ(kSparseNames.Parse("B"), Sparse::B);
    EXPECT_EQ(kSparseNames.Parse("b"), std::nullopt) << "names are case-sensitive";

    // Starts on a value the table lacks, so a failed parse that wrote to its output would be
    // noticed.
    Sparse out = Sparse::Unnamed;
    EXPECT_FALSE(kSparseNames.ParseInto("C", out));
    EXPECT_EQ(out, Sparse::Unnamed);
    EXPECT_TRUE(kSparseNames.ParseInto("A", out));
    EXPECT_EQ(out, Sparse::A);
}

TEST(EnumNamesTest, AnUnnamedValueIsAnEmptyNullTerminatedName) {
    const std::string_view name = kSparseNames.Name(Sparse::Unnamed);
    EXPECT_TRUE(name.empty());
    ASSERT_NE(name.data(), nullptr) << "const char* ToString forms return data()";
    EXPECT_EQ(std::strlen(name.data()), 0u);
    // Through one of the engine's const char* pairs.
    EXPECT_STREQ(engine::ToString(static_cast<engine::LightType>(42)), "");
}

TEST(EnumNamesTest, EngineEnumsRoundTripThroughTheirPairs) {
    for (auto v : {engine::CameraClearFlags::SolidColor, engine::CameraClearFlags::Depth,
                   engine::CameraClearFlags::Nothing, engine::CameraClearFlags::Skybox}) {
        engine::CameraClearFlags back{};
        // The unqualified ToString and Parse are found through the enum's namespace by
        // argument-dependent lookup.
        ASSERT_TRUE(Parse(ToString(v), back)) << ToString(v);
        EXPECT_EQ(back, v);
    }
    EXPECT_STREQ(ToString(engine::LightShadows::Soft), "Soft");
}

}  // namespace
