#include "game/Utils/CoroutineExecutor.h"

namespace game {

CoroutineExecutor* CoroutineExecutor::Instance = nullptr;

void CoroutineExecutor::Awake() { Instance = this; }

void CoroutineExecutor::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace game
