// Fuzz target over one whole press of the calculate button: seven field texts,
// a core type, a sheet thickness and a decimal separator go into
// kalyx::calculate, and everything that comes out, the failed field with its
// box or the report of the design, is checked against rules worked out here
// independently of the calculation library.
//
// Input layout:
//   byte 0      core type (byte % 3), sheet thickness (byte / 3 % 5),
//               decimal separator (byte / 15 % 3: ".", ",", the two-byte "٫");
//               below 45 the rest is texts, from 45 on raw doubles
//   texts       the seven field texts Text1 to Text7, split on '|'; missing
//               fields are empty, and Text7 takes everything after the sixth '|'
//               up to the first NUL byte.
//   after it    the winding plan's assumptions, two bytes (little-endian) each,
//               drawn evenly over the range the plan window allows: bobbin
//               wall, core wrap, interwinding and outer wrap 0–10 mm, interlayer
//               0–1 mm, both packings 1–2, temperature 20–180 °C, air 0–60 °C,
//               reserve 0–100 %; those the input runs short of keep their defaults.
//   then        the extra windings: a byte whose value % 5 says how many (0 to
//               4), then for each two bytes of voltage over 1–1000 V, two of
//               load current over 0,01–100 A and a byte whose low bit taps it;
//               those the input runs short of keep the rows' defaults.
//   doubles     8 bytes each, missing ones 0: seven field numbers for the
//               checks (and the design, when they pass), then the twelve numbers
//               of a DesignResult for presentResult and chooseWires, and every
//               one of them also goes to numberText, truncateForDisplay,
//               standardWire and wholeTurns.
//
// The wires of every passing press (standard wire, whole turns, window fill)
// and their sentences are checked the same way; and the winding plan is laid
// under the drawn assumptions, without and with the drawn extra windings, its
// rules checked, and the loss in the steel, the efficiency and the heating
// estimated for it, with extra windings by the design for their sum: every
// figure is a finite number or «—». No text may say "inf" or "nan", whatever
// number it was given.
//
// Any broken rule prints the reason and the input and aborts.

#include "broken_rule.h"
#include "coilplan.h"
#include "design.h"
#include "heating.h"
#include "press.h"
#include "windingset.h"
#include "wires.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using namespace kalyx;

constexpr std::string_view separators[] = {".", ",", "\xd9\xab"}; // U+066B ARABIC DECIMAL SEPARATOR
constexpr char fieldSeparator = '|';

using broken_rule::fail;

// --- Reading, done a second way -----------------------------------------------
//
// The text is cut into characters first, the decimal separator, "." and ","
// each counting as one point and blanks left out; the longest leading number is cut out of what is
// left and glibc's strtod converts it. The library instead skips blanks while
// it scans and converts with std::from_chars.

constexpr int decimalPoint = -1;

struct ReferenceReading {
    double value = 0;
    bool digitsLeft = false; // a digit of the text lies after the number read
};

ReferenceReading referenceRead(std::string_view text, std::string_view separator)
{
    std::vector<int> s;
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at).starts_with(separator)) {
            s.push_back(decimalPoint);
            at += separator.size();
        } else {
            const char c = text[at++];
            if (c == '.' || c == ',')
                s.push_back(decimalPoint);
            else if (c != ' ' && c != '\t' && c != '\n')
                s.push_back(static_cast<unsigned char>(c));
        }
    }
    const auto digit = [&s](std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
    // Blanks are gone and every point is one element, so the digits left are
    // those of s from the number's end on; without a number, all of them.
    const auto digitsFrom = [&digit, &s](std::size_t from) {
        for (std::size_t j = from; j < s.size(); ++j) {
            if (digit(j))
                return true;
        }
        return false;
    };

    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    std::string number;
    std::size_t digits = 0;
    for (; digit(i); ++i, ++digits)
        number += char(s[i]);
    if (i < s.size() && s[i] == decimalPoint) {
        number += '.';
        ++i;
        for (; digit(i); ++i, ++digits)
            number += char(s[i]);
    }
    if (digits == 0)
        return {0, digitsFrom(0)};
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent += char(s[j++]);
        if (digit(j)) {
            for (; digit(j); ++j)
                exponent += char(s[j]);
            number += exponent;
            i = j;
        }
    }
    const double value = std::strtod(number.c_str(), nullptr); // the "C" locale: the fuzzer never sets one
    return {negative ? -value : value, digitsFrom(i)};
}

bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// --- The checks --------------------------------------------------------------

constexpr double lowerLimits[7] = {150, 1, 0.26, 1, 1, 1, 10};
constexpr double upperLimit = 1e50;

constexpr double DesignInput::*fieldMembers[7] = {
    &DesignInput::primaryVoltage, &DesignInput::secondaryVoltage, &DesignInput::loadCurrent, &DesignInput::dimA,
    &DesignInput::dimB,           &DesignInput::dimC,             &DesignInput::dimH,
};

bool passes(double value, int field) { return value > lowerLimits[field] && value <= upperLimit; }

// --- Result texts, done a second way -------------------------------------------

struct Line {
    Result result;
    double DesignResult::*value;
    double scale;
    int decimals;
};

constexpr Line lines[10] = {
    {Result::PrimaryCurrent, &DesignResult::primaryCurrent, 100, 2},
    {Result::SecondaryPower, &DesignResult::secondaryPower, 10, 1},
    {Result::CorePower, &DesignResult::corePower, 10, 1},
    {Result::TurnsPerVolt, &DesignResult::turnsPerVolt, 100, 2},
    {Result::PrimaryWireSection, &DesignResult::primaryWireSection, 100, 2},
    {Result::PrimaryWireDiameter, &DesignResult::primaryWireDiameter, 100, 2},
    {Result::PrimaryTurns, &DesignResult::primaryTurns, 10, 1},
    {Result::SecondaryWireSection, &DesignResult::secondaryWireSection, 100, 2},
    {Result::SecondaryWireDiameter, &DesignResult::secondaryWireDiameter, 100, 2},
    {Result::SecondaryTurns, &DesignResult::secondaryTurns, 10, 1},
};

// The text of a value from printf's rounding: the fewest significant digits,
// up to 15, that read back as the value, else 15 digits. The form follows the
// rounded digits: 999999999999999.75 rounds to "1E+15".
std::string referenceText(double value, std::string_view separator)
{
    if (!std::isfinite(value))
        return "\u2014"; // a dash: no figures for what is not a number
    if (value == 0)
        return "0";
    char buffer[64];
    int precision = 0; // digits after the first
    for (; precision < 14; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, std::fabs(value));
        if (std::strtod(buffer, nullptr) == std::fabs(value))
            break;
    }
    std::snprintf(buffer, sizeof buffer, "%.*e", precision, std::fabs(value)); // d.ddde±XX
    std::string digits;
    digits += buffer[0];
    if (precision > 0)
        digits.append(buffer + 2, static_cast<std::size_t>(precision));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);

    std::string text = value < 0 ? "-" : "";
    if (exponent >= 15) {
        text += digits.substr(0, 1);
        if (digits.size() > 1)
            text.append(separator).append(digits.substr(1));
        text += "E+" + std::to_string(exponent);
    } else if (exponent >= 0) {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            text += digits + std::string(whole - digits.size(), '0');
        } else {
            text.append(digits.substr(0, whole)).append(separator).append(digits.substr(whole));
        }
    } else {
        text.append("0").append(separator).append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    }
    return text;
}

