// A stand-in for the property form behind ShowEntityProperties: it records
// the lists it was asked to show and answers OK or Cancel as told. Creating
// one installs it; destroying it removes it.
#pragma once

#include "commands/tools/ShowEntityProperties.h"

#include <vector>

namespace vkl::test {

class PropertyFormStandIn {
public:
    explicit PropertyFormStandIn(bool answer)
    {
        vkl::SetEntityPropertiesEditor([this, answer](const vkl::EntityPtrList& entities) {
            shown.push_back(entities);
            return answer;
        });
    }
    ~PropertyFormStandIn() { vkl::SetEntityPropertiesEditor({}); }
    PropertyFormStandIn(const PropertyFormStandIn&) = delete;
    PropertyFormStandIn& operator=(const PropertyFormStandIn&) = delete;

    std::vector<vkl::EntityPtrList> shown;
};

} // namespace vkl::test
