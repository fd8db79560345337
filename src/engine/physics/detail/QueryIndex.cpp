/*
 * Answers sphere overlap queries from flat records that ids index directly. Place files a record
 * in one home, chosen by its flags and bounds: the moving list, the large list, or the grid
 * columns it covers. Unplace finds that home again from the flag, columns and slot left in the
 * record, so it has to run before the moving flag changes or Place runs again. Query scans both
 * lists and the columns under the sphere, and Test settles each candidate, cheapest check first.
 */
#include "engine/physics/detail/QueryIndex.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/physics/detail/ShapeOverlap.h"

namespace engine::detail {

namespace {

// Column width in metres: a few building parts wide, so a blast looks at a handful of columns.
constexpr float kCellSize = 4.0f;
// A record covering more columns than this goes to the list that every query scans.
constexpr int kMaxColumns = 16;

// Floor, not a plain cast, keeps columns equally wide across zero: x = -1 gives column -1, where
// truncation would give 0 and stretch column 0 from -4 to 4.
int32_t Cell(float v) { return static_cast<int32_t>(std::floor(v / kCellSize)); }

}  // namespace

uint32_t QueryIndex::Add(Collider* collider, uint64_t order, const ColliderGeometry& geometry, int layer,
                         bool trigger, bool moving, const glm::vec3& position, const glm::quat& rotation) {
    uint32_t id;
    // The last freed id is handed out first, so an id kept after Remove may come to mean another
    // collider.
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    // Taken only after emplace_back, which can reallocate the vector and leave an earlier
    // reference dangling. The reset below clears the columns and list slot of a reused record.
    Record& r = records_[id];
    r = Record{};
    r.collider = collider;
    r.order = order;
    r.geometry = geometry;
    // The layer must be 0 to 31 for the shift to be defined; layer 3 gives mask bit 8.
    r.layerBit = 1u << layer;
    r.trigger = trigger;
    r.moving = moving;
    r.live = true;
    r.position = position;
    r.rotation = rotation;
    UpdateBounds(r);
    Place(id);
    return id;
}

void QueryIndex::Remove(uint32_t id) {
    assert(id < records_.size() && records_[id].live);
    // The record itself stays in the vector, so every other id keeps its index.
    Unplace(id);
    records_[id].live = false;
    records_[id].collider = nullptr;
    free_.push_back(id);
}

void QueryIndex::SetPose(uint32_t id, const glm::vec3& position, const glm::quat& rotation) {
    Record& r = records_[id];
    r.position = position;
    r.rotation = rotation;
    // A moving record has no grid columns to go stale, so fresh bounds are enough and its list
    // slot stays valid.
    if (r.moving) {
        UpdateBounds(r);
        return;
    }
    Unplace(id);
    UpdateBounds(r);
    Place(id);
}

void QueryIndex::SetMoving(uint32_t id, bool moving) {
    Record& r = records_[id];
    if (r.moving == moving) return;
    // Unplace picks the container from the old flag, so the flag changes only between the two
    // calls.
    Unplace(id);
    r.moving = moving;
    Place(id);
}

// Layers play no part in where a record is filed; Test reads the bit, so nothing has to be moved.
void QueryIndex::SetLayer(uint32_t id, int layer) { records_[id].layerBit = 1u << layer; }

void QueryIndex::UpdateBounds(Record& r) {
    const glm::mat3 m = glm::mat3_cast(r.rotation);
    // Absolute matrix entries add up each local axis's reach along a world axis, giving the
    // tightest box around a rotated one. Half extents (2, 1, 1) turned 45 degrees about Y give x =
    // 0.707 * 2 + 0.707 * 1 = 2.12, y = 1 and z = 2.12.
    const glm::mat3 a(glm::abs(m[0]), glm::abs(m[1]), glm::abs(m[2]));
    glm::vec3 half(0.0f);
    const ColliderGeometry& g = r.geometry;
    switch (g.shape) {
        case ColliderShape::Box:
            half = a * g.halfExtents;
            break;
        case ColliderShape::Sphere:
            half = glm::vec3(g.radius);
            break;
        case ColliderShape::Capsule: {
            glm::vec3 tip(0.0f);
            // Only the core segment turns with the pose; the radius reaches equally far every way
            // and is added after. Upright, half segment 1 and radius 0.5 give (0.5, 1.5, 0.5).
            tip[g.axis] = g.halfSegment;
            half = a * tip + glm::vec3(g.radius);
            break;
        }
    }
    r.lo = r.position - half;
    r.hi = r.position + half;
}

void QueryIndex::ListAdd(std::vector<uint32_t>& list, Record& r, uint32_t id) {
    r.listSlot = static_cast<uint32_t>(list.size());
    list.push_back(id);
}

// Constant-time removal: the last id fills the gap and its record learns the new slot. If r is
// itself the last entry, that write lands on r, which is why its slot is reset to kNone at the
// end.
void QueryIndex::ListRemove(std::vector<uint32_t>& list, Record& r) {
    const uint32_t slot = r.listSlot;
    list[slot] = list.back();
    records_[list[slot]].listSlot = slot;
    list.pop_back();
    r.listSlot = kNone;
}

std::vector<uint32_t>* QueryIndex::FindCell(int32_t cx, int32_t cz) {
    return const_cast<std::vector<uint32_t>*>(static_cast<const QueryIndex*>(this)->FindCell(cx, cz));
}

const std::vector<uint32_t>* QueryIndex::FindCell(int32_t cx, int32_t cz) const {
    // Shifts columns -64 to 63 onto 0 to 127, which covers -256 to 256 metres. Column (0, 0) lands
    // at 64 * 128 + 64 = 8256. A column in this range is never null, merely empty.
    const int32_t dx = cx + kDenseHalf;
    const int32_t dz = cz + kDenseHalf;
    if (dx >= 0 && dx < kDenseWidth && dz >= 0 && dz < kDenseWidth) {
        return &dense_[static_cast<size_t>(dx) * kDenseWidth + static_cast<size_t>(dz)];
    }
    auto it = sparse_.find(Key(cx, cz));
    return it == sparse_.end() ? nullptr : &it->second;
}

std::vector<uint32_t>& QueryIndex::CellAt(int32_t cx, int32_t cz) {
    if (std::vector<uint32_t>* cell = FindCell(cx, cz)) return *cell;
    // Reached only outside the dense table. Place alone comes through here, so lookups by Query
    // and Unplace never grow the map.
    return sparse_[Key(cx, cz)];
}

void QueryIndex::Place(uint32_t id) {
    Record& r = records_[id];
    if (r.moving) {
        ListAdd(moving_, r, id);
        return;
    }
    r.cx0 = Cell(r.lo.x);
    r.cx1 = Cell(r.hi.x);
    r.cz0 = Cell(r.lo.z);
    r.cz1 = Cell(r.hi.z);
    // Both ends are inclusive, and the 64-bit arithmetic keeps wide spans from overflowing. Bounds
    // from 0 to 10 on both axes cover 3 * 3 = 9 columns and go in the grid; 0 to 16 covers 5 * 5 =
    // 25 and counts as large.
    const int64_t columns = (static_cast<int64_t>(r.cx1) - r.cx0 + 1) * (static_cast<int64_t>(r.cz1) - r.cz0 + 1);
    r.large = columns > kMaxColumns;
    if (r.large) {
        ListAdd(large_, r, id);
        return;
    }
    for (int32_t cx = r.cx0; cx <= r.cx1; ++cx) {
        for (int32_t cz = r.cz0; cz <= r.cz1; ++cz) CellAt(cx, cz).push_back(id);
    }
}

void QueryIndex::Unplace(uint32_t id) {
    Record& r = records_[id];
    if (r.moving) {
        ListRemove(moving_, r);
        return;
    }
    if (r.large) {
        ListRemove(large_, r);
        return;
    }
    // Walks the columns stored by Place, not the current bounds. Order within a column carries no
    // meaning, so the last id can fill the gap.
    for (int32_t cx = r.cx0; cx <= r.cx1; ++cx) {
        for (int32_t cz = r.cz0; cz <= r.cz1; ++cz) {
            std::vector<uint32_t>* ids = FindCell(cx, cz);
            if (!ids) continue;
            auto pos = std::find(ids->begin(), ids->end(), id);
            if (pos != ids->end()) {
                *pos = ids->back();
                ids->pop_back();
            }
        }
    }
}

bool QueryIndex::Test(const Record& r, const glm::vec3& center, float radius, uint32_t layerMask,
                      QueryTriggerInteraction triggers) const {
    if (!(r.layerBit & layerMask)) return false;
    if (r.trigger && triggers == QueryTriggerInteraction::Ignore) return false;
    // Strict comparisons let a sphere that just touches the bounds through to the exact test.
    if (center.x + radius < r.lo.x || center.x - radius > r.hi.x || center.y + radius < r.lo.y ||
        center.y - radius > r.hi.y || center.z + radius < r.lo.z || center.z - radius > r.hi.z) {
        return false;
    }
    // The conjugate undoes the rotation only for a unit quaternion, so poses must be normalised.
    const glm::vec3 local = glm::conjugate(r.rotation) * (center - r.position);
    return SphereOverlapsShape(r.geometry, local, radius);
}

void QueryIndex::Query(const glm::vec3& center, float radius, uint32_t layerMask, QueryTriggerInteraction triggers,
                       std::vector<std::pair<uint64_t, Collider*>>& out) const {
    // Results are appended, so whatever the caller left in `out` stays there.
    for (uint32_t id : moving_) {
        const Record& r = records_[id];
        if (Test(r, center, radius, layerMask, triggers)) out.emplace_back(r.order, r.collider);
    }
    for (uint32_t id : large_) {
        const Record& r = records_[id];
        if (Test(r, center, radius, layerMask, triggers)) out.emplace_back(r.order, r.collider);
    }
    const int32_t qx0 = Cell(center.x - radius);
    const int32_t qx1 = Cell(center.x + radius);
    const int32_t qz0 = Cell(center.z - radius);
    const int32_t qz1 = Cell(center.z + radius);
    for (int32_t cx = qx0; cx <= qx1; ++cx) {
        for (int32_t cz = qz0; cz <= qz1; ++cz) {
            const std::vector<uint32_t>* ids = FindCell(cx, cz);
            if (!ids) continue;
            for (uint32_t id : *ids) {
                // With record columns 1 to 3 and query columns 2 to 4, only column 2 passes. This
                // avoids duplicate results without marking records, which a const query could not
                // do.
                const Record& r = records_[id];
                // A record in several columns is tested in the first one both ranges share.
                if (cx != std::max(r.cx0, qx0) || cz != std::max(r.cz0, qz0)) continue;
                if (Test(r, center, radius, layerMask, triggers)) out.emplace_back(r.order, r.collider);
            }
        }
    }
}

}  // namespace engine::detail
