#include "core/table/shown_cell.h"

#include <charconv>
#include <cmath>

namespace taviro {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view WithoutBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The text in '.' notation when it is a number as NumberFormat writes one, else nothing; decimals
// receives the digits after the separator, or -1 for the scientific form.
bool NumberNotation(std::string_view text, char separator, std::string& notation, int& decimals) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        notation += '-';
        ++i;
    }
    const std::size_t firstDigit = i;
    while (i < text.size() && IsDigit(text[i])) {
        notation += text[i++];
    }
    const std::size_t wholeDigits = i - firstDigit;
    // "007" is a code, not the number 7.
    if (wholeDigits == 0 || (wholeDigits > 1 && text[firstDigit] == '0')) {
        return false;
    }
    decimals = 0;
    if (i < text.size() && text[i] == separator) {
        notation += '.';
        const std::size_t firstDecimal = ++i;
        while (i < text.size() && IsDigit(text[i])) {
            notation += text[i++];
        }
        decimals = static_cast<int>(i - firstDecimal);
        if (decimals == 0) {
            return false;
        }
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        notation += 'E';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            notation += text[i++];
        }
        const std::size_t firstExponentDigit = i;
        while (i < text.size() && IsDigit(text[i])) {
            notation += text[i++];
        }
        if (i == firstExponentDigit) {
            return false;
        }
        decimals = -1;
    }
    return i == text.size();
}

} // namespace

ShownCell ReadShownCell(std::string_view shown, char decimalSeparator) {
    ShownCell cell;
    const std::string_view text = WithoutBlanks(shown);
    if (text.empty()) {
        return cell;
    }
    std::string notation;
    int decimals = 0;
    if (NumberNotation(text, decimalSeparator, notation, decimals)) {
        double value = 0;
        const auto result =
            std::from_chars(notation.data(), notation.data() + notation.size(), value);
        if (result.ec == std::errc() && std::isfinite(value)) {
            cell.Type = ShownCell::Kind::Number;
            cell.Text = std::move(notation);
            cell.Value = value;
            cell.Decimals = decimals;
            return cell;
        }
    }
    cell.Type = ShownCell::Kind::Text;
    cell.Text = std::string(text);
    return cell;
}

std::string NumberFormatCode(const ShownCell& cell) {
    if (cell.Decimals < 0) {
        return "0.00E+00";
    }
    if (cell.Decimals == 0) {
        return "0";
    }
    return "0." + std::string(static_cast<std::size_t>(cell.Decimals), '0');
}

} // namespace taviro
