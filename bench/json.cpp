// Parse and write throughput of the JSON library beside RapidJSON (DOM) and
// nlohmann-json on the usual corpora.  Integers beyond 32 bits, which our
// reader rejects by design, are rewritten as reals for all three first.
#include "json/Marshaller.h"
#include "json/Pool.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Compares plain char values, so it needs neither a locale nor the cast to unsigned char that
// std::isdigit requires for bytes above 127.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Appends ".0" to every integer outside the 32-bit range; strings are skipped whole.
std::string widenLongIntegers(const std::string& in) {
    std::string out;
    // Each widened integer adds two bytes. The extra sixteenth is headroom, and a text that needs
    // more only costs a reallocation.
    out.reserve(in.size() + in.size() / 16);
    for (std::size_t i = 0; i < in.size();) {
        const char c = in[i];
        if (c == '"') {
            // A backslash takes the next character with it, so the escaped quote in "a\"b" does
            // not end the string. Digits inside strings are therefore never taken for numbers.
            std::size_t j = i + 1;
            while (j < in.size() && in[j] != '"') j += in[j] == '\\' ? 2 : 1;
            // Copies both quotes as well. If the closing quote is absent, append stops at the end
            // of the input and the outer loop ends.
            out.append(in, i, j + 1 - i);
            i = j + 1;
        } else if (c == '-' || isDigit(c)) {
            std::size_t j = i + (c == '-');
            while (j < in.size() && isDigit(in[j])) ++j;
            bool real = false;
            // The digit loop has stopped at a non-digit, so this one can only start on a point or
            // an exponent, which makes the number real. In 1.5e-3 the first loop takes 1 and this
            // one takes .5e-3; a sign is accepted only straight after e or E.
            while (j < in.size() && (isDigit(in[j]) || in[j] == '.' || in[j] == 'e' || in[j] == 'E' ||
                                     ((in[j] == '+' || in[j] == '-') && (in[j - 1] == 'e' || in[j - 1] == 'E')))) {
                real = true;
                ++j;
            }
            const std::string number = in.substr(i, j - i);
            out += number;
            if (!real) {
                // Floating point is used because an integer of any length converts without an
                // overflow error. 2147483647 and -2147483648 stay as they are, while 2147483648
                // becomes 2147483648.0.
                const long double value = std::strtold(number.c_str(), nullptr);
                if (value > 2147483647.0L || value < -2147483648.0L) out += ".0";
            }
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Registered benchmarks hold pointers to these objects, so a corpus must neither move nor change
// once main has registered its cases.
struct Corpus {
    const char* name;
    std::string text;
    std::string missing;  // why the corpus could not be read; its cases are skipped
};

const std::vector<Corpus>& corpora() {
    // Built on the first call and constant afterwards. That keeps element addresses stable for the
    // whole run and the file reading out of the timed loops.
    static const std::vector<Corpus> all = [] {
        std::vector<Corpus> list;
        for (const char* name : {"canada", "citm_catalog", "twitter"}) {
            const std::string path = std::string(EGG_BENCH_DATA_DIR) + "/json/" + name + ".json";
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                // An unreadable corpus still gets an entry, so its cases show up with the reason
                // instead of vanishing from the output.
                list.push_back({name, {}, "no benchmark data: cannot read " + path + " (set EGG_BENCH_DATA_DIR)"});
                continue;
            }
            // The extra parentheses around the first argument keep this from being parsed as a
            // function declaration.
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            list.push_back({name, widenLongIntegers(text), {}});
        }
        return list;
    }();
    return all;
}

// Returns true after marking the run as failed; the caller must then return before it touches the
// corpus text, which is empty in that case.
bool skipped(benchmark::State& state, const Corpus* corpus) {
    if (corpus->missing.empty()) return false;
    state.SkipWithError(corpus->missing.c_str());
    return true;
}

void parseOurs(benchmark::State& state, const Corpus* corpus) {
    if (skipped(state, corpus)) return;
    for (auto _ : state) {
        // The pool lives inside the loop, so its construction and destruction are timed, just as
        // the document's are for the two peers.
        json::Pool pool;
        const json::Struct& root = pool.unmarshall(corpus->text);
        benchmark::DoNotOptimize(&root);
    }
    // The library divides this total by the elapsed time to make the bytes_per_second counter,
    // which RatioReporter reads later.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus->text.size()));
}

void parseRapid(benchmark::State& state, const Corpus* corpus) {
    if (skipped(state, corpus)) return;
    for (auto _ : state) {
        rapidjson::Document document;
        // This overload reads from const text and leaves it unmodified, so every iteration parses
        // the same bytes.
        document.Parse(corpus->text.c_str(), corpus->text.size());
        if (document.HasParseError()) state.SkipWithError("rapidjson parse error");
        benchmark::DoNotOptimize(&document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus->text.size()));
}

void parseNlohmann(benchmark::State& state, const Corpus* corpus) {
    if (skipped(state, corpus)) return;
    for (auto _ : state) {
        // With its default arguments parse throws on malformed input, so there is no error state
        // to test as there is for RapidJSON.
        nlohmann::json document = nlohmann::json::parse(corpus->text);
        benchmark::DoNotOptimize(&document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus->text.size()));
}

// Writing rates count the bytes written, which differ a little per library.
void writeOurs(benchmark::State& state, const Corpus* corpus) {
    if (skipped(state, corpus)) return;
    json::Pool pool;
    // Parsing happens once, outside the loop, so only marshalling is timed. The pool stays alive
    // beside the reference it returned.
    const json::Struct& root = pool.unmarshall(corpus->text);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = pool.marshall(root);
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void writeRapid(benchmark::State& state, const Corpus* corpus) {
    if (skipped(state, corpus)) return;
    rapidjson::Document document;
    document.Parse(corpus->text.c_str(), corpus->text.size());
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A fresh buffer per iteration keeps its growth in the measurement, as the other two
        // writers also build a new string each time.
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        bytes += buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void writeNlohmann(benchmark::State& state, const Corpus* corpus) {
    if (skipped(state, corpus)) return;
    const nlohmann::json document = nlohmann::json::parse(corpus->text);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Without an indent argument dump writes compact JSON, with no line breaks or padding,
        // like the RapidJSON Writer above.
        const std::string text = document.dump();
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

// Console output as usual, then our rate over each peer's per group and corpus
// (run with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true
// on a busy machine).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Failed runs carry no usable rate, and aggregate rows such as mean or median are not
            // measurements of their own.
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const auto it = run.counters.find("bytes_per_second");
            if (it == run.counters.end()) continue;
            // Best of the repetitions: other load on the machine only ever slows a run.
            double& best = rates_[run.run_name.function_name];
            // A new key starts at 0.0, so the first repetition always sets it. The function name
            // leaves out suffixes such as the repetition count, so all repetitions share one
            // entry.
            best = std::max(best, it->second.value);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-28s %12s %12s %12s %10s %10s\n", "case", "ours MB/s", "rapid MB/s", "nlohm MB/s",
                    "/rapid", "/nlohmann");
        for (const char* group : {"parse", "write"}) {
            for (const Corpus& corpus : corpora()) {
                // Must spell the names exactly as main registers them, for example
                // parse/twitter/ours; a mismatch reads as a rate of zero.
                const std::string base = std::string(group) + "/" + corpus.name + "/";
                const double ours = rate(base + "ours");
                const double rapid = rate(base + "rapidjson");
                const double nlohmann = rate(base + "nlohmann");
                // No rate of ours means the corpus was missing or a filter left the case out, so
                // the row is dropped.
                if (ours <= 0) continue;
                // Rates are in units of 10^6 bytes: 600e6 against 400e6 prints 600.0, 400.0 and
                // 1.50x. A peer that did not run prints 0.0 and 0.00x, which avoids dividing by
                // zero.
                std::printf("%-28s %12.1f %12.1f %12.1f %9.2fx %9.2fx\n", (std::string(group) + "/" + corpus.name).c_str(),
                            ours / 1e6, rapid / 1e6, nlohmann / 1e6, rapid > 0 ? ours / rapid : 0.0,
                            nlohmann > 0 ? ours / nlohmann : 0.0);
            }
        }
    }

private:
    // Uses find rather than operator[], which would insert an entry and could not be called on a
    // const map.
    double rate(const std::string& name) const {
        const auto it = rates_.find(name);
        return it == rates_.end() ? 0.0 : it->second;
    }
    std::map<std::string, double> rates_;
};

} // namespace

int main(int argc, char** argv) {
    for (const Corpus& corpus : corpora()) {
        const std::string name = corpus.name;
        // Points into the static vector behind corpora(), so it remains valid while the benchmarks
        // run.
        const Corpus* c = &corpus;
        benchmark::RegisterBenchmark(("parse/" + name + "/ours").c_str(), parseOurs, c);
        benchmark::RegisterBenchmark(("parse/" + name + "/rapidjson").c_str(), parseRapid, c);
        benchmark::RegisterBenchmark(("parse/" + name + "/nlohmann").c_str(), parseNlohmann, c);
        benchmark::RegisterBenchmark(("write/" + name + "/ours").c_str(), writeOurs, c);
        benchmark::RegisterBenchmark(("write/" + name + "/rapidjson").c_str(), writeRapid, c);
        benchmark::RegisterBenchmark(("write/" + name + "/nlohmann").c_str(), writeNlohmann, c);
    }
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv; whatever is left is reported as an error
    // and nothing is run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
