// The contract every entity class the factory makes must keep, as one suite
// of tests over type codes. A test executable instantiates it with the codes
// its layers can make:
//   INSTANTIATE_TEST_SUITE_P(Factory, EntityContract, ::testing::ValuesIn(vkl::test::CodesTheFactoryMakes()),
//                            vkl::test::ContractCaseName);
// so a class joins the suite as soon as it is registered with the factory,
// and each test is named after the class
// ("Factory/EntityContract.MirroringTwiceGivesItBack/CLine_2").
//
// Each property is checked on several states of the class: the entity as
// the factory makes it, the same entity worked (styled, given a pattern
// brush, scaled, turned and moved), and every sample that the class's own
// tests add with real geometry and fields set (see AddContractSample), as
// given and worked. Every failure names the class, the state and the
// property.
#pragma once

#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CEntity;

namespace vkl::test {

// The type codes CreateEntityByType makes an entity for now, ascending.
std::vector<std::int32_t> CodesTheFactoryMakes();

// The test name of a code: the class the factory makes for it and the code
// ("CLine_2").
std::string ContractCaseName(const ::testing::TestParamInfo<std::int32_t>& info);

using EntityMaker = std::function<std::unique_ptr<CEntity>()>;

// Adds a sample of the class the factory makes for `code` to the states the
// contract checks that class on. A class's test file adds the shapes worth
// checking beyond the default (one with vertices, a closed one, one with its
// own fields set) at start-up:
//   const bool kClosedSpline = vkl::test::AddContractSample(vkl::TypeCurveline, "closed spline", [] { ... });
// Always returns true.
bool AddContractSample(std::int32_t code, const std::string& name, EntityMaker make);

class EntityContract : public RecordReadTest, public ::testing::WithParamInterface<std::int32_t> {
protected:
    struct State {
        std::string name;
        EntityMaker make;
    };
    // The states of the parameter's class: default, worked default, and each
    // sample as given and worked.
    std::vector<State> States() const;
    // "CLine (code 2), default": who a failure is about.
    std::string Who(const State& state) const;
    // The entity's record.
    QByteArray Record(const CEntity& entity);
    // Reads `bytes` into a new default entity of the parameter's code; true
    // when the reader stopped exactly at their end.
    bool ReadBack(const QByteArray& bytes, std::unique_ptr<CEntity>& read);
    // Reads `bytes` into a new default entity of the parameter's code; true
    // when the stream failed.
    bool ReadFailsOn(const QByteArray& bytes, std::unique_ptr<CEntity>& read);
};

} // namespace vkl::test
