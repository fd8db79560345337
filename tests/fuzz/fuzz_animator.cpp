// Animation controllers (assets/anim/*.json): read, then played by an Animator on an object with
// the children the clips may name, every parameter set once, over frames of uneven length.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Session::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input;
    engine::Engine& e = input.engine();
    auto controller = engine::AnimatorController::FromJson(fuzz::Text(data, size), "assets/anim/Fuzz.json");
    if (!controller) return 0;
    // Names the shipped clips animate.
    auto& root = engine::GameObject::Create("Fuzz");
    for (const char* child : {"Body", "Hand"}) {
        engine::GameObject::Create(child, &root.transform());
    }
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(controller);
    constexpr float kSteps[] = {1.0f / 60.0f, 0.0f, 0.25f, 1.0f / 30.0f, 2.0f};
    for (const float step : kSteps) e.Tick(step);
    for (const auto& p : controller->parameters) {
        switch (p.type) {
            case engine::AnimatorParameterType::Bool: animator.SetBool(p.name, p.defaultValue == 0.0f); break;
            case engine::AnimatorParameterType::Trigger: animator.SetTrigger(p.name); break;
            case engine::AnimatorParameterType::Int: animator.SetInteger(p.name, 1); break;
            case engine::AnimatorParameterType::Float: animator.SetFloat(p.name, p.defaultValue + 1.0f); break;
        }
    }
    for (const float step : kSteps) e.Tick(step);
    return 0;
}
