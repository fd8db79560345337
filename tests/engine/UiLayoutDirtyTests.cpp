#include <array>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::HorizontalLayoutGroup;
using engine::LayoutGroup;
using engine::RectTransform;
using engine::VerticalLayoutGroup;
using testsupport::UiTest;

// A column of two rows, each row a group of cells; a third, inactive cell waits in row B.
//   Column (vertical, places rows at their own size)
//     RowA (horizontal, sizes cells from their preferred sizes): A1, A2 (image), Label (text)
//     RowB (horizontal, keeps the cells' sizes): B1, B2, Hidden (inactive)
class UiLayoutDirtyTest : public UiTest {
public:
    UiLayoutDirtyTest() {
        engine::Canvas& canvas = MakeCanvas();
        column = &MakeRect(canvas.transform(), {0, 0}, {600, 600}, "Column");
        auto& v = column->gameObject().AddComponent<VerticalLayoutGroup>();
        v.childControlWidth = v.childControlHeight = false;
        v.childForceExpandWidth = v.childForceExpandHeight = false;
        v.spacing = 10;
        columnGroup = &v;

        rowA = &MakeRect(*column, {0, 0}, {500, 100}, "RowA");
        auto& ha = rowA->gameObject().AddComponent<HorizontalLayoutGroup>();
        ha.childForceExpandWidth = false;
        rowAGroup = &ha;
        a1 = &MakeRect(*rowA, {0, 0}, {50, 40}, "A1");
        element = &a1->gameObject().AddComponent<engine::LayoutElement>();
        element->SetPreferredWidth(80);
        a2 = &MakeImage(*rowA, {0, 0}, {50, 40}, "A2");
        label = &MakeRect(*rowA, {0, 0}, {50, 40}, "Label").gameObject().AddComponent<engine::Text>();
        label->text = "Ready";
        label->fontSize = 24;

        rowB = &MakeRect(*column, {0, 0}, {500, 100}, "RowB");
        auto& hb = rowB->gameObject().AddComponent<HorizontalLayoutGroup>();
        hb.childControlWidth = hb.childControlHeight = false;
        hb.childForceExpandWidth = hb.childForceExpandHeight = false;
        hb.spacing = 5;
        rowBGroup = &hb;
        b1 = &MakeRect(*rowB, {0, 0}, {60, 40}, "B1");
        MakeRect(*rowB, {0, 0}, {60, 40}, "B2");
        hidden = &MakeRect(*rowB, {0, 0}, {60, 40}, "Hidden");
        hidden->gameObject().SetActive(false);
        Settle();
    }

    static void AddCell(RectTransform& parent) { MakeRect(parent, {0, 0}, {30, 30}, "New"); }

    // Lets a change work through (the frame that lays it out and the one that checks it held).
    void Settle() {
        for (int i = 0; i < 3; ++i) Tick();
    }

    struct Counts {
        uint64_t column, rowA, rowB;
    };
    Counts Now() const {
        return {columnGroup->layoutCount(), rowAGroup->layoutCount(), rowBGroup->layoutCount()};
    }

    // Every rect's corners under the column, in hierarchy order.
    std::vector<std::array<glm::vec3, 4>> Corners() const {
        std::vector<std::array<glm::vec3, 4>> out;
        std::function<void(const RectTransform&)> visit = [&](const RectTransform& rt) {
            std::array<glm::vec3, 4> c{};
            rt.GetWorldCorners(c);
            out.push_back(c);
            for (engine::Transform* child : rt.children()) {
                if (const RectTransform* crt = RectTransform::Cast(child)) visit(*crt);
            }
        };
        visit(*column);
        return out;
    }

    RectTransform* column = nullptr;
    RectTransform* rowA = nullptr;
    RectTransform* rowB = nullptr;
    RectTransform* a1 = nullptr;
    RectTransform* b1 = nullptr;
    RectTransform* hidden = nullptr;
    engine::Image* a2 = nullptr;
    engine::Text* label = nullptr;
    engine::LayoutElement* element = nullptr;
    LayoutGroup* columnGroup = nullptr;
    LayoutGroup* rowAGroup = nullptr;
    LayoutGroup* rowBGroup = nullptr;
};

