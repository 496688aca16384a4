#pragma once

// The transformer design, from the seven field texts to the ten result texts:
//
//   field texts --readInput (readNumber each)--> DesignInput
//               --checkInput--> InputCheck (first failed field, or Passed)
//               --lookupCoefficients--> DesignCoefficients
//               --computeDesign--> DesignResult
//               --presentResult (truncateForDisplay, numberText)--> ResultPresentation
//
// `calculate` (press.h) walks that whole road for one press of the calculate
// button, plans the coil as well, and returns everything a view of the press
// needs: the failed field with its box, or the report of the design, so no view
// calls back into the calculation. Everything here is plain values and pure
// functions over them; nothing reads the locale or any other global state, so
// the caller passes the decimal separator in. Texts are UTF-8.

#include "figuretext.h"
#include "windings.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kalyx {

enum class CoreType { ShellLaminated, ShellTapeWound, RingTapeWound };

// The ring core has no window height: its H takes no part in the design.
constexpr bool usesHeight(CoreType coreType) { return coreType != CoreType::RingTapeWound; }

enum class SheetThickness { Sheet0_08, Sheet0_1, Sheet0_15, Sheet0_2, Sheet0_35 };

// Each thickness in millimetres, in the order of SheetThickness.
inline constexpr std::array<double, 5> sheetThicknessMm = {0.08, 0.1, 0.15, 0.2, 0.35};

// One word that tells the core types apart, in the order of CoreType.
inline constexpr std::array<std::string_view, 3> coreWords = {"пластинчатый", "ленточный", "кольцевой"};

struct DesignInput {
    double primaryVoltage = 0;   // U1, V
    double secondaryVoltage = 0; // U2, V
    double loadCurrent = 0;      // I2, A
    double dimA = 0;             // mm
    double dimB = 0;             // mm
    double dimC = 0;             // mm
    double dimH = 0;             // mm; no part in the ring core's design
    CoreType coreType = CoreType::ShellLaminated;
    SheetThickness sheetThickness = SheetThickness::Sheet0_08;
};

struct DesignCoefficients {
    double efficiency = 0;
    double powerFactor = 0;
    double induction = 0;      // T
    double currentDensity = 0; // A/mm²
    double windowFill = 0;
    double dropPrimaryPct = 0; // percent of the nominal voltage
    double dropSecondaryPct = 0;
    double steelFill = 0;
};

struct DesignResult {
    double secondaryPower = 0;        // VA
    double windowArea = 0;            // cm²
    double coreSection = 0;           // cm²
    double corePower = 0;             // VA
    double primaryCurrent = 0;        // A
    double primaryWireSection = 0;    // mm²
    double secondaryWireSection = 0;  // mm²
    double primaryWireDiameter = 0;   // mm
    double secondaryWireDiameter = 0; // mm
    double primaryTurns = 0;
    double secondaryTurns = 0;
    double turnsPerVolt = 0;
    bool coreSufficient = false;
};

// Passed, or the field whose check failed first.
enum class InputCheck { Passed, PrimaryVoltage, SecondaryVoltage, LoadCurrent, DimA, DimB, DimC, DimH };

// The field texts in the order Text1 to Text7.
using FieldTexts = std::array<std::string_view, 7>;

// --- Reading and checking the fields -------------------------------------

// The longest leading decimal number of the text; 0 when there is none. ".",
// "," and the decimal separator of the user's settings all serve as the decimal
// point, whatever the settings, at most one of them per number: "1,5.3" reads 1.5.
double readNumber(std::string_view text, std::string_view decimalSeparator);

// Whether the text holds a digit 0 to 9 that the number readNumber reads from it
// leaves unread: "12.6.3", "1,5,2" and "220 В 50 Гц" do, "12,6", "220 В" and
// " 2 2 0 " do not (blanks inside a number are read over). An exponent is part
// of the number once it has a digit, so "1e5" leaves nothing and "1e5x3" leaves
// the 3; a bare exponent letter is not, so "2ex5" reads 2 and leaves the 5. A
// text without a leading number reads 0 and leaves every digit in it unread
// ("&H10"). Digits of other scripts are no digits here, as they are none to
// readNumber.
bool digitsAfterNumber(std::string_view text, std::string_view decimalSeparator);

// Where the number of a field (0 to 6 for Text1 to Text7) is held.
double DesignInput::*fieldValue(std::size_t field);

DesignInput readInput(const FieldTexts &texts, CoreType coreType, SheetThickness sheetThickness,
                      std::string_view decimalSeparator);

// The largest number a field takes, written "1E+50" as the results write it:
// far above any real transformer, and low enough that no step of the design
// leaves the range of a double even with every field at this bound.
inline constexpr double inputUpperBound = 1e50;

// Runs the seven checks in field order; only the first failure counts. A field
// fails when its number is at or below its lower limit, not a number, or above
// inputUpperBound; both bounds of a field are checked before the next field.
InputCheck checkInput(const DesignInput &input);

// Which bound the number of a failed field breaks: Lower at or below its limit
// (a number that is not one counts here), Upper above inputUpperBound.
enum class InputBound { Lower, Upper };

