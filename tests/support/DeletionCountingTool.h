// A tool that does nothing and counts its deletions: a test sees that a
// command ended the tool it found without comparing addresses (the
// allocator may well give the next tool the same one).
#pragma once

#include "commands/tools/CCommand.h"

#include <cstdint>

namespace vkl::test {

class DeletionCountingTool : public CCommand {
public:
    // `atStep` puts the tool in the middle of its work.
    explicit DeletionCountingTool(int& deletions, std::int32_t atStep = 0) : deletions_(deletions) { step = atStep; }
    ~DeletionCountingTool() override { ++deletions_; }

    DeletionCountingTool(const DeletionCountingTool&) = delete;
    DeletionCountingTool& operator=(const DeletionCountingTool&) = delete;

    std::int32_t GetCmdType() const override { return 99; }
    std::int32_t OnLButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&) override { return 0; }
    std::int32_t OnMouseMove(CVklDrawMode, TVklGra&, int, const CVklPos&) override { return 0; }
    std::int32_t OnRButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&) override { return 0; }
    std::int32_t OnLButtonUp(CVklDrawMode, TVklGra&, int, const CVklPos&) override { return 0; }

private:
    int& deletions_;
};

} // namespace vkl::test
