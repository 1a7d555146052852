#pragma once
// Key codes with the values SDL gives them, so the window loop forwards keys
// unchanged: printable keys are their lower-case character, the others the
// key's scan code with bit 30 set.
#include <cstdint>

namespace engine {

using KeyCode = std::int32_t;

namespace keys {
constexpr KeyCode Scan(int scancode) { return scancode | (1 << 30); }

constexpr KeyCode kBackspace = 8;
constexpr KeyCode kTab = 9;
constexpr KeyCode kReturn = 13;
constexpr KeyCode kEscape = 27;
constexpr KeyCode kSpace = ' ';
constexpr KeyCode kDelete = 127;
constexpr KeyCode kF1 = Scan(58);
constexpr KeyCode kF2 = Scan(59);
constexpr KeyCode kF3 = Scan(60);
constexpr KeyCode kHome = Scan(74);
constexpr KeyCode kPageUp = Scan(75);
constexpr KeyCode kEnd = Scan(77);
constexpr KeyCode kPageDown = Scan(78);
constexpr KeyCode kRight = Scan(79);
constexpr KeyCode kLeft = Scan(80);
constexpr KeyCode kDown = Scan(81);
constexpr KeyCode kUp = Scan(82);
constexpr KeyCode kKeypadMinus = Scan(86);
constexpr KeyCode kKeypadPlus = Scan(87);
constexpr KeyCode kKeypad1 = Scan(89);  // keypad 1..9 follow in order, then keypad 0
constexpr KeyCode kKeypad0 = Scan(98);
constexpr KeyCode kLeftShift = Scan(225);
}  // namespace keys

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

}  // namespace engine
