#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine::detail {

// Compact copies of the colliders' shapes and poses for OverlapSphere: flat records, a grid of
// XZ columns for the ones at rest (static and kinematic) and a plain list for the ones the
// simulation moves (dynamic), so a query touches little memory.
class QueryIndex {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    uint32_t Add(Collider* collider, uint64_t order, const ColliderGeometry& geometry, int layer, bool trigger,
                 bool moving, const glm::vec3& position, const glm::quat& rotation);
    void Remove(uint32_t id);
    void SetPose(uint32_t id, const glm::vec3& position, const glm::quat& rotation);
    void SetMoving(uint32_t id, bool moving);
    void SetLayer(uint32_t id, int layer);

    // Appends (creation order, collider) of every record on `layerMask` whose shape overlaps or
    // touches the sphere; unordered.
    void Query(const glm::vec3& center, float radius, uint32_t layerMask, QueryTriggerInteraction triggers,
               std::vector<std::pair<uint64_t, Collider*>>& out) const;

    size_t size() const { return records_.size() - free_.size(); }

private:
    // 128 bytes: the fields every candidate reads share the first cache line.
    struct alignas(64) Record {
        glm::vec3 lo{0.0f}, hi{0.0f};  // world bounds
        uint32_t layerBit = 0;
        int32_t cx0 = 0, cz0 = 0;  // first grid column it sits in (when not moving)
        bool trigger = false;
        bool moving = false;
        bool live = false;
        bool large = false;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        ColliderGeometry geometry;
        Collider* collider = nullptr;
        uint64_t order = 0;
        int32_t cx1 = -1, cz1 = -1;  // last grid column
        uint32_t listSlot = kNone;   // index in moving_ or large_
    };

    static uint64_t Key(int32_t cx, int32_t cz) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cz);
    }
    // Columns near the origin (a level's extent) sit in a flat table; the rest in a hash map.
    static constexpr int32_t kDenseHalf = 64;
    static constexpr int32_t kDenseWidth = 2 * kDenseHalf;
    std::vector<uint32_t>* FindCell(int32_t cx, int32_t cz);
    const std::vector<uint32_t>* FindCell(int32_t cx, int32_t cz) const;
    std::vector<uint32_t>& CellAt(int32_t cx, int32_t cz);
    void UpdateBounds(Record& r);
    void Place(uint32_t id);
    void Unplace(uint32_t id);
    static void ListAdd(std::vector<uint32_t>& list, Record& r, uint32_t id);
    void ListRemove(std::vector<uint32_t>& list, Record& r);
    bool Test(const Record& r, const glm::vec3& center, float radius, uint32_t layerMask,
              QueryTriggerInteraction triggers) const;

    std::vector<Record> records_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> moving_;  // scanned in full by every query
    std::vector<uint32_t> large_;   // too big for the grid (the ground), scanned in full
    std::vector<std::vector<uint32_t>> dense_ = std::vector<std::vector<uint32_t>>(kDenseWidth * kDenseWidth);
    std::unordered_map<uint64_t, std::vector<uint32_t>> sparse_;
};

}  // namespace engine::detail