// The cut of truncateForDisplay; a finite value whose scaled value leaves the
// doubles is whole already and stays.
double referenceCut(double value, double scale)
{
    const double scaled = value * scale;
    if (std::isinf(scaled) && std::isfinite(value))
        return value;
    return std::floor(scaled) / scale;
}

// A fill or its allowance with two decimals, rounded up or cut from its decimal
// value of 15 significant digits, worked on those digits as text; from 10^13 on
// in the shortest form.
std::string referenceHundredths(double value, bool up, std::string_view separator)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return referenceText(value, separator);
    if (value == 0)
        return "0" + std::string(separator) + "00";
    // Below zero the magnitude goes the other way: up is towards zero.
    if (value < 0) {
        const std::string magnitude = referenceHundredths(-value, !up, separator);
        return magnitude == "0" + std::string(separator) + "00" ? magnitude : "-" + magnitude;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value); // d.dddddddddddddde±XX, value above 0
    std::string digits(1, buffer[0]);
    digits.append(buffer + 2, 14);
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    // The digits as a fixed decimal: the whole part, then the fraction.
    std::string whole = "0";
    std::string fraction = digits;
    if (exponent >= 0) {
        whole = digits.substr(0, std::size_t(exponent) + 1);
        fraction = digits.substr(std::size_t(exponent) + 1);
    } else {
        fraction = std::string(std::size_t(-exponent - 1), '0') + digits;
    }
    fraction.resize(std::max<std::size_t>(fraction.size(), 2), '0');
    unsigned long long hundredths = std::stoull(whole + fraction.substr(0, 2));
    if (up && fraction.find_first_not_of('0', 2) != std::string::npos)
        ++hundredths;
    char text[64];
    std::snprintf(text, sizeof text, "%llu%.*s%02llu", hundredths / 100, int(separator.size()), separator.data(),
                  hundredths % 100);
    return text;
}

// The double of the value as written at 15 significant digits, as a verdict
// against a bound compares it.
double referenceWritten(double value)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    return std::strtod(buffer, nullptr);
}

// The same double, or both not a number.
bool sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

void checkNoInfNan(std::string_view text, const char *what)
{
    std::string lower(text);
    for (char &c : lower)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos)
        fail("%s: \"%.*s\" says inf or nan", what, int(text.size()), text.data());
}

