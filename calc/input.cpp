// Reading the field texts into numbers and checking them.

#include "design.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace kalyx {
namespace {

constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isExponentLetter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// The leading number of a text with its blanks taken out, in the form
// std::from_chars reads: [-]digits[.digits][e[-]digits].
struct LeadingNumber {
    bool negative = false;
    std::string mantissa;  // digits with at most one '.', at least one digit
    std::string exponent;  // optional sign and digits, empty when there is none
    std::size_t end = 0;   // in the text, just past the number's last character
};

class NumberScanner {
public:
    NumberScanner(std::string_view text, std::string_view decimalSeparator)
        : m_text(text), m_separator(decimalSeparator)
    {
    }

    // False when the text does not start with a number.
    bool read(LeadingNumber &number)
    {
        if (nextIsAny("+-"))
            number.negative = take() == '-';
        std::size_t digits = takeDigits(number.mantissa);
        if (takeDecimalPoint()) {
            number.mantissa += '.';
            digits += takeDigits(number.mantissa);
        }
        if (digits == 0)
            return false;
        number.end = m_pos;
        if (isExponentLetter(next())) {
            // An exponent letter counts only with digits behind it: "1e" reads 1.
            std::string exponent;
            take();
            if (nextIsAny("+-"))
                exponent += take();
            if (takeDigits(exponent) > 0) {
                number.exponent = std::move(exponent);
                number.end = m_pos;
            }
        }
        return true;
    }

private:
    // The next character that is not a blank, or '\0' at the end.
    char next()
    {
        while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
            ++m_pos;
        return m_pos < m_text.size() ? m_text[m_pos] : '\0';
    }
    bool nextIsAny(std::string_view chars)
    {
        const char c = next();
        return c != '\0' && chars.find(c) != std::string_view::npos;
    }
    char take() { return m_text[m_pos++]; }
    // "." and "," always, whatever the settings: many users type a decimal comma
    // under settings that write a point, and the other way round. Beside them the
    // separator of the user's settings, which may be longer than one byte.
    bool takeDecimalPoint()
    {
        if (next() == '.' || next() == ',') {
            ++m_pos;
            return true;
        }
        if (!m_separator.empty() && m_text.substr(m_pos).starts_with(m_separator)) {
            m_pos += m_separator.size();
            return true;
        }
        return false;
    }
    std::size_t takeDigits(std::string &out)
    {
        std::size_t count = 0;
        for (; isDigit(next()); ++count)
            out += take();
        return count;
    }