// The bound that the field of `check` breaks in this input; Lower for Passed.
InputBound brokenBound(const DesignInput &input, InputCheck check);

// The error box for a failed check: the field's limit text below, its "too
// large" text, naming the field and the bound, above.
std::string_view checkMessage(InputCheck check, InputBound bound = InputBound::Lower);
inline constexpr std::string_view inputErrorTitle = "Ошибка ввода:";

// Index 0 to 6 of the field (Text1 to Text7) a failed check belongs to; -1 for Passed.
int checkField(InputCheck check);

// The ring core leaves H out of the design yet checks it: why, and what H
// takes to pass the bound it broke («…: введите число больше 10»).
std::string ringHeightHint(InputBound bound, std::string_view decimalSeparator);

// --- The design ------------------------------------------------------------

DesignCoefficients lookupCoefficients(CoreType coreType, double secondaryPower, SheetThickness sheetThickness);

// U2 × I2, VA: the power the coefficients are looked up by.
double secondaryPower(const DesignInput &input);

// The coefficients of the input's core type, secondary power and sheet thickness.
DesignCoefficients designCoefficients(const DesignInput &input);

DesignResult computeDesign(const DesignInput &input, const DesignCoefficients &coefficients);
// The design for a power other than the input's U2 × I2, that of all the
// secondaries together: the primary carries it and the core must hold it.
DesignResult computeDesign(const DesignInput &input, const DesignCoefficients &coefficients, double power);

// The steps every winding takes: its computed turns,
// ((U × (1 − drop / 100)) / (induction × coreSection)) × 45, and the wire
// diameter of its cross-section, √section × 1.13.
double windingTurns(double voltage, double dropPct, double induction, double coreSection);
double wireDiameter(double wireSection);

// --- The result texts ------------------------------------------------------

// truncateForDisplay, the dash, the exponent form and numberText, which every
// text here writes its numbers in, are in figuretext.h.

inline constexpr std::string_view coreWarningText =
    "Мощность этого сердечника не позволяет использовать его для изготовления расчитываемого "
    "трансформатора! Выберите другой тип сердечника или измените параметры.";
inline constexpr std::string_view coreWarningTitle = "Ошибка при выборе сердечника!";

// The ten shown results, in the order their texts are written.
enum class Result {
    PrimaryCurrent,
    SecondaryPower,
    CorePower,
    TurnsPerVolt,
    PrimaryWireSection,
    PrimaryWireDiameter,
    PrimaryTurns,
    SecondaryWireSection,
    SecondaryWireDiameter,
    SecondaryTurns,
};
inline constexpr std::size_t resultCount = 10;

// The member of DesignResult each result shows, and the decimals it is cut to.
struct ResultLine {
    Result result;
    double DesignResult::*value;
    int decimals;
};

inline constexpr std::array<ResultLine, resultCount> resultLines{{
    {Result::PrimaryCurrent, &DesignResult::primaryCurrent, 2},
    {Result::SecondaryPower, &DesignResult::secondaryPower, 1},
    {Result::CorePower, &DesignResult::corePower, 1},
    {Result::TurnsPerVolt, &DesignResult::turnsPerVolt, 2},
    {Result::PrimaryWireSection, &DesignResult::primaryWireSection, 2},
    {Result::PrimaryWireDiameter, &DesignResult::primaryWireDiameter, 2},
    {Result::PrimaryTurns, &DesignResult::primaryTurns, 1},
    {Result::SecondaryWireSection, &DesignResult::secondaryWireSection, 2},
    {Result::SecondaryWireDiameter, &DesignResult::secondaryWireDiameter, 2},
    {Result::SecondaryTurns, &DesignResult::secondaryTurns, 1},
}};

// What a passed press shows, in this order: the warning box when the core is
// too small (the core power is then shown as too small), then the ten
// texts.
struct ResultPresentation {
    bool coreWarning = false;
    std::array<std::string, resultCount> texts; // in the order of Result
};

ResultPresentation presentResult(const DesignResult &result, std::string_view decimalSeparator);

// The sheet thickness as the figures write it: «0,35 мм».
std::string sheetThicknessText(SheetThickness thickness, std::string_view decimalSeparator);

// The design in one line, as a heading names it: «230 В → 18 В, 1,5 А;
// кольцевой, A 15, B 25, C 40 мм; 0,08 мм», H after C for the shell cores,
// and each extra winding after the secondary: «… 1,5 А + 2 × 6,3 В, 1 А; …»;
// a tapped winding II «230 В → 2 × 18 В, 3 А; …».
std::string designHeading(const DesignInput &input, std::string_view decimalSeparator,
                          std::span<const ExtraWinding> extras = {}, bool secondaryTapped = false);

// What a failed check shows: its box, then the field is emptied and focused.
struct InputFailure {
    InputCheck check = InputCheck::Passed;
    std::size_t field = 0; // 0 to 6 for Text1 to Text7
    std::string_view message;
    std::string_view title = inputErrorTitle;
    InputBound bound = InputBound::Lower;
    // For a field the core type leaves out of the design (the ring's H), which
    // shows itself to take the number: why it is asked for. Empty otherwise.
    std::string hint;
};

} // namespace kalyx
