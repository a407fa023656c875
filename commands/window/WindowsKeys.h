// The tools read keys as Windows virtual-key codes (8 Backspace, 13 Enter,
// 27 Esc, 32 Space, 0x30-0x39 digits, 0x41-0x5A letters, 0x60-0x69 the
// number pad's digits, 110 its point, 109 its minus, 189 minus, 190 point,
// 46 Delete, ...). This maps a Qt key event onto them.
#pragma once

#include <QtCore/qnamespace.h>

#include <cstdint>

namespace vkl {

// The virtual-key code of a Qt key; keys of the number pad (the keypad
// modifier set) give their pad codes. 0 for a key without one.
std::uint16_t WindowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

} // namespace vkl
