// A minimal concrete entity for testing the base class: every virtual
// operation keeps the base behaviour except the two every class must supply,
// and an optional box.
#pragma once

#include "entities/core/CEntity.h"

#include <optional>

namespace vkl::test {

class TestEntity : public CEntity {
public:
    std::optional<CBoundRect> box;

    std::unique_ptr<CEntity> Clone() const override
    {
        auto copy = std::make_unique<TestEntity>();
        copy->typeCode = typeCode;
        copy->AssignStyle(*this);
        copy->box = box;
        return copy;
    }
    void Draw(const CVklDrawMode&) override {}
    void GetBoundRect(CBoundRect& out) const override
    {
        if (box)
            out = *box;
    }
};

} // namespace vkl::test
