#pragma once
// Comparisons of reflected values in checks and waits. Numbers compare within a
// tolerance, element by element inside arrays and objects, since fields are
// 32-bit floats and positions come out of matrix maths.
#include <optional>
#include <string>
#include <vector>

#include "app/script/script_value.h"
#include "engine/core/type_info.h"

namespace app {

using engine::Json;

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

inline constexpr double kDefaultTolerance = 1e-4;

struct Comparison {
    CompareOp op = CompareOp::Equal;
    Json expected;
    std::string capture;  // "$name" when the value is an earlier capture
    double tolerance = kDefaultTolerance;

    // With `expected` taken from the capture, if there is one; throws ScriptFailure for an unset one.
    Comparison Resolved(const ScriptContext& context) const;

    // Throws ScriptFailure when an ordering is asked of values that are not numbers.
    bool Holds(const Json& actual) const;
    // "expected <op> <value>" and "expected <op> <value>, found <actual>", for failure messages.
    std::string Expectation() const;
    std::string Describe(const Json& actual) const { return Expectation() + ", found " + actual.dump(); }
    // Resolves the capture, then throws ScriptFailure(Describe(actual)) unless the comparison holds.
    void Expect(const Json& actual, const ScriptContext& context) const;
};

// "==", "!=", "<", "<=", ">" or ">=".
bool IsComparisonWord(const std::string& word);

// Reads `<op> <json> [within <tolerance>]` from words[index...]; advances index.
// Throws ScriptSyntaxError naming the bad word.
Comparison ParseComparison(const std::vector<std::string>& words, size_t& index);

bool NearlyEqual(const Json& a, const Json& b, double tolerance);

}  // namespace app