    std::string_view m_text;
    std::string_view m_separator;
    std::size_t m_pos = 0;
};

// For a number that std::from_chars finds out of range: whether it lies above
// the doubles (infinite) rather than below them (zero).
bool exceedsDoubleRange(const LeadingNumber &number)
{
    // Power of ten of the first significant digit, without the exponent.
    long long magnitude = 0;
    const std::size_t point = std::min(number.mantissa.find('.'), number.mantissa.size());
    const std::size_t first = number.mantissa.find_first_of("123456789");
    if (first == std::string::npos)
        return false;
    magnitude = first < point ? static_cast<long long>(point - first) - 1 : -static_cast<long long>(first - point);

    // The exponent saturates: far beyond any double, its exact size is moot.
    long long exponent = 0;
    for (const char c : number.exponent) {
        if (isDigit(c) && exponent < 1'000'000'000)
            exponent = exponent * 10 + (c - '0');
    }
    if (!number.exponent.empty() && number.exponent.front() == '-')
        exponent = -exponent;
    return magnitude + exponent > 0;
}

struct FieldCheck {
    InputCheck failure;
    double DesignInput::*member;
    double lowerLimit; // the limit itself fails
    std::string_view message;
    std::string_view tooLargeMessage; // above inputUpperBound
};

constexpr FieldCheck fieldChecks[] = {
    {InputCheck::PrimaryVoltage, &DesignInput::primaryVoltage, 150, "Напряжение первичной обмотки ниже нормы!",
     "Напряжение первичной обмотки слишком велико: допустимо не более 1E+50 В."},
    {InputCheck::SecondaryVoltage, &DesignInput::secondaryVoltage, 1, "Напряжение вторичной обмотки ниже нормы!",
     "Напряжение вторичной обмотки слишком велико: допустимо не более 1E+50 В."},
    {InputCheck::LoadCurrent, &DesignInput::loadCurrent, 0.26, "Параметр тока считается от 0.26А.",
     "Параметр тока слишком велик: допустимо не более 1E+50 А."},
    {InputCheck::DimA, &DesignInput::dimA, 1,
     "Параметр <А> выбран не правильно. Все размеры вносятся в миллиметрах!",
     "Параметр <A> слишком велик: допустимо не более 1E+50 мм."},
    {InputCheck::DimB, &DesignInput::dimB, 1,
     "Параметр <B> выбран не правильно. Все размеры вносятся в миллиметрах!",
     "Параметр <B> слишком велик: допустимо не более 1E+50 мм."},
    {InputCheck::DimC, &DesignInput::dimC, 1,
     "Параметр <C> выбран не правильно. Все размеры вносятся в миллиметрах!",
     "Параметр <C> слишком велик: допустимо не более 1E+50 мм."},
    {InputCheck::DimH, &DesignInput::dimH, 10,
     "Параметр <H> выбран не правильно. Все размеры вносятся в миллиметрах!",
     "Параметр <H> слишком велик: допустимо не более 1E+50 мм."},
};

const FieldCheck *findCheck(InputCheck check)
{
    for (const FieldCheck &c : fieldChecks) {
        if (c.failure == check)
            return &c;
    }
    return nullptr;
}

} // namespace

double readNumber(std::string_view text, std::string_view decimalSeparator)
{
    LeadingNumber number;
    if (!NumberScanner(text, decimalSeparator).read(number))
        return 0;

    std::string decimal = number.mantissa;
    if (!number.exponent.empty())
        decimal += 'e' + number.exponent;

    double value = 0;
    const auto [end, error] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
    if (error == std::errc::result_out_of_range)
        value = exceedsDoubleRange(number) ? std::numeric_limits<double>::infinity() : 0.0;
    return number.negative ? -value : value;
}

bool digitsAfterNumber(std::string_view text, std::string_view decimalSeparator)
{
    // A text without a number leaves all of it unread; no digit was taken before
    // its reading gave up.
    LeadingNumber number;
    const std::size_t end = NumberScanner(text, decimalSeparator).read(number) ? number.end : 0;
    return std::ranges::any_of(text.substr(end), isDigit);
}

double DesignInput::*fieldValue(std::size_t field) { return fieldChecks[field].member; }

DesignInput readInput(const FieldTexts &texts, CoreType coreType, SheetThickness sheetThickness,
                      std::string_view decimalSeparator)
{
    DesignInput input;
    // The checks stand in field order, Text1 to Text7.
    for (std::size_t i = 0; i < texts.size(); ++i)
        input.*fieldChecks[i].member = readNumber(texts[i], decimalSeparator);
    input.coreType = coreType;
    input.sheetThickness = sheetThickness;
    return input;
}

InputCheck checkInput(const DesignInput &input)
{
    for (const FieldCheck &c : fieldChecks) {
        const double value = input.*c.member;
        // Both bounds of one field before the next field: the first field out of
        // its range decides. Written so that a value that is not a number fails.
        if (!(value > c.lowerLimit && value <= inputUpperBound))
            return c.failure;
    }
    return InputCheck::Passed;
}

InputBound brokenBound(const DesignInput &input, InputCheck check)
{
    const FieldCheck *c = findCheck(check);
    return c && input.*c->member > inputUpperBound ? InputBound::Upper : InputBound::Lower;
}

std::string_view checkMessage(InputCheck check, InputBound bound)
{
    const FieldCheck *c = findCheck(check);
    if (!c)
        return {};
    return bound == InputBound::Upper ? c->tooLargeMessage : c->message;
}

int checkField(InputCheck check)
{
    const FieldCheck *c = findCheck(check);
    return c ? static_cast<int>(c - fieldChecks) : -1;
}

std::string ringHeightHint(InputBound bound, std::string_view decimalSeparator)
{
    std::string hint = "Для кольцевого сердечника H в расчёт не входит, но проверяется: введите число ";
    if (bound == InputBound::Upper)
        return hint + "не больше " + numberText(inputUpperBound, decimalSeparator);
    return hint + "больше " + numberText(findCheck(InputCheck::DimH)->lowerLimit, decimalSeparator);
}

} // namespace kalyx
