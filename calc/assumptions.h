#pragma once

// What the winding plan assumes of the insulation, the packing of the turns,
// the temperatures and the wire to buy, and the table of those assumptions the
// plan window lists: caption, unit, field range and what each one means.
//
// Plain values and constexpr data; the texts are Russian and UTF-8.

#include "design.h"
#include "fieldrange.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace kalyx {

// Millimetres, °C and percent.
struct PlanAssumptions {
    double bobbinWall = 1.5;  // α of shell cores: the bobbin's tube around the centre leg, and each cheek
    double coreWrap = 0.3;    // α of the ring core: tape on the ring before the first layer
    double interlayer = 0.07; // β: between two layers of one winding
    double interwinding = 1;  // γ: between two windings
    double outerWrap = 0.4;   // w: over the last winding
    double packWidth = 1.05;  // k_w: a turn takes k_w × (strands × overall) along the layer
    double packHeight = 1.1;  // k_h: a layer takes k_h × overall in height
    double temperature = 75;  // of the windings at work
    double ambient = 40;      // of the air around the transformer, for the windings' heating
    double reserve = 10;      // added to the length and mass of wire to buy

    friend bool operator==(const PlanAssumptions &, const PlanAssumptions &) = default;
};

// The assumptions one by one, in the order the plan window lists them.
enum class Assumption {
    BobbinWall,
    CoreWrap,
    Interlayer,
    Interwinding,
    OuterWrap,
    PackWidth,
    PackHeight,
    Temperature,
    Ambient,
    Reserve,
};

inline constexpr std::size_t assumptionCount = 10;

// Which core types an assumption applies to.
enum class CoreTypes { Shell, Ring, All };

// One assumption: where it is held, what it is called and in which unit,
// what a field of it accepts (no decimals: whole numbers), a sentence on what
// it means, and the cores it applies to.
struct AssumptionField {
    double PlanAssumptions::*member;
    std::string_view caption;
    std::string_view unit; // empty for a bare factor
    FieldRange range;
    std::string_view explanation;
    CoreTypes applies = CoreTypes::All;
};

inline constexpr std::array<AssumptionField, assumptionCount> assumptionFields = {{
    {&PlanAssumptions::bobbinWall, "Каркас", "мм", {0, 10, 0.1, 2},
     "Стенка каркаса вокруг среднего стержня и каждая щёчка", CoreTypes::Shell},
    {&PlanAssumptions::coreWrap, "Изоляция сердечника", "мм", {0, 10, 0.1, 2}, "Лента на кольце под первым слоем",
     CoreTypes::Ring},
    {&PlanAssumptions::interlayer, "Изоляция между слоями", "мм", {0, 1, 0.01, 2}, "Между двумя слоями одной обмотки"},
    {&PlanAssumptions::interwinding, "Изоляция между обмотками", "мм", {0, 10, 0.1, 2},
     "Между первичной и вторичной обмотками"},
    {&PlanAssumptions::outerWrap, "Наружная изоляция", "мм", {0, 10, 0.1, 2}, "Поверх вторичной обмотки"},
    {&PlanAssumptions::packWidth, "Укладка по ширине", "", {1, 2, 0.01, 2},
     "Виток занимает вдоль слоя во столько раз больше диаметра провода по изоляции"},
    {&PlanAssumptions::packHeight, "Укладка по высоте", "", {1, 2, 0.01, 2},
     "Слой занимает по высоте во столько раз больше диаметра провода по изоляции"},
    {&PlanAssumptions::temperature, "Температура обмоток", "°C", {20, 180, 1, 0},
     "Нагрев обмоток в работе, для их сопротивления"},
    {&PlanAssumptions::ambient, "Температура воздуха", "°C", {0, 60, 1, 0},
     "Воздух вокруг трансформатора, для оценки нагрева обмоток"},
    {&PlanAssumptions::reserve, "Запас провода", "%", {0, 100, 1, 0},
     "Добавляется к длине и массе провода, которые нужно купить"},
}};

inline constexpr const AssumptionField &assumptionField(Assumption a) { return assumptionFields[std::size_t(a)]; }

namespace detail {

// A caption put together from the table while the program is built.
struct CaptionBuffer {
    std::array<char, 96> text{};
    std::size_t size = 0;

    constexpr void append(std::string_view part)
    {
        if (size + part.size() > text.size())
            throw "a caption longer than its buffer"; // stops the build
        for (char c : part)
            text[size++] = c;
    }
};

inline constexpr std::array<CaptionBuffer, assumptionCount> assumptionCaptionBuffers = [] {
    std::array<CaptionBuffer, assumptionCount> buffers{};
    for (std::size_t i = 0; i < assumptionCount; ++i) {
        buffers[i].append(assumptionFields[i].caption);
        if (!assumptionFields[i].unit.empty()) {
            buffers[i].append(" (");
            buffers[i].append(assumptionFields[i].unit);
            buffers[i].append(")");
        }
    }
    return buffers;
}();

} // namespace detail

// Per assumption, its caption with the unit, «Каркас (мм)», or the caption
// alone for a bare factor.
inline constexpr std::array<std::string_view, assumptionCount> assumptionCaptions = [] {
    std::array<std::string_view, assumptionCount> captions{};
    for (std::size_t i = 0; i < assumptionCount; ++i)
        captions[i] = {detail::assumptionCaptionBuffers[i].text.data(), detail::assumptionCaptionBuffers[i].size};
    return captions;
}();

constexpr bool appliesTo(const AssumptionField &field, CoreType coreType)
{
    return field.applies == CoreTypes::All || (field.applies == CoreTypes::Shell) == usesHeight(coreType);
}

} // namespace kalyx
