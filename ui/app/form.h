#pragma once

// The main window's form as data: every frame, field, option, result and
// button with its object name, its caption, its place in twips and what it
// shows. The window builds its controls, its tab order and its screen-reader
// names from these tables, and the copied design and the winding sheet take
// their captions from them, so that each caption is written once and nothing
// is read back out of a widget. Texts are UTF-8.

#include "design.h"
#include "app/look.h"

#include <array>
#include <string_view>

class QByteArray;
class QString;

namespace form {

// A place inside the container, in twips.
struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

enum class Frame { Client, Inputs, Core, Thickness, Results, Primary, Secondary };

enum class Face { Arial, MsSansSerif };

struct FrameItem {
    Frame frame = Frame::Client;
    const char *name = "";
    Frame container = Frame::Client;
    Box box;
    const char *caption = ""; // with the blanks that set it off from the frame's edge
    Face face = Face::Arial;  // bold
    qreal pointSize = 0;
    quint32 colour = look::black;
};

// In the order they are made; each after the one that holds it.
inline constexpr std::array<FrameItem, 6> frames{{
    {Frame::Inputs, "Frame1", Frame::Client, {120, 120, 3975, 5535}, " Исходные данные : ", Face::Arial, 9.75,
     look::darkRed},
    {Frame::Core, "Frame2", Frame::Inputs, {120, 1440, 3735, 3975}, " Тип сердечника : ", Face::MsSansSerif, look::programPoints,
     look::darkRed},
    {Frame::Thickness, "Frame6", Frame::Core, {120, 2640, 3495, 1215}, " Толщина листа сердечника : ",
     Face::MsSansSerif, look::programPoints, look::darkRed},
    {Frame::Results, "Frame3", Frame::Client, {4200, 120, 4455, 5535}, " Результаты расчётов : ", Face::Arial, 9.75,
     look::darkBlue},
    {Frame::Primary, "Frame4", Frame::Results, {120, 2040, 4215, 1575}, " Первичная обмотка : ", Face::MsSansSerif,
     look::programPoints, look::darkBlue},
    {Frame::Secondary, "Frame5", Frame::Results, {120, 3840, 4215, 1575}, " Вторичная обмотка : ",
     Face::MsSansSerif, look::programPoints, look::darkBlue},
}};

// A text field and the caption beside it.
struct FieldItem {
    const char *name = "";
    Box box;
    const char *captionName = "";
    Box captionBox;
    const char *caption = "";
    Frame frame = Frame::Inputs;
    double kalyx::DesignInput::*value = nullptr;
    const char *unit = ""; // what the number is read in, written after it on paper where the caption names none
};

// Whether a caption names its unit, «Максимальный ток нагрузки  (А)  :», so that
// the number beside it on paper needs none.
constexpr bool namesUnit(std::string_view caption) { return caption.find('(') != std::string_view::npos; }

// Text1 to Text7, in the order the calculation reads them.
inline constexpr std::array<FieldItem, 7> fields{{
    {"Text1", {3240, 360, 615, 285}, "Label1", {240, 360, 2895, 255}, "Напряжение первичной обмотки :", Frame::Inputs,
     &kalyx::DesignInput::primaryVoltage, "В"},
    {"Text2", {3240, 720, 615, 285}, "Label2", {240, 720, 2895, 255}, "Напряжение вторичной обмотки :", Frame::Inputs,
     &kalyx::DesignInput::secondaryVoltage, "В"},
    {"Text3", {3240, 1080, 615, 285}, "Label3", {240, 1080, 2895, 255}, "Максимальный ток нагрузки  (А)  :",
     Frame::Inputs, &kalyx::DesignInput::loadCurrent, "А"},
    {"Text4", {2880, 1200, 495, 285}, "Label4", {2160, 1200, 615, 255}, "A (мм)", Frame::Core,
     &kalyx::DesignInput::dimA, "мм"},
    {"Text5", {2880, 1560, 495, 285}, "Label5", {2160, 1560, 615, 255}, "B (мм)", Frame::Core,
     &kalyx::DesignInput::dimB, "мм"},
    {"Text6", {2880, 1920, 495, 285}, "Label6", {2160, 1920, 615, 255}, "C (мм)", Frame::Core,
     &kalyx::DesignInput::dimC, "мм"},
    {"Text7", {2880, 2280, 495, 285}, "Label7", {2160, 2280, 615, 255}, "H (мм)", Frame::Core,
     &kalyx::DesignInput::dimH, "мм"},
}};

// The field of H, which the ring core hides.
inline constexpr std::size_t heightField = 6;
static_assert(fields[heightField].value == &kalyx::DesignInput::dimH);

struct OptionItem {
    const char *name = "";
    Box box;
    const char *caption = "";
};

// Option1 to Option3, in the order of kalyx::CoreType.
inline constexpr std::array<OptionItem, 3> coreTypes{{
    {"Option1", {240, 360, 2535, 255}, "Броневой пластинчатый"},
    {"Option2", {240, 600, 2415, 255}, "Броневой ленточный"},
    {"Option3", {240, 840, 2295, 255}, "Кольцевой ленточный"},
}};

// Option4 to Option8, in the order of kalyx::SheetThickness.
inline constexpr std::array<OptionItem, 5> thicknesses{{
    {"Option4", {240, 360, 1095, 255}, "0.08 мм"},
    {"Option5", {240, 600, 1095, 255}, "0.1 мм"},
    {"Option6", {240, 840, 1095, 255}, "0.15 мм"},
    {"Option7", {2040, 360, 975, 255}, "0.2 мм"},
    {"Option8", {2040, 600, 1095, 255}, "0.35 мм"},
}};

// A result label and the caption beside it.
struct ResultItem {
    kalyx::Result result = kalyx::Result::PrimaryCurrent;
    const char *name = "";
    Box box;
    const char *captionName = "";
    Box captionBox;
    const char *caption = "";
    Frame frame = Frame::Results;
    const char *unit = ""; // of the number; written after it on paper where the caption names none
};

// In the order of kalyx::Result; the secondary's turns caption is narrower, as laid out.
inline constexpr std::array<ResultItem, kalyx::resultCount> results{{
    {kalyx::Result::PrimaryCurrent, "Label12", {3600, 360, 735, 255}, "Label8", {240, 360, 2655, 255},
     "Ток первичной обмотки (А) :", Frame::Results, "А"},
    {kalyx::Result::SecondaryPower, "Label13", {3600, 720, 735, 255}, "Label9", {240, 720, 3135, 255},
     "Мощность вторичной обмотки (ВА) :", Frame::Results, "ВА"},
    {kalyx::Result::CorePower, "Label14", {3600, 1080, 735, 255}, "Label10", {240, 1080, 3015, 255},
     "Мощность  этого типа сердечника :", Frame::Results, "ВА"},
    {kalyx::Result::TurnsPerVolt, "Label15", {3600, 1440, 735, 255}, "Label11", {240, 1440, 2775, 255},
     "Число витков на один вольт :", Frame::Results},
    {kalyx::Result::PrimaryWireSection, "Label19", {3480, 360, 615, 255}, "Label16", {240, 360, 3255, 255},
     "Сечение проводов в обмотке (мм2) :", Frame::Primary, "мм2"},
    {kalyx::Result::PrimaryWireDiameter, "Label20", {3480, 720, 615, 255}, "Label17", {240, 720, 2415, 255},
     "Диаметр провода (мм) :", Frame::Primary, "мм"},
    {kalyx::Result::PrimaryTurns, "Label21", {3480, 1080, 615, 255}, "Label18", {240, 1080, 2415, 255},
     "Число витков :", Frame::Primary},
    {kalyx::Result::SecondaryWireSection, "Label25", {3480, 360, 615, 255}, "Label22", {240, 360, 3255, 255},
     "Сечение проводов в обмотке (мм2) :", Frame::Secondary, "мм2"},
    {kalyx::Result::SecondaryWireDiameter, "Label26", {3480, 720, 615, 255}, "Label23", {240, 720, 2415, 255},
     "Диаметр провода (мм) :", Frame::Secondary, "мм"},
    {kalyx::Result::SecondaryTurns, "Label27", {3480, 1080, 615, 255}, "Label24", {240, 1080, 2055, 255},
     "Число витков :", Frame::Secondary},
}};

// Label9 while the results are those of the design for all windings: the
// power of every secondary together.
inline constexpr char allSecondariesPowerCaption[] = "Мощность вторичных обмоток (ВА) :";

// The caption of a result as it stands beside it, of the design for one
// secondary or for all windings.
constexpr const char *caption(const ResultItem &item, bool allWindings)
{
    return allWindings && item.result == kalyx::Result::SecondaryPower ? allSecondariesPowerCaption : item.caption;
}

constexpr bool resultsInOrder()
{
    for (std::size_t i = 0; i < results.size(); ++i)
        if (std::size_t(results[i].result) != i)
            return false;
    return true;
}
static_assert(resultsInOrder());

struct ButtonItem {
    const char *name = "";
    Box box;
    const char *caption = "";
};

inline constexpr ButtonItem calculateButton{"Command1", {2880, 5760, 1215, 300}, "Расчёт"};
inline constexpr ButtonItem exitButton{"Command2", {4200, 5760, 1215, 300}, "Выход"};

// The controls that take the focus, in ascending tab index.
inline constexpr std::array<const char *, 17> tabOrder = {
    "Text1", "Text2", "Text3", "Option1", "Option2", "Option3", "Text4", "Text5", "Text6",
    "Text7", "Command1", "Command2", "Option4", "Option5", "Option6", "Option7", "Option8"};

inline constexpr char windowTitle[] = "Расчёт трансформатора";

// --- Reading the tables ----------------------------------------------------

// UTF-8 texts of the tables and of the calculation as Qt strings, and back.
QString text(std::string_view utf8);

std::string_view utf8View(const QByteArray &bytes);

const FrameItem &frame(Frame frame);

// A frame's caption without the blanks around it, as a heading: «Исходные данные :».
QString heading(Frame frame);

// What a screen reader names a frame by: its caption without the blanks and
// the colon around it, «Первичная обмотка».
QString spokenHeading(Frame frame);

// What a screen reader names a result by: its caption, and in a winding frame
// the winding before it, «Первичная обмотка, Число витков :».
QString spokenCaption(const ResultItem &result, bool allWindings = false);

} // namespace form
