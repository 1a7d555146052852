#pragma once
// Turns a valid data file into the kinds of damage a player's disk, an old or
// a future build, or a hostile copy can leave behind.
#include <cstdint>
#include <random>
#include <string>

namespace fuzz {

class JsonMutator {
public:
    explicit JsonMutator(uint64_t seed) : random_(seed) {}

    // One to four mutations of `seed`; `kind` names the first one, for reports.
    std::string Mutate(const std::string& seed, std::string& kind);

private:
    std::string MutateOnce(const std::string& text, std::string& kind);
    // Replaces one value of the parsed text (any depth) with raw JSON text.
    std::string ReplaceValue(const std::string& text, const std::string& raw);
    std::string RandomValue();
    std::string HugeNumber();
    std::string DeepNesting();
    std::string LongString();
    std::string InvalidUtf8String();
    size_t Below(size_t limit) { return limit == 0 ? 0 : std::uniform_int_distribution<size_t>(0, limit - 1)(random_); }

    std::mt19937_64 random_;
};

}  // namespace fuzz
