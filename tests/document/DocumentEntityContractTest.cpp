// The document's table classes, which join the factory at run time, keep the
// entity contract (support/EntityContract.h) as the entity layers' classes do.
#include "support/EntityContract.h"

#include "document/DocumentEntityClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

using vkl::test::EntityContract;

// The codes the factory makes once the document's classes are installed and
// did not make before: those the entity layers' own contract test leaves out.
// Worked out once: the suite asks for its values once per test.
const std::vector<std::int32_t>& CodesTheDocumentAdds()
{
    static const std::vector<std::int32_t> added = [] {
        const std::vector<std::int32_t> before = vkl::test::CodesTheFactoryMakes();
        vkl::RegisterDocumentEntityClasses();
        const std::vector<std::int32_t> after = vkl::test::CodesTheFactoryMakes();
        std::vector<std::int32_t> codes;
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(codes));
        return codes;
    }();
    return added;
}

INSTANTIATE_TEST_SUITE_P(Document, EntityContract, ::testing::ValuesIn(CodesTheDocumentAdds()),
                         vkl::test::ContractCaseName);

} // namespace