TEST_F(UiLayoutDirtyTest, AnUnchangedCanvasLaysOutNothing) {
    const Counts before = Now();
    for (int i = 0; i < 5; ++i) Tick();
    const Counts after = Now();
    EXPECT_EQ(after.column, before.column);
    EXPECT_EQ(after.rowA, before.rowA);
    EXPECT_EQ(after.rowB, before.rowB);
}

struct DirtyCase {
    const char* name;
    std::function<void(UiLayoutDirtyTest&)> change;
    bool column, rowA, rowB;  // which groups the next frame lays out
};

class DirtyRules : public UiLayoutDirtyTest, public ::testing::WithParamInterface<DirtyCase> {};

// What a change lays out: the group it is in and the groups above it, never a sibling group;
// nothing when it has no effect on layout. Afterwards the rects are where a full layout of
// everything puts them, and the canvas is quiet again.
TEST_P(DirtyRules, LaysOutTheChangedGroupAndItsParentsOnly) {
    const DirtyCase& c = GetParam();
    const Counts before = Now();
    c.change(*this);
    Tick();
    const Counts after = Now();
    EXPECT_EQ(after.column > before.column, c.column) << c.name;
    EXPECT_EQ(after.rowA > before.rowA, c.rowA) << c.name;
    EXPECT_EQ(after.rowB > before.rowB, c.rowB) << c.name;

    Settle();
    const auto placed = Corners();
    columnGroup->LayoutNow();
    const auto full = Corners();
    ASSERT_EQ(placed.size(), full.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(placed[i][k].x, full[i][k].x, 1e-3f) << c.name << " rect " << i;
            EXPECT_NEAR(placed[i][k].y, full[i][k].y, 1e-3f) << c.name << " rect " << i;
        }
    }
    Settle();
    const Counts quiet = Now();
    Tick();
    const Counts later = Now();
    EXPECT_EQ(later.column, quiet.column) << c.name;
    EXPECT_EQ(later.rowA, quiet.rowA) << c.name;
    EXPECT_EQ(later.rowB, quiet.rowB) << c.name;
}

const DirtyCase kDirtyCases[] = {
    {"colour", [](UiLayoutDirtyTest& t) { t.a2->color = {1, 0, 0, 1}; }, false, false, false},
    {"layout element deep in row A", [](UiLayoutDirtyTest& t) { t.element->SetPreferredWidth(120); }, true, true,
     false},
    {"text content in row A", [](UiLayoutDirtyTest& t) { t.label->text = "Ready, steady, go"; }, true, true, false},
    {"cell size in row B", [](UiLayoutDirtyTest& t) { t.b1->SetSizeDelta({90, 40}); }, true, false, true},
    {"child activated in row B", [](UiLayoutDirtyTest& t) { t.hidden->gameObject().SetActive(true); }, true, false,
     true},
    {"child added to row B", [](UiLayoutDirtyTest& t) { UiLayoutDirtyTest::AddCell(*t.rowB); }, true, false, true},
    {"padding of row B", [](UiLayoutDirtyTest& t) { t.rowBGroup->padding.left = 20; }, true, false, true},
    {"a laid-out cell moved by hand", [](UiLayoutDirtyTest& t) { t.b1->SetAnchoredPosition({7, 7}); }, true, false,
     true},
    // The rows keep their size in canvas units, yet a new scale lays everything out.
    {"screen resized", [](UiLayoutDirtyTest&) { engine::Screen::SetSize(720, 1280); }, true, true, true},
};

std::string CaseName(const ::testing::TestParamInfo<DirtyCase>& param) {
    std::string name;
    for (const char* p = param.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Changes, DirtyRules, ::testing::ValuesIn(kDirtyCases), CaseName);

// A cell moved by hand is put back where its group places it, as when every frame laid out all.
TEST_F(UiLayoutDirtyTest, AHandMovedCellGoesBackToItsPlace) {
    const glm::vec2 placed = b1->anchoredPosition();
    b1->SetAnchoredPosition(placed + glm::vec2(33, -12));
    Tick();
    EXPECT_NEAR(b1->anchoredPosition().x, placed.x, 1e-3f);
    EXPECT_NEAR(b1->anchoredPosition().y, placed.y, 1e-3f);
}

}  // namespace
