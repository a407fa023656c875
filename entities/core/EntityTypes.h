// The entity type codes: the int32 that names an entity's class in files and
// in code that branches on kind, with each class's display name, and the
// factory that turns a code back into a default-constructed entity.
//
// The factory is declared here, where every reader of stored entity lists
// (the pattern brush of every entity, the containers) can reach it, and
// defined above the class folders in entities/EntityFactory.cpp: the one
// place that knows every class.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class CEntity;
class CVklPos;

namespace vkl {

// Valid codes run from 2 to 46, every one used; anything else names no class.
enum EntityTypeCode : std::int32_t {
    TypeLine = 2,
    TypeRectangle = 3,
    TypeCircle = 4,
    TypeArc = 5,
    TypeChord = 6,
    TypePie = 7,
    TypeEllipse = 8,
    TypeBreakLine = 9,
    TypeZBreakLine = 10,
    TypeBezierLine = 11,
    TypeRoudRect = 12,
    TypePolygon = 13,
    TypeMText = 14,
    TypeRText = 15,
    TypeArrowLine = 16,
    TypeTadiao = 17,
    TypeGraphic = 18,
    TypeTuli = 19,
    TypePicture = 20,
    TypeZuhe = 21,
    TypeDBbreakLine = 22,
    TypeCurveline = 23,
    TypeAllEntity = 24,
    TypeBYBreakLine = 25,
    TypeTextCell = 26,
    TypeVklCell = 27,
    TypeVklGrid = 28,
    TypeMenjia = 29,
    TypeLiang = 30,
    TypeJianDaoCheng = 31,
    TypeZheDuanLine = 32,
    TypeGangjin = 33,
    TypeCircleGangjin = 34,
    TypeRectangleGangjin = 35,
    TypeLGangjin = 36,
    TypeZhouXian = 37,
    TypeBiaoGaoLine = 38,
    TypeTielu = 39,
    TypeArrowDBLine = 40,
    TypeDBLineArc = 41,
    TypeDBCross = 42,
    TypeDBThreefork = 43,
    TypeFlowChart = 44,
    TypeFlowLine = 45,
    TypeEllipseArc = 46,
};

constexpr std::int32_t FirstEntityType = TypeLine;
constexpr std::int32_t LastEntityType = TypeEllipseArc;

constexpr bool IsEntityTypeCode(std::int32_t code)
{
    return code >= FirstEntityType && code <= LastEntityType;
}

// The display name that the class's defaults give an entity of this code
// ("直线" for 2); empty for the table cell (27) and for codes naming no class.
QString EntityTypeDisplayName(std::int32_t code);

// The class name of the code ("CLine" for 2), or nullptr for codes naming no class.
const char* EntityTypeClassName(std::int32_t code);

} // namespace vkl

namespace vkl {

// Creates a default entity of one class.
using EntityCreator = std::unique_ptr<CEntity> (*)();

// Classes that live above the entity layer (the document's tables) reach the
// factory through a creator that their layer installs at start-up. A code
// that names no class is ignored; installing null removes the creator.
void RegisterEntityCreator(std::int32_t code, EntityCreator creator);

} // namespace vkl

// A new entity of the class the code names, in that class's default state and
// owned by the caller; null for a code that names no class, or whose class is
// not part of this build yet (or not installed by its layer). Defined in
// entities/EntityFactory.cpp, where each class registers its code.
std::unique_ptr<CEntity> CreateEntityByType(std::int32_t code);

namespace vkl {

// The type code of the entity's class: the code the factory makes that class
// for, whatever the entity's typeCode field holds (a record may have stored
// another one). Lists of entities are written under this code, so that a
// reader creates the same class again. For a class the factory does not know
// (one only a test defines) the typeCode field is the answer.
std::int32_t ClassTypeCode(const CEntity& entity);

} // namespace vkl

// A new arc from start to end through the third point, owned by the caller:
// the rounding arc of a fillet (the polyline family makes one without
// knowing the arc's class). Defined in entities/EntityFactory.cpp.
std::unique_ptr<CEntity> CreateArcFrom3Points(const CVklPos& start, const CVklPos& end, const CVklPos& third);