bool allDigits(std::string_view s)
{
    for (const char c : s) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The form of a result text, checked character by character: a plain number
// ("0", "24", "0,06", "1104.2") with at most 15 significant digits and none of
// its trailing fraction digits zero, or the exponent form ("1.5E+20"). No sign,
// no grouping, no other separator; "inf" and "nan" fail here as well.
void checkForm(std::string_view text, std::string_view separator, int decimals, bool belowPlainLimit, int label)
{
    if (text.empty())
        fail("label %d: empty text", label);

    const std::size_t e = text.find('E');
    const std::string_view mantissa = text.substr(0, e);
    const std::size_t sep = mantissa.find(separator);
    const std::string_view whole = mantissa.substr(0, sep);
    const std::string_view fraction =
        sep == std::string_view::npos ? std::string_view() : mantissa.substr(sep + separator.size());

    if (whole.empty() || !allDigits(whole))
        fail("label %d: \"%.*s\" has no plain whole part", label, int(text.size()), text.data());
    if (sep != std::string_view::npos && (fraction.empty() || !allDigits(fraction) || fraction.back() == '0'))
        fail("label %d: \"%.*s\" has a bad fraction", label, int(text.size()), text.data());
    if (whole.size() > 1 && whole.front() == '0')
        fail("label %d: \"%.*s\" has a leading zero", label, int(text.size()), text.data());

    std::size_t significant = whole == "0" ? 0 : whole.size();
    std::size_t leadingZeros = 0;
    if (significant == 0) {
        while (leadingZeros < fraction.size() && fraction[leadingZeros] == '0')
            ++leadingZeros;
    }
    significant += fraction.size() - leadingZeros;
    if (significant > 15)
        fail("label %d: \"%.*s\" has more than 15 significant digits", label, int(text.size()), text.data());

    if (e == std::string_view::npos) {
        if (whole.size() > 15)
            fail("label %d: \"%.*s\" is plain from 10^15 on", label, int(text.size()), text.data());
        if (belowPlainLimit && fraction.size() > static_cast<std::size_t>(decimals))
            fail("label %d: \"%.*s\" has more than %d decimals", label, int(text.size()), text.data(), decimals);
        return;
    }

    const std::string_view power = text.substr(e + 1);
    if (whole.size() != 1 || whole == "0")
        fail("label %d: \"%.*s\" has a bad exponent mantissa", label, int(text.size()), text.data());
    if (power.size() < 3 || power[0] != '+' || !allDigits(power.substr(1)) || power[1] == '0' ||
        std::atoi(std::string(power.substr(1)).c_str()) < 15)
        fail("label %d: \"%.*s\" has a bad exponent", label, int(text.size()), text.data());
}

std::string fifteenDigits(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    return buffer;
}

// The value a text shows, read back with "." for the separator.
double readBack(std::string_view text, std::string_view separator)
{
    std::string s(text);
    if (const std::size_t sep = s.find(separator); sep != std::string::npos)
        s.replace(sep, separator.size(), ".");
    return std::strtod(s.c_str(), nullptr);
}

// Each text in a buffer of its own exact size, so that AddressSanitizer sees
// any read past its end.
struct OwnedText {
    explicit OwnedText(std::string_view s) : data(new char[s.size()]), size(s.size())
    {
        if (!s.empty())
            std::memcpy(data.get(), s.data(), s.size());
    }
    std::string_view view() const { return {data.get(), size}; }
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
};

void checkFailedPress(const InputFailure &failure, const double (&read)[7])
{
    const int field = checkField(failure.check);
    if (field < 0 || field > 6 || failure.field != static_cast<std::size_t>(field))
        fail("failed check %d names field %zu", static_cast<int>(failure.check), failure.field);
    // Above the upper bound, and only there, the field has its "too large" box.
    const InputBound bound = read[field] > upperLimit ? InputBound::Upper : InputBound::Lower;
    if (failure.bound != bound)
        fail("failed check %d names bound %d", static_cast<int>(failure.check), static_cast<int>(failure.bound));
    const bool namesTheBound = failure.message.find(" слишком вели") != std::string_view::npos &&
                               failure.message.find(": допустимо не более 1E+50 ") != std::string_view::npos;
    if (failure.message.empty() || failure.message != checkMessage(failure.check, bound) ||
        namesTheBound != (bound == InputBound::Upper))
        fail("failed check %d has the wrong message", static_cast<int>(failure.check));
    if (failure.title != inputErrorTitle)
        fail("failed check %d has the wrong title", static_cast<int>(failure.check));
    for (int i = 0; i < field; ++i) {
        if (!passes(read[i], i))
            fail("check failed at Text%d although Text%d (%.17g) fails first", field + 1, i + 1, read[i]);
    }
    if (passes(read[field], field))
        fail("check failed at Text%d whose number %.17g passes", field + 1, read[field]);
}

void checkTexts(const DesignResult &result, const std::array<std::string, 10> &texts, std::string_view separator)
{
    for (int i = 0; i < 10; ++i) {
        const Line &line = lines[i];
        const double value = result.*line.value;
        if (!std::isfinite(value) || !(value > 0))
            fail("label %d: computed value %.17g", i, value);

        const double cut = truncateForDisplay(value, line.scale);
        const std::string &text = texts[static_cast<std::size_t>(line.result)];
        if (text != numberText(cut, separator))
            fail("label %d: \"%s\" is not the text of the cut value %.17g", i, text.c_str(), cut);
        const std::string expected = referenceText(cut, separator);
        if (text != expected)
            fail("label %d: \"%s\", expected \"%s\" for %.17g", i, text.c_str(), expected.c_str(), cut);

        const bool belowPlainLimit = cut < 1e13;
        checkForm(text, separator, line.decimals, belowPlainLimit, i);

        // The text shows the cut value exactly below 10^13, and above that its
        // 15 leading digits (which a double carries unchanged).
        const double shown = readBack(text, separator);
        if (belowPlainLimit ? shown != cut : fifteenDigits(shown) != fifteenDigits(cut))
            fail("label %d: \"%s\" reads back as %.17g, not %.17g", i, text.c_str(), shown, cut);
        // Cut, never rounded: at most one step below the value, never above it
        // (beyond the rounding of value × scale). From 10^13 on the 15 digits
        // of the text round.
        const double slack = std::fmax(value, 1) * 0x1p-50;
        if (belowPlainLimit && (shown > value + slack || value - shown >= 1 / line.scale + slack))
            fail("label %d: \"%s\" is no cut of %.17g", i, text.c_str(), value);
    }
}

bool sameDesign(const DesignResult &a, const DesignResult &b)
{
    return std::memcmp(&a, &b, offsetof(DesignResult, coreSufficient)) == 0 && a.coreSufficient == b.coreSufficient;
}

void checkCompletePress(const DesignInput &input, const double (&read)[7], const DesignReport &report,
                        std::string_view separator)
{
    for (int i = 0; i < 7; ++i) {
        if (!passes(read[i], i))
            fail("calculation passed although Text%d (%.17g) fails", i + 1, read[i]);
        if (!sameDouble(report.input.*fieldMembers[i], read[i]))
            fail("the report holds %.17g for Text%d, read %.17g", report.input.*fieldMembers[i], i + 1, read[i]);
    }

    const DesignResult &result = report.design;
    if (!sameDesign(result, computeDesign(input, designCoefficients(input))))
        fail("the report's design is not the design of its input");
    if (result.coreSufficient != (result.corePower >= result.secondaryPower))
        fail("core verdict %d for core power %.17g against %.17g", result.coreSufficient, result.corePower,
             result.secondaryPower);
    if (!sameDouble(result.secondaryPower, read[1] * read[2]))
        fail("secondary power %.17g is not U2 x I2", result.secondaryPower);

    const ResultPresentation &shown = report.shown;
    if (shown.coreWarning == result.coreSufficient)
        fail("warning %d for a core verdict %d", shown.coreWarning, result.coreSufficient);
    checkTexts(result, shown.texts, separator);

    // With "." the same design gives the same texts but for the separator.
    const ResultPresentation point = presentResult(result, ".");
    for (std::size_t i = 0; i < 10; ++i) {
        std::string expected = point.texts[i];
        if (const std::size_t dot = expected.find('.'); dot != std::string::npos)
            expected.replace(dot, 1, separator);
        if (expected != shown.texts[i])
            fail("text %zu differs between \".\" and the chosen separator", i);
    }
}

// --- The wires, checked a second way -----------------------------------------
//
// The nominal diameters of the series in micrometres; the library holds them
// as millimetre doubles.
constexpr int seriesMicrometres[] = {
    20,  22,  25,  28,  32,  36,  40,  45,  50,  56,  63,  71,  80,  90,  100, 112, 125,
    140, 160, 180, 200, 224, 250, 280, 315, 355, 400, 450, 500, 560, 630, 710, 800, 900,
    1000, 1120, 1250, 1400, 1600, 1800, 2000, 2240, 2500, 2800, 3150, 3550, 4000, 4500, 5000,
};

// The smallest entry whose decimal is not below d; no double lies between a
// decimal and its nearest double, so comparing with that double is exact.
double referenceNominal(double d)
{
    for (const int um : seriesMicrometres) {
        if (d <= um / 1000.0)
            return um / 1000.0;
    }
    fail("no series entry reaches %.17g mm", d);
}

bool startsWith(std::string_view &text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// A diameter "d<sep>dd" or "d<sep>ddd" that reads back as the value.
void checkDiameter(std::string_view text, double value, std::string_view separator, std::size_t minDecimals,
                   std::size_t maxDecimals, const char *what)
{
    const std::size_t sep = text.find(separator);
    if (sep == std::string_view::npos || sep == 0 || !allDigits(text.substr(0, sep)))
        fail("%s \"%.*s\" has no whole part", what, int(text.size()), text.data());
    const std::string_view fraction = text.substr(sep + separator.size());
    if (fraction.size() < minDecimals || fraction.size() > maxDecimals || !allDigits(fraction))
        fail("%s \"%.*s\" has a bad fraction", what, int(text.size()), text.data());
    if (fraction.size() > minDecimals && fraction.back() == '0')
        fail("%s \"%.*s\" has a trailing zero past %zu decimals", what, int(text.size()), text.data(), minDecimals);
    if (readBack(text, separator) != value)
        fail("%s \"%.*s\" does not read back as %.17g", what, int(text.size()), text.data(), value);
}

// A diameter that is not finite, or whose strand count (d / 2.5)² leaves the
// doubles, has no standard wire.
bool wireRefused(double diameter)
{
    if (!std::isfinite(diameter))
        return true;
    const double ratio = diameter / 2.5;
    return diameter > 5 && std::isinf(ratio * ratio);
}

void checkWire(const StandardWire &wire, double diameter, std::string_view separator, const char *winding)
{
    const std::string text = standardWireText(wire, separator);
    checkNoInfNan(text, winding);
    if (wireRefused(diameter)) {
        if (wire.strands != 0 || wire.nominal != 0 || wire.overall != 0)
            fail("%s: a wire of %.17g x %.17g mm for a %.17g mm wire", winding, wire.strands, wire.nominal, diameter);
        if (text != "Стандартный провод: не подбирается")
            fail("%s: \"%s\" for no standard wire", winding, text.c_str());
        return;
    }

    double strandDiameter = diameter;
    if (diameter <= 5) {
        if (wire.strands != 1)
            fail("%s: %.17g strands for a %.17g mm wire", winding, wire.strands, diameter);
    } else {
        const double k = wire.strands;
        const double ratio = diameter / 2.5;
        if (!std::isfinite(k) || k != std::ceil(ratio * ratio))
            fail("%s: %.17g strands for a %.17g mm wire", winding, k, diameter);
        strandDiameter = diameter / std::sqrt(k);
    }
    if (wire.nominal != referenceNominal(strandDiameter))
        fail("%s: nominal %.17g for a strand of %.17g mm", winding, wire.nominal, strandDiameter);
    if (!(wire.overall > wire.nominal && wire.overall < wire.nominal * 1.5))
        fail("%s: overall %.17g over a nominal %.17g", winding, wire.overall, wire.nominal);

    // «Стандартный провод: [k × ]D мм, по эмали до O мм»
    std::string_view rest = text;
    if (!startsWith(rest, "Стандартный провод: "))
        fail("%s: \"%s\" has the wrong start", winding, text.c_str());
    if (wire.strands != 1) {
        const std::string count = referenceText(wire.strands, separator);
        if (!startsWith(rest, count) || !startsWith(rest, " \u00d7 "))
            fail("%s: \"%s\" does not name %s strands", winding, text.c_str(), count.c_str());
    }
    const std::size_t unit = rest.find(" мм, по эмали до ");
    if (unit == std::string_view::npos || !rest.ends_with(" мм"))
        fail("%s: \"%s\" is not laid out as a wire", winding, text.c_str());
    checkDiameter(rest.substr(0, unit), wire.nominal, separator, 2, 3, "nominal diameter");
    const std::size_t overallAt = unit + std::string_view(" мм, по эмали до ").size();
    checkDiameter(rest.substr(overallAt, rest.size() - 5 - overallAt), wire.overall, separator, 3, 3,
                  "overall diameter");
}

void checkWinding(const WindingWire &plan, double diameter, double turns, std::string_view separator,
                  const char *winding)
{
    checkWire(plan.wire, diameter, separator, winding);

    // Turns that are not finite stay as they are.
    if (std::isfinite(turns) ? plan.turns != std::ceil(turns) || plan.turns != std::floor(plan.turns) ||
                                   !(plan.turns >= turns)
                             : !sameValue(plan.turns, turns))
        fail("%s: %.17g whole turns for %.17g", winding, plan.turns, turns);

    const std::string turnsText = wholeTurnsText(plan.turns, separator);
    checkNoInfNan(turnsText, winding);
    const std::string expectedTurns = "Целых витков: " + referenceText(plan.turns, separator);
    if (turnsText != expectedTurns)
        fail("%s: \"%s\", expected \"%s\"", winding, turnsText.c_str(), expectedTurns.c_str());
}

// fromDesign: the result is computeDesign's for an input that passed the checks,
// and so finite and positive throughout; otherwise any doubles.
void checkWires(const DesignInput &input, const DesignResult &result, const WireChoice &plan,
                std::string_view separator, bool fromDesign)
{
    checkWinding(plan.primary, result.primaryWireDiameter, result.primaryTurns, separator, "primary");
    checkWinding(plan.secondary, result.secondaryWireDiameter, result.secondaryTurns, separator, "secondary");

    // The fill is known for a window of finite positive area and two standard wires.
    const bool known = result.windowArea > 0 && std::isfinite(result.windowArea) &&
                       !wireRefused(result.primaryWireDiameter) && !wireRefused(result.secondaryWireDiameter);
    if (!known) {
        if (!std::isnan(plan.fill))
            fail("window fill %.17g for an unknown fill", plan.fill);
    } else if (fromDesign) {
        // The fill summed in another grouping agrees to a few rounding steps.
        const auto copper = [](const WindingWire &w) {
            return w.turns * w.wire.strands * w.wire.nominal * w.wire.nominal;
        };
        const double fill =
            (copper(plan.primary) + copper(plan.secondary)) * (std::numbers::pi / 4) / result.windowArea / 100;
        if (!std::isfinite(plan.fill) || !(plan.fill > 0) || std::fabs(plan.fill - fill) > fill * 0x1p-48)
            fail("window fill %.17g, about %.17g expected", plan.fill, fill);
    } else {
        // Any doubles: the copper N · k · π D² / 4 left to right, over the window in mm².
        const auto copper = [](const WindingWire &w) {
            return (((w.turns * w.wire.strands) * std::numbers::pi) * (w.wire.nominal * w.wire.nominal)) / 4;
        };
        const double fill = (copper(plan.primary) + copper(plan.secondary)) / (result.windowArea * 100);
        if (!sameValue(plan.fill, fill))
            fail("window fill %.17g, %.17g expected", plan.fill, fill);
    }

    const double allowed =
        std::isnan(result.secondaryPower)
            ? result.secondaryPower
            : lookupCoefficients(input.coreType, result.secondaryPower, input.sheetThickness).windowFill;
    if (!sameValue(plan.allowedFill, allowed) ||
        plan.overfilled != !(referenceWritten(plan.fill) <= referenceWritten(allowed)))
        fail("fill %.17g against %.17g judged %d", plan.fill, plan.allowedFill, plan.overfilled);
    if (!known && !plan.overfilled)
        fail("an unknown fill is not flagged");

    const std::string text = windowFillText(plan, separator);
    checkNoInfNan(text, "window fill");
    const std::string shownFill = referenceHundredths(plan.fill, true, separator);
    const std::string expected = "Заполнение окна медью: " + shownFill + " из допустимых " +
                                 referenceHundredths(allowed, false, separator);
    if (text != expected)
        fail("\"%s\", expected \"%s\"", text.c_str(), expected.c_str());
}

// --- The winding plan ------------------------------------------------------------

// Two bytes, little-endian, drawn evenly over the range; the default when
// the input has run short, which leaves nothing for what follows.
double drawInRange(std::string_view &bytes, const FieldRange &range, double otherwise)
{
    if (bytes.size() < 2) {
        bytes = {};
        return otherwise;
    }
    const unsigned drawn = static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8;
    bytes.remove_prefix(2);
    return range.minimum + (range.maximum - range.minimum) * (drawn / 65535.0);
}

// Each assumption in the order of its table, drawn over the range its field accepts.
PlanAssumptions drawAssumptions(std::string_view &bytes)
{
    PlanAssumptions assumptions;
    for (const AssumptionField &field : assumptionFields)
        assumptions.*field.member = drawInRange(bytes, field.range, assumptions.*field.member);
    return assumptions;
}

// None to four extra windings over the ranges of their rows.
std::vector<ExtraWinding> drawExtraWindings(std::string_view &bytes)
{
    std::vector<ExtraWinding> extras;
    if (bytes.empty())
        return extras;
    const int count = static_cast<unsigned char>(bytes[0]) % (maxExtraWindings + 1);
    bytes.remove_prefix(1);
    for (int i = 0; i < count; ++i) {
        ExtraWinding extra;
        extra.voltage = drawInRange(bytes, extraVoltageRange, extra.voltage);
        extra.current = drawInRange(bytes, extraCurrentRange, extra.current);
        if (!bytes.empty()) {
            extra.tapped = (static_cast<unsigned char>(bytes[0]) & 1) != 0;
            bytes.remove_prefix(1);
        }
        extras.push_back(extra);
    }
    return extras;
}

// What the winder sets for each of `windings` windings, the primary's first,
// drawn over the fields' ranges from the bytes after the extra windings': per
// winding a byte of which figures are set, two bytes of turns and one of the
// wire's index.
std::vector<SetFigures> drawSetFigures(std::string_view bytes, std::size_t windings)
{
    std::vector<SetFigures> set;
    while (set.size() < windings && bytes.size() >= 4) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
        SetFigures figures;
        const unsigned drawn = byte(1) | byte(2) << 8;
        const double span = setTurnsRange.maximum - setTurnsRange.minimum;
        if (byte(0) & 1)
            figures.turns = setTurnsRange.minimum + std::floor(span * (drawn / 65535.0));
        if (byte(0) & 2)
            figures.wire = byte(3) % standardWireCount();
        set.push_back(figures);
        bytes.remove_prefix(4);
    }
    return set;
}

bool hasNonNumber(std::string_view text)
{
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        std::string word(text.substr(i, 3));
        for (char &c : word)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (word == "inf" || word == "nan")
            return true;
    }
    return false;
}

