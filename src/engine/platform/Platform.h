#pragma once

#include <memory>

namespace engine {

class Haptics;
class PublisherSdk;

// The current engine's platform services. Each engine starts with a DevelopmentPublisherSdk and
// a logging Haptics; the app or a test installs another SDK with SetSdk. Services belong to the
// engine and go with it, so a test's scripted SDK never leaks into the next test.
//
//   engine::Platform::sdk().IsPremium();
//   auto& sdk = engine::Platform::Install(std::make_unique<engine::ScriptedPublisherSdk>());
class Platform {
public:
    static PublisherSdk& sdk();
    static void SetSdk(std::unique_ptr<PublisherSdk> sdk);
    // Installs `sdk` and returns it with its own type.
    template <class T>
    static T& Install(std::unique_ptr<T> sdk) {
        T& ref = *sdk;
        SetSdk(std::move(sdk));
        return ref;
    }
    static Haptics& haptics();
};

}  // namespace engine
