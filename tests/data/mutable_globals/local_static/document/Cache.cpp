// A cache kept in a function-local static, shared by every document.
#include "document/Cache.h"

#include <map>

namespace vkl {

int CachedLength(int key)
{
    static std::map<int, int> lengths;
    return lengths[key];
}

} // namespace vkl