void checkText(std::string_view text, const char *what)
{
    if (hasNonNumber(text))
        fail("%s \"%.*s\" shows a figure that is no number", what, int(text.size()), text.data());
}

void checkLayout(const WindingLayout &w, double turns, bool shell, const char *winding)
{
    if (w.turns != turns)
        fail("%s: %.17g turns planned for %.17g", winding, w.turns, turns);
    if (w.wound != (w.fault == WindingFault::None))
        fail("%s: wound %d with fault %d", winding, w.wound, static_cast<int>(w.fault));
    if (!w.wound)
        return;
    if (!(w.layers >= 1 && w.layers <= 10000 && w.layers == std::floor(w.layers)))
        fail("%s: %.17g layers", winding, w.layers);
    if (!(w.firstLayer >= 1 && w.lastLayer >= 1 && w.firstLayer <= w.turnsPerLayer && w.lastLayer <= w.firstLayer))
        fail("%s: %.17g turns in the first layer, %.17g in the last, %.17g a layer", winding, w.firstLayer,
             w.lastLayer, w.turnsPerLayer);
    if ((w.layers == 1) != (w.firstLayer == turns))
        fail("%s: %.17g layers with %.17g of %.17g turns in the first", winding, w.layers, w.firstLayer, turns);
    // Whole counts below 2^53 add up exactly.
    if (shell && turns < 0x1p53 && (w.layers - 1) * w.turnsPerLayer + w.lastLayer != turns)
        fail("%s: %.17g layers of %.17g and %.17g do not make %.17g turns", winding, w.layers, w.turnsPerLayer,
             w.lastLayer, turns);
    // A layer's height vanishes beside a hole of 10^49 mm: the build can be 0.
    if (!(w.build >= 0) || !(w.lengthMm > 0) || !(w.r20 > 0) || !(w.rT >= w.r20) || !(w.lengthToBuy >= w.lengthM))
        fail("%s: build %.17g, length %.17g, resistance %.17g / %.17g", winding, w.build, w.lengthMm, w.r20, w.rT);
    if (!shell && w.build != w.start - w.endRadius)
        fail("%s: build %.17g from %.17g to %.17g", winding, w.build, w.start, w.endRadius);
}

