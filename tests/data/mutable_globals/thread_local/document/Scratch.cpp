// A scratch buffer kept per thread: still state that outlives the call.
#include "document/Scratch.h"

#include <vector>

namespace vkl {

std::vector<int>& Scratch()
{
    thread_local std::vector<int> buffer;
    return buffer;
}

} // namespace vkl
