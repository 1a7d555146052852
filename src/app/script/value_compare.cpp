/*
 * Parses, evaluates and describes the comparisons used by script steps. ParseComparison builds a
 * Comparison from words; a captured value stays a name until Resolved looks it up. Expect ties the
 * rest together: it resolves, asks Holds, and throws the description on failure. Equality goes
 * through NearlyEqual and its tolerance, while the orderings compare plain numbers.
 */
#include "app/script/value_compare.h"

#include <cmath>

#include "app/script/script_step.h"
#include "app/script/script_tokens.h"

namespace app {
namespace {

struct OpName {
    const char* text;
    CompareOp op;
};
// The single table behind recognising, parsing and printing operators; an operator missing here
// can be neither read nor named.
constexpr OpName kOps[] = {{"==", CompareOp::Equal},     {"!=", CompareOp::NotEqual},
                           {"<", CompareOp::Less},       {"<=", CompareOp::LessEqual},
                           {">", CompareOp::Greater},    {">=", CompareOp::GreaterEqual}};

const char* OpText(CompareOp op) {
    for (const auto& entry : kOps)
        if (entry.op == op) return entry.text;
    return "?";
}

}  // namespace

bool IsComparisonWord(const std::string& word) {
    for (const auto& entry : kOps)
        if (word == entry.text) return true;
    return false;
}

// Numbers are compared as doubles, so 1 equals 1.0. With a tolerance of 0.0001, 2.00005 matches 2
// and 2.001 does not.
bool NearlyEqual(const Json& a, const Json& b, double tolerance) {
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) <= tolerance;
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!NearlyEqual(a[i], b[i], tolerance)) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        // Equal sizes plus every key of a found in b mean that both have the same keys, so b needs
        // no pass of its own.
        if (a.size() != b.size()) return false;
        for (const auto& [key, value] : a.items()) {
            const auto other = b.find(key);
            if (other == b.end() || !NearlyEqual(value, *other, tolerance)) return false;
        }
        return true;
    }
    // Strings, booleans, nulls and values of different kinds must match exactly.
    return a == b;
}

bool Comparison::Holds(const Json& actual) const {
    if (op == CompareOp::Equal) return NearlyEqual(actual, expected, tolerance);
    if (op == CompareOp::NotEqual) return !NearlyEqual(actual, expected, tolerance);
    // The tolerance plays no part in orderings: 2.00005 <= 2 is false even though the two count as
    // equal.
    if (!actual.is_number() || !expected.is_number())
        throw ScriptFailure(std::string("cannot order ") + actual.dump() + " and " + expected.dump() + " with " +
                            OpText(op));
    const double a = actual.get<double>();
    const double b = expected.get<double>();
    switch (op) {
        case CompareOp::Less: return a < b;
        case CompareOp::LessEqual: return a <= b;
        case CompareOp::Greater: return a > b;
        // Only GreaterEqual gets here, since Equal and NotEqual returned above.
        default: return a >= b;
    }
}

Comparison Comparison::Resolved(const ScriptContext& context) const {
    Comparison resolved = *this;
    if (!capture.empty()) resolved.expected = ScriptValue::Parse(capture).Get(context);
    return resolved;
}

void Comparison::Expect(const Json& actual, const ScriptContext& context) const {
    // Resolving first matters twice: before it, expected is null for a capture, and the failure
    // message should show the captured value.
    const Comparison resolved = Resolved(context);
    if (!resolved.Holds(actual)) throw ScriptFailure(resolved.Describe(actual));
}

std::string Comparison::Expectation() const {
    std::string text = "expected ";
    // Equality is left unnamed: "expected 5", but "expected < 5".
    if (op != CompareOp::Equal) text += std::string(OpText(op)) + " ";
    return text + expected.dump();
}

// On success index stands just past the last word used. For == 2.5 within 0.1 starting at 0 it
// ends at 4; without the tolerance part it ends at 2.
Comparison ParseComparison(const std::vector<std::string>& words, size_t& index) {
    if (index >= words.size()) throw ScriptSyntaxError("expected a comparison (==, !=, <, <=, >, >=)");
    Comparison comparison;
    for (const auto& entry : kOps)
        if (words[index] == entry.text) comparison.op = entry.op;
    if (!IsComparisonWord(words[index])) throw ScriptSyntaxError("expected a comparison (==, !=, <, <=, >, >=), found " + words[index]);
    if (++index >= words.size()) throw ScriptSyntaxError("expected a value after " + words[index - 1]);
    const ScriptValue value = ScriptValue::Parse(words[index++]);
    comparison.expected = value.Literal();
    // The parse above already moved index on, so the capture's word is the one before it.
    if (value.IsCapture()) comparison.capture = words[index - 1];
    if (index < words.size() && words[index] == "within") {
        if (++index >= words.size()) throw ScriptSyntaxError("expected a tolerance after within");
        const Json tolerance = ParseJsonWord(words[index++]);
        if (!tolerance.is_number() || tolerance.get<double>() < 0.0)
            throw ScriptSyntaxError("tolerance must be a number of at least 0, found " + tolerance.dump());
        comparison.tolerance = tolerance.get<double>();
    }
    return comparison;
}

}  // namespace app