// n′ = ⌈(N1 × (U2 + I2 × RT)) / u1⌉ for a secondary of `turns` wound afresh.
double askedTurns(const DesignInput &input, const DesignResult &result, const WindingWire &primary,
                  const WindingWire &secondary, const PlanAssumptions &assumptions, double u1)
{
    const CoilPlan plan = planCoil(input, result, primary, secondary, assumptions);
    if (!plan.secondary().wound)
        fail("the turns found, %.17g, cannot be wound", secondary.turns);
    const double drop = input.loadCurrent * plan.secondary().rT;
    const double needed = input.secondaryVoltage + drop;
    const double scaled = primary.turns * needed;
    return std::ceil(scaled / u1);
}

// The copied plan and the sentences on it say no "inf" or "nan", and under "."
// the same plan reads the same but for the separator.
void checkSection(const CoilPlan &plan, const Heating &heating, const PlanTexts &texts,
                  const PlanAssumptions &assumptions, std::string_view separator)
{
    const std::string section = planSection(texts);
    checkText(section, "the copied plan");
    for (const std::string &line : secondaryVoltageLines(plan, separator))
        checkText(line, "the turns tooltip");
    checkText(fitSentence(plan, separator), "the fit tooltip");
    checkText(totalPowerSentence(plan, separator), "the total power tooltip");
    std::string point = planSection(planTexts(plan, heating, assumptions, "."));
    for (std::size_t at = point.find('.'); at != std::string::npos; at = point.find('.', at + separator.size()))
        point.replace(at, 1, separator);
    if (point != section)
        fail("the copied plan of %zu windings differs between \".\" and the chosen separator", plan.windings.size());
}

// A figure of the heating is there when its rule says so, and its row then
// shows it: a number when it is finite, «—» when it is not.
void checkHeatingFigure(const std::optional<double> &figure, bool there, const std::string &text, const char *what)
{
    if (figure.has_value() != there)
        fail("%s: there %d, expected %d", what, figure.has_value(), there);
    const bool shown = figure && std::isfinite(*figure);
    if ((text == "\u2014") == shown)
        fail("%s: %.17g shown as \"%s\"", what, figure.value_or(0), text.c_str());
}

