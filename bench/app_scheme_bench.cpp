// Cost of answering one app-scheme request, per asset, against a bare Brotli decode of the same
// stream measured in the same run. Prints the figures and the ratio (target: at most 1.15x).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "content/app_scheme.hpp"

using namespace morvane;

namespace {

void answerRequest(benchmark::State& state, std::string key) {
    const AppSchemeHandler handler(embeddedAssets(), "app://localhost");
    const SchemeRequest request{"GET", "app://localhost" + key, {}, {}};
    for (auto _ : state) benchmark::DoNotOptimize(handler.handle(request));
}

void decodeOnly(benchmark::State& state, std::string key) {
    const auto stream = *embeddedAssets().raw(key);
    for (auto _ : state) benchmark::DoNotOptimize(decodeBrotli(stream));
}

// Collects each run's time so that the ratio per asset can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-60s %12s %12s %7s\n", "asset", "handler ns", "decode ns", "ratio");
        double worst = 0, handlerTotal = 0, decodeTotal = 0;
        for (const AssetEntry& entry : embeddedAssets().entries()) {
            const std::string key(entry.key);
            const double handler = times_["handler:" + key];
            const double decode = times_["decode:" + key];
            if (handler == 0 || decode == 0) continue;
            worst = std::max(worst, handler / decode);
            handlerTotal += handler;
            decodeTotal += decode;
            std::printf("%-60s %12.0f %12.0f %6.2fx\n", key.c_str(), handler, decode, handler / decode);
        }
        std::printf(
            "all assets once: %.0f ns against %.0f ns, %.2fx; worst single asset %.2fx (target at most 1.15x)\n",
            handlerTotal, decodeTotal, handlerTotal / decodeTotal, worst);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    for (const AssetEntry& entry : embeddedAssets().entries()) {
        const std::string key(entry.key);
        benchmark::RegisterBenchmark(("handler:" + key).c_str(), answerRequest, key);
        benchmark::RegisterBenchmark(("decode:" + key).c_str(), decodeOnly, key);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
