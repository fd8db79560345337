/*
 * Gives each object a process-wide id and clears its shared life record on destruction.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : id_(nextInstanceId.fetch_add(1)), life_(std::make_shared<ObjectLife>()) {
    life_->object = this;
}

Object::~Object() { life_->object = nullptr; }

}  // namespace engine