// The steel loss of every design (its induction lies within the steel's
// figures), the efficiency with every winding wound, the heating when they fit.
void checkHeating(const Heating &heating, const CoilPlan &plan, std::string_view separator)
{
    const HeatingTexts texts = heatingTexts(heating, separator);
    checkHeatingFigure(heating.steelLoss, true, texts.steelLoss.value, "the steel loss");
    checkHeatingFigure(heating.efficiency, plan.loss.has_value(), texts.efficiency.value, "the efficiency");
    if (heating.rise.has_value() != plan.fits || heating.temperature.has_value() != plan.fits)
        fail("a heating for windings that fit %d", plan.fits);
    const bool hot = heating.rise && std::isfinite(*heating.rise) && std::isfinite(*heating.temperature);
    if ((texts.rise.value == "\u2014") == hot)
        fail("the heating %.17g shown as \"%s\"", heating.rise.value_or(0), texts.rise.value.c_str());
    if (!(*heating.steelLoss >= 0))
        fail("a steel loss of %.17g", *heating.steelLoss);
    if (heating.efficiency && std::isfinite(*heating.efficiency) &&
        !(*heating.efficiency >= 0 && *heating.efficiency <= 100))
        fail("an efficiency of %.17g %%", *heating.efficiency);
    if (heating.rise && !(*heating.rise >= 0))
        fail("a rise of %.17g", *heating.rise);
    // Above the limit in words exactly when the windings get too hot.
    const bool warned = texts.rise.value.ends_with(", выше 105 °C");
    if (warned != (hot && *heating.temperature > windingTemperatureLimit))
        fail("the heating \"%s\" for %.17g °C", texts.rise.value.c_str(), heating.temperature.value_or(0));
    const std::optional<std::string> tip = heatingTipLine(heating, separator);
    if (tip.has_value() != (texts.rise.value != "\u2014"))
        fail("a heating line \"%s\" beside the row \"%s\"", tip.value_or("").c_str(), texts.rise.value.c_str());
    if (tip)
        checkText(*tip, "the heating tooltip");
}

// The press's coil laid again under other assumptions, extra windings and set figures.
CoilPlan replanned(DesignReport report, const PlanAssumptions &assumptions, std::span<const ExtraWinding> extras = {},
                   std::span<const SetFigures> setFigures = {})
{
    replan(report, assumptions, extras, setFigures);
    return report.plan;
}

void checkPlan(const DesignReport &report, const PlanAssumptions &assumptions, std::string_view separator)
{
    const DesignInput &input = report.input;
    const DesignResult &result = report.design;
    const WindingWire &primary = report.wires.primary;
    const WindingWire &secondary = report.wires.secondary;
    const CoilPlan plan = replanned(report, assumptions);
    const bool shell = input.coreType != CoreType::RingTapeWound;

    checkLayout(plan.primary(), primary.turns, shell, "primary");
    checkLayout(plan.secondary(), secondary.turns, shell, "secondary");
    if (!plan.primary().wound && plan.secondary().fault != WindingFault::PrimaryNotWound)
        fail("a secondary wound over a primary that is not");
    const bool both = plan.primary().wound && plan.secondary().wound;
    // As written at 15 digits: the build against C, the free radius against the outer wrap.
    const bool fits = both && (shell ? referenceWritten(plan.totalBuild) <= referenceWritten(input.dimC)
                                     : referenceWritten(plan.secondary().endRadius) >= referenceWritten(assumptions.outerWrap));
    if (plan.fits != fits)
        fail("fit %d for a build of %.17g or a hole of %.17g in %.17g", plan.fits, plan.totalBuild, plan.freeHole,
             input.dimC);
    if (plan.loss.has_value() != both || plan.secondary().loadedVoltage.has_value() != both)
        fail("loss and voltages for windings wound %d", both);
    if (plan.secondary().turnsForVoltage) {
        const double u1 = *plan.primaryUnderLoad;
        const double found = *plan.secondary().turnsForVoltage;
        const double asked = askedTurns(input, result, primary, {secondary.wire, found}, assumptions, u1);
        if (!(u1 > 0) || asked != found)
            fail("%.17g turns found for the set voltage ask for %.17g", found, asked);
    }

    const Heating heating = estimateHeating(heatingInput(input, report.coefficients, result, plan));
    checkHeating(heating, plan, separator);
    const PlanTexts texts = planTexts(plan, heating, assumptions, separator);
    for (const auto &rows : texts.windings) {
        for (const PlanRow &row : rows)
            checkText(row.value, row.caption.c_str());
    }
    for (PlanRow PlanTexts::*row : PlanTexts::summaryRows)
        checkText((texts.*row).value, (texts.*row).caption.c_str());
    for (const PlanRow &row : texts.assumptions)
        checkText(row.value, row.caption.c_str());
    if ((texts.verdict.value == "умещаются") != plan.fits)
        fail("verdict \"%s\" for a fit %d", texts.verdict.value.c_str(), plan.fits);

    checkSection(plan, heating, texts, assumptions, separator);
}

// The plan of the press with the extra windings, against the design for the
// sum of their powers and the rules of the laying.
// Returns the copied section, the heating estimated for the design of the sum.
std::string checkExtraPlan(const DesignReport &report, const PlanAssumptions &assumptions,
                           const std::vector<ExtraWinding> &extras, std::string_view separator)
{
    const DesignInput &input = report.input;
    const bool shell = input.coreType != CoreType::RingTapeWound;
    const WindingSetDesign set = designWindingSet(input, extras);
    const CoilPlan plan = replanned(report, assumptions, extras);
    if (plan.windings.size() != extras.size() + 2 || plan.power.has_value() != !extras.empty())
        fail("%zu windings planned for %zu extra windings", plan.windings.size(), extras.size());
    // The sum of the powers, as the rules add them.
    double power = input.secondaryVoltage * input.loadCurrent;
    for (const ExtraWinding &extra : extras)
        power = power + (extra.voltage * (extra.tapped ? 2 : 1)) * extra.current;
    if (!sameDouble(set.design.secondaryPower, power))
        fail("the windings' power is %.17g, the rules add %.17g", set.design.secondaryPower, power);
    if (plan.power && (!sameDouble(plan.power->total, power) || plan.power->sufficient != (plan.power->core >= power)))
        fail("the plan's power %.17g against a core of %.17g", plan.power->total, plan.power->core);

    bool below = true; // every winding before this one wound
    for (std::size_t i = 0; i < plan.windings.size(); ++i) {
        const WindingLayout &w = plan.windings[i];
        const double ordered = i == 0 ? set.primary.turns : set.secondaries[i - 1].wound.turns;
        char name[24];
        std::snprintf(name, sizeof name, "winding %zu of %zu", i + 1, plan.windings.size());
        checkLayout(w, ordered, shell, name);
        if (!below && w.fault != WindingFault::PrimaryNotWound)
            fail("%s lies over a winding that cannot be wound", name);
        below = below && w.wound;
        if (i == 0)
            continue;
        const bool tapped = set.secondaries[i - 1].tapped;
        if (tapped && std::fmod(w.turns, 2) != 0)
            fail("%s is tapped with %.17g turns", name, w.turns);
        if (w.loadedVoltage.has_value() != plan.allWound())
            fail("%s: voltages for windings wound %d", name, plan.allWound());
        if (w.turnsForVoltage && tapped && std::fmod(*w.turnsForVoltage, 2) != 0)
            fail("%s is tapped and takes %.17g turns for its voltage", name, *w.turnsForVoltage);
    }

    const Heating heating = estimateHeating(heatingInput(input, set.coefficients, set.design, plan));
    checkHeating(heating, plan, separator);
    const PlanTexts texts = planTexts(plan, heating, assumptions, separator);
    checkSection(plan, heating, texts, assumptions, separator);
    const std::string section = planSection(texts);
    // Without extra windings the design for the sum lays the press's own plan, to the letter.
    if (extras.empty() &&
        planSection(planTexts(planCoil(input, set, assumptions), heating, assumptions, separator)) != section)
        fail("the plan of the sum without extra windings is not the press's");
    return section;
}

