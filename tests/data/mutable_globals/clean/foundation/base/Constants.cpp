// Constants, functions and types at namespace scope, and a class with static
// functions: none of them is mutable state.
#include "foundation/base/Constants.h"

#include <array>

const double Pi = 3.141592653589793;

namespace vkl {

namespace {

constexpr int kCount = 3;
const char* const kNames[] = {"a", "b", "c"};
constexpr std::array<int, kCount> kTable{1, 2, 3};

} // namespace

int Twice(int value);

int Twice(int value)
{
    static constexpr int factor = 2;
    static const int offset = 0;
    return value * factor + offset;
}

} // namespace vkl
