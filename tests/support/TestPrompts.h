// The recording prompt service every test runs with; cleared before each test.
#pragma once

#include "foundation/base/Prompt.h"

namespace vkl::test {

RecordingPromptService& Prompts();

} // namespace vkl::test