// The plan of what the winder set lays his figures as a design of those
// figures would be laid, and every text of it is a figure or «—».
void checkSetPlan(const DesignReport &report, const PlanAssumptions &assumptions,
                  const std::vector<ExtraWinding> &extras, const std::vector<SetFigures> &set,
                  std::string_view separator)
{
    const DesignInput &input = report.input;
    const CoilPlan plan = replanned(report, assumptions, extras, set);
    // The windings as the design orders them, with what was set in place of its figures.
    std::vector<WindingOrder> orders;
    if (extras.empty()) {
        orders = {{report.wires.primary, input.primaryVoltage, report.design.primaryCurrent},
                  {report.wires.secondary, input.secondaryVoltage, input.loadCurrent}};
    } else {
        const WindingSetDesign design = designWindingSet(input, extras);
        orders.push_back({design.primary, input.primaryVoltage, design.design.primaryCurrent});
        for (const SecondaryDesign &secondary : design.secondaries)
            orders.push_back({secondary.wound, secondary.voltage, secondary.current, secondary.tapped});
    }
    if (plan.windings.size() != orders.size())
        fail("%zu windings planned for %zu ordered", plan.windings.size(), orders.size());
    for (std::size_t i = 0; i < set.size() && i < orders.size(); ++i) {
        WindingOrder &order = orders[i];
        if (set[i].turns)
            order.wire.turns = *set[i].turns + (order.tapped && std::fmod(*set[i].turns, 2) != 0 ? 1 : 0);
        if (set[i].wire)
            order.wire.wire = setWire(*set[i].wire);
        const WindingLayout &w = plan.windings[i];
        if (w.turns != order.wire.turns || w.wire.nominal != order.wire.wire.nominal ||
            w.wire.strands != order.wire.wire.strands || w.designTurns.has_value() != set[i].turns.has_value() ||
            w.designWire.has_value() != set[i].wire.has_value())
            fail("winding %zu laid with %.17g turns of %.17g mm for what was set", i + 1, w.turns, w.wire.nominal);
    }
    const CoilPlan same = planCoil(input, orders, assumptions);
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const WindingLayout &a = plan.windings[i];
        const WindingLayout &b = same.windings[i];
        if (a.wound != b.wound || !sameDouble(a.rT, b.rT) || !sameDouble(a.build, b.build) ||
            a.loadedVoltage != b.loadedVoltage || a.turnsForVoltage != b.turnsForVoltage)
            fail("winding %zu as set is laid otherwise than a design of its figures", i + 1);
    }
    if (plan.loss != same.loss || plan.fits != same.fits)
        fail("the loss or the fit as set differ from a design of those figures");

    // Heated by the design the coil is made for, that of the sum (the press's
    // own without extra windings), whatever was set.
    const WindingSetDesign sum = designWindingSet(input, extras);
    const Heating heating = estimateHeating(heatingInput(input, sum.coefficients, sum.design, plan));
    checkHeating(heating, plan, separator);
    const PlanTexts texts = planTexts(plan, heating, assumptions, separator);
    for (const auto &rows : texts.windings) {
        for (const PlanRow &row : rows)
            checkText(row.value, row.caption.c_str());
    }
    for (const WindingSetRows &rows : texts.setRows)
        for (const PlanRow *row : {&rows.wire, &rows.density, &rows.voltage, &rows.turns})
            checkText(row->value, row->caption.c_str());
    checkSection(plan, heating, texts, assumptions, separator);
    DesignReport replanned = report;
    replan(replanned, assumptions, extras, set);
    if (presentPlan(replanned).copied != planSection(texts))
        fail("the re-plan of what was set says otherwise");
}

bool sameOutcome(const PressOutcome &a, const PressOutcome &b)
{
    if (a.index() != b.index())
        return false;
    if (const auto *failure = std::get_if<InputFailure>(&a)) {
        const auto &other = std::get<InputFailure>(b);
        return failure->check == other.check && failure->field == other.field && failure->message == other.message &&
               failure->title == other.title && failure->bound == other.bound;
    }
    const auto &x = std::get<DesignReport>(a);
    const auto &y = std::get<DesignReport>(b);
    return std::memcmp(&x.input, &y.input, offsetof(DesignInput, coreType)) == 0 &&
           x.input.coreType == y.input.coreType && x.input.sheetThickness == y.input.sheetThickness &&
           sameDesign(x.design, y.design) && x.shown.coreWarning == y.shown.coreWarning &&
           x.shown.texts == y.shown.texts &&
           x.readInPart == y.readInPart;
}

// --- Raw doubles ------------------------------------------------------------------

// Any double, through the text and the cut of a result and the wire of a winding.
void checkNumber(double value, std::string_view separator)
{
    const std::string text = numberText(value, separator);
    checkNoInfNan(text, "numberText");
    if (text != referenceText(value, separator))
        fail("numberText(%.17g) is \"%s\", expected \"%s\"", value, text.c_str(),
             referenceText(value, separator).c_str());
    for (const double scale : {10.0, 100.0}) {
        const double cut = truncateForDisplay(value, scale);
        if (!sameValue(cut, referenceCut(value, scale)))
            fail("truncateForDisplay(%.17g, %g) is %.17g, expected %.17g", value, scale, cut,
                 referenceCut(value, scale));
    }
    checkWinding({standardWire(value), wholeTurns(value)}, value, value, separator, "raw");
}

// The checks on seven raw field numbers: the first field out of its range and
// the bound it breaks; a passing input goes on to the design.
void checkRawInput(const DesignInput &input, const double (&read)[7], std::string_view separator)
{
    const InputCheck check = checkInput(input);
    if (check == InputCheck::Passed) {
        for (int i = 0; i < 7; ++i) {
            if (!passes(read[i], i))
                fail("the checks pass although field %d (%.17g) fails", i + 1, read[i]);
        }
        const DesignResult result = computeDesign(input, designCoefficients(input));
        checkTexts(result, presentResult(result, separator).texts, separator);
        checkWires(input, result, chooseWires(result, designCoefficients(input)), separator, true);
        return;
    }
    const InputBound bound = brokenBound(input, check);
    const int field = checkField(check);
    checkFailedPress({check, field < 0 ? 0 : std::size_t(field), checkMessage(check, bound), inputErrorTitle, bound, {}},
                     read);
}

