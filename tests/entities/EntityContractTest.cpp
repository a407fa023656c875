// Every class of the entity layers keeps the entity contract
// (support/EntityContract.h): a class registered with the factory is
// checked here without a line of its own.
#include "support/EntityContract.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::EntityContract;

INSTANTIATE_TEST_SUITE_P(Factory, EntityContract, ::testing::ValuesIn(vkl::test::CodesTheFactoryMakes()),
                         vkl::test::ContractCaseName);

} // namespace
