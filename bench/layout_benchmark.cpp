// The cost of laying out a line, without the write: item-report's two lines through
// platform::LayOutLine, against the same lines assembled by hand, the bare std::to_chars calls
// for the same values and snprintf; then one class of values at a time, to show that no class costs
// much more per value than std::to_chars itself.

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/format.hpp"
#include "platform/value.hpp"
#include "report_lines.hpp"

namespace {

using platform::Value;

using bench::Lines;
using bench::Report;
constexpr std::size_t kLineSize = 4096;

// The report's values, read through a pointer that the optimiser cannot follow, so that
// nothing is folded at compile time. (DoNotOptimize on a double itself corrupts the value with
// this compiler and Google Benchmark 1.7, so values are hidden behind pointers instead.)
Report OpaqueReport() {
  static const Report report;
  const Report* hidden = &report;
  benchmark::DoNotOptimize(hidden);
  return *hidden;
}

// A benchmark that does not produce the report's bytes is measuring something else.
void CheckLines(benchmark::State& state, std::string_view fieldLine, std::string_view costLine) {
  if (fieldLine != bench::kFieldLine || costLine != bench::kCostLine) {
    state.SkipWithError("the lines are not the report's");
  }
}

// Each way of making the lines, repeated; what it made must be what that way makes.
template <void (*kWay)(const Report&, Lines&)>
void ReportLines(benchmark::State& state, std::string_view fieldLine, std::string_view costLine) {
  Lines lines;
  for (auto _ : state) {
    kWay(OpaqueReport(), lines);
    benchmark::ClobberMemory();
  }
  if (lines.fieldLine() != fieldLine || lines.costLine() != costLine) {
    state.SkipWithError("the lines are not the report's");
  }
}
void ReportLinesLaidOut(benchmark::State& state) {
  ReportLines<bench::LaidOut>(state, bench::kFieldLine, bench::kCostLine);
}
BENCHMARK(ReportLinesLaidOut);

void ReportLinesByHand(benchmark::State& state) {
  ReportLines<bench::ByHand>(state, bench::kFieldLine, bench::kCostLine);
}
BENCHMARK(ReportLinesByHand);

void ReportValuesByToChars(benchmark::State& state) {
  ReportLines<bench::ByToChars>(state, bench::kBareDigits, bench::kBareCost);
}
BENCHMARK(ReportValuesByToChars);

// The same bytes by snprintf; %g gives the report's digits for these values.
void ReportLinesBySnprintf(benchmark::State& state) {
  std::array<char, kLineSize> fieldLine;
  std::array<char, kLineSize> costLine;
  int fieldLength = 0;
  int costLength = 0;
  for (auto _ : state) {
    const Report r = OpaqueReport();
    fieldLength =
        std::snprintf(fieldLine.data(), fieldLine.size(), "%.*s %g %lld %lld\n",
                      static_cast<int>(r.id.size()), r.id.data(), r.price,
                      static_cast<long long>(r.quantity), static_cast<long long>(r.catalogId));
    costLength = std::snprintf(costLine.data(), costLine.size(), "%g\n", r.cost);
    benchmark::ClobberMemory();
  }
  CheckLines(state, {fieldLine.data(), static_cast<std::size_t>(fieldLength)},
             {costLine.data(), static_cast<std::size_t>(costLength)});
}
BENCHMARK(ReportLinesBySnprintf);

// One class of doubles; each benchmark lays out all of them, one line each, and counts values.
// They live on the heap, so the optimiser cannot know them.
struct NumberClass {
  const char* name;
  std::vector<double> numbers;
};

const std::vector<NumberClass>& NumberClasses() {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  static const std::vector<NumberClass> classes{
      {"SmallWhole", {3, 15, 0, 5, 207, 42, 999999, -12}},
      {"LongFraction",
       {0.1 * 3, 1.0 / 3, 3.141592653589793, 123456.7, 0.00012345678901234567, -2.718281828459045,
        99999.99999999999, 0.7071067811865476}},
      {"ExponentForm",
       {1e6, 1.25e6, 1e100, 1e-5, 6.02214076e23, -1.602176634e-19,
        std::numeric_limits<double>::max(), 1.2345678901234567e-200}},
      {"Subnormal",
       {5e-324, 1e-310, -4.9406564584124654e-322, 2.2250738585072009e-308, 1.23456789e-315, -3e-320,
        7.5e-309, 1.5e-323}},
      {"NaNAndInfinity", {kNaN, kInf, -kInf, -kNaN, kNaN, kInf, -kInf, -kNaN}},
  };
  return classes;
}

void ClassLaidOut(benchmark::State& state, const NumberClass& numberClass) {
  std::array<char, kLineSize> line;
  for (auto _ : state) {
    for (double number : numberClass.numbers) {
      const std::array<Value, 1> values{number};
      benchmark::DoNotOptimize(platform::LayOutLine(values, line));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(numberClass.numbers.size()));
}

void ClassByToChars(benchmark::State& state, const NumberClass& numberClass) {
  std::array<char, kLineSize> line;
  for (auto _ : state) {
    for (double number : numberClass.numbers) {
      benchmark::DoNotOptimize(std::to_chars(line.data(), line.data() + line.size(), number).ptr);
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(numberClass.numbers.size()));
}

// %.17g reads back to the same double for every value, as the line's forms do, though it is
// not the shortest form.
void ClassBySnprintf(benchmark::State& state, const NumberClass& numberClass) {
  std::array<char, kLineSize> line;
  for (auto _ : state) {
    for (double number : numberClass.numbers) {
      benchmark::DoNotOptimize(std::snprintf(line.data(), line.size(), "%.17g\n", number));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(numberClass.numbers.size()));
}

const bool kClassesRegistered = [] {
  for (const NumberClass& numberClass : NumberClasses()) {
    const std::string name = numberClass.name;
    benchmark::RegisterBenchmark(("ClassLaidOut/" + name).c_str(), ClassLaidOut, numberClass);
    benchmark::RegisterBenchmark(("ClassByToChars/" + name).c_str(), ClassByToChars, numberClass);
    benchmark::RegisterBenchmark(("ClassBySnprintf/" + name).c_str(), ClassBySnprintf, numberClass);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