// A result of raw doubles: its ten texts and its plan.
void checkRawResult(const DesignInput &input, const DesignResult &result, std::string_view separator)
{
    const ResultPresentation shown = presentResult(result, separator);
    if (shown.coreWarning == result.coreSufficient)
        fail("warning %d for a core verdict %d", shown.coreWarning, result.coreSufficient);
    for (const Line &line : lines) {
        const std::string &text = shown.texts[std::size_t(line.result)];
        checkNoInfNan(text, "result");
        const std::string expected = referenceText(referenceCut(result.*line.value, line.scale), separator);
        if (text != expected)
            fail("result %d: \"%s\", expected \"%s\"", int(line.result), text.c_str(), expected.c_str());
    }
    const DesignCoefficients coefficients =
        lookupCoefficients(input.coreType, result.secondaryPower, input.sheetThickness);
    checkWires(input, result, chooseWires(result, coefficients), separator, false);
}

constexpr double DesignResult::*resultMembers[12] = {
    &DesignResult::secondaryPower,       &DesignResult::windowArea,           &DesignResult::coreSection,
    &DesignResult::corePower,            &DesignResult::primaryCurrent,       &DesignResult::primaryWireSection,
    &DesignResult::secondaryWireSection, &DesignResult::primaryWireDiameter,  &DesignResult::secondaryWireDiameter,
    &DesignResult::primaryTurns,         &DesignResult::secondaryTurns,       &DesignResult::turnsPerVolt,
};

void checkRawDoubles(CoreType coreType, SheetThickness sheet, bool coreSufficient, std::string_view bytes,
                     std::string_view separator)
{
    std::vector<double> x(7 + 12, 0.0);
    x.resize(std::max(x.size(), (bytes.size() + sizeof(double) - 1) / sizeof(double)));
    for (std::size_t i = 0; i * sizeof(double) < bytes.size(); ++i)
        std::memcpy(&x[i], bytes.data() + i * sizeof(double), std::min(sizeof(double), bytes.size() - i * sizeof(double)));

    for (const double value : x)
        checkNumber(value, separator);

    DesignInput input;
    double read[7];
    for (std::size_t i = 0; i < 7; ++i)
        input.*fieldMembers[i] = read[i] = x[i];
    input.coreType = coreType;
    input.sheetThickness = sheet;
    checkRawInput(input, read, separator);

    DesignResult result;
    for (std::size_t i = 0; i < 12; ++i)
        result.*resultMembers[i] = x[7 + i];
    result.coreSufficient = coreSufficient;
    checkRawResult(input, result, separator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    broken_rule::current = {"calc_fuzz", data, size};

    const std::uint8_t options = data[0];
    const auto coreType = static_cast<CoreType>(options % 3);
    const auto sheet = static_cast<SheetThickness>(options / 3 % 5);
    const OwnedText separator(separators[options / 15 % 3]);

    std::string_view rest(reinterpret_cast<const char *>(data) + 1, size - 1);
    if (options >= 45) {
        checkRawDoubles(coreType, sheet, options / 45 % 2 == 1, rest, separator.view());
        return 0;
    }
    std::vector<OwnedText> fields;
    for (int i = 0; i < 7; ++i) {
        const char fieldEnd = i < 6 ? fieldSeparator : '\0';
        const std::size_t end = std::min(rest.find(fieldEnd), rest.size());
        fields.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    const PlanAssumptions assumptions = drawAssumptions(rest);
    const std::vector<ExtraWinding> extras = drawExtraWindings(rest);
    FieldTexts texts;
    double read[7];
    std::array<bool, 7> readInPart{};
    for (std::size_t i = 0; i < 7; ++i) {
        texts[i] = fields[i].view();
        read[i] = readNumber(texts[i], separator.view());
        const ReferenceReading expected = referenceRead(texts[i], separator.view());
        if (!sameDouble(read[i], expected.value))
            fail("Text%zu \"%.*s\" reads %.17g, expected %.17g", i + 1, int(texts[i].size()), texts[i].data(),
                 read[i], expected.value);
        readInPart[i] = expected.digitsLeft;
        if (digitsAfterNumber(texts[i], separator.view()) != readInPart[i])
            fail("Text%zu \"%.*s\": digits after the number %d, expected %d", i + 1, int(texts[i].size()),
                 texts[i].data(), !readInPart[i], readInPart[i]);
    }

    const DesignInput input = readInput(texts, coreType, sheet, separator.view());
    for (std::size_t i = 0; i < 7; ++i) {
        if (!sameDouble(input.*fieldMembers[i], read[i]))
            fail("readInput puts %.17g for Text%zu, readNumber reads %.17g", input.*fieldMembers[i], i + 1, read[i]);
    }
    if (input.coreType != coreType || input.sheetThickness != sheet)
        fail("readInput changes the options");

    const PressOutcome outcome = calculate(texts, coreType, sheet, separator.view());
    const InputCheck expectedCheck = checkInput(input);
    if (const auto *failure = std::get_if<InputFailure>(&outcome)) {
        if (failure->check != expectedCheck || expectedCheck == InputCheck::Passed)
            fail("calculate fails check %d, checkInput %d", static_cast<int>(failure->check),
                 static_cast<int>(expectedCheck));
        checkFailedPress(*failure, read);
    } else {
        if (expectedCheck != InputCheck::Passed)
            fail("calculate passes, checkInput fails %d", static_cast<int>(expectedCheck));
        checkCompletePress(input, read, std::get<DesignReport>(outcome), separator.view());
        const DesignReport &report = std::get<DesignReport>(outcome);
        if (report.readInPart != readInPart)
            fail("the report marks other fields as read in part");
        if (report.coefficients.windowFill != designCoefficients(input).windowFill)
            fail("the report's coefficients are not those of its input");
        checkWires(input, report.design, report.wires, separator.view(), true);
        checkPlan(report, assumptions, separator.view());
        const std::string extraSection = checkExtraPlan(report, assumptions, extras, separator.view());
        checkSetPlan(report, assumptions, extras, drawSetFigures(rest, extras.size() + 2), separator.view());
        // The press plans the extra windings as the re-plan does, and estimates
        // their heating by the design for their sum.
        const PressOutcome withExtras = calculate(texts, coreType, sheet, separator.view(), assumptions, extras);
        if (presentPlan(std::get<DesignReport>(withExtras)).copied != extraSection)
            fail("the press and the re-plan lay the extra windings apart");
    }

    if (!sameOutcome(outcome, calculate(texts, coreType, sheet, separator.view())))
        fail("the same press gave different results");
    return 0;
}
