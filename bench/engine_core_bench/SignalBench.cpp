#include <vector>

#include <benchmark/benchmark.h>

#include "ioc/Signal.h"

namespace {

class TickSignal : public ioc::Signal<int> {};

class Listener {
public:
    void OnTick(int value) { sum_ += value; }
    long sum() const { return sum_; }

private:
    long sum_ = 0;
};

// One dispatch to ten member-function listeners: the shape of a busy game signal.
void BM_SignalDispatch10(benchmark::State& state) {
    std::vector<Listener> listeners(10);
    TickSignal signal;
    for (Listener& l : listeners) signal.AddListener(&l, &Listener::OnTick);
    int value = 0;
    for (auto _ : state) {
        signal.Dispatch(++value);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners[9].sum());
}
BENCHMARK(BM_SignalDispatch10);

// The same through callable listeners (lambdas held by std::function).
void BM_SignalDispatch10Lambdas(benchmark::State& state) {
    long sum = 0;
    TickSignal signal;
    for (int i = 0; i < 10; ++i) signal.AddListener([&sum](int v) { sum += v; });
    int value = 0;
    for (auto _ : state) {
        signal.Dispatch(++value);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SignalDispatch10Lambdas);

// A mediator's life on a signal: add in OnRegister, remove in OnRemove, among 20 others.
void BM_SignalAddRemove(benchmark::State& state) {
    std::vector<Listener> listeners(21);
    TickSignal signal;
    for (size_t i = 0; i < 20; ++i) signal.AddListener(&listeners[i], &Listener::OnTick);
    for (auto _ : state) {
        signal.AddListener(&listeners[20], &Listener::OnTick);
        signal.RemoveListener(&listeners[20], &Listener::OnTick);
    }
    benchmark::DoNotOptimize(signal.listenerCount());
}
BENCHMARK(BM_SignalAddRemove);

}  // namespace
