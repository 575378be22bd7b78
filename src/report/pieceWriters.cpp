// Small writers for report lines built field by field; none ends the line but endLine.
#include "report/pieceWriters.h"

#include <cmath>
#include <ostream>
#include <string>

#include "report/fieldFormat.h"

namespace kestro::report {
namespace {

// Writes the bytes as they are, without the stream's own formatting or padding.
void put(std::ostream& out, const std::string& text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

void writeBlanks(std::ostream& out, int n) {
    std::string text;
    appendBlanks(text, n);
    put(out, text);
}

void writeInteger(std::ostream& out, int w, long long value) {
    std::string text;
    appendInteger(text, value, w);
    put(out, text);
}

void writeReal(std::ostream& out, int w, int n, double value) {
    // Nonzero values smaller than 1e-50 in size print as zero in fixed form.
    constexpr double negligible = 1.0E-50;
    std::string text;
    const double a = std::fabs(value);
    // Infinities and NaN go to the fixed formatter as they are.
    if (!std::isfinite(value)) {
        appendFixed(text, value, w, n);
        put(out, text);
        return;
    }
    if (value == 0.0 || a < negligible) {
        appendFixed(text, 0.0, w, n);
        put(out, text);
        return;
    }
    // The bounds are single-precision powers of ten.
    const double lower = static_cast<float>(std::pow(10.0, 1 - n));
    const double upper = static_cast<float>(std::pow(10.0, n));
    // Outside the bounds the exponent form is chosen at once; for n = 4 that means at or below
    // about 0.001, or at or above 10000.
    bool exponentForm = a <= lower || a >= upper;
    int decimals = n;
    if (!exponentForm) {
        const double logarithm = std::log10(a);
        // For n = 4, 123.456 gives k = 2 and two decimals, so 123.46. For 0.00123, k = -3 gives
        // seven decimals, more than n + 2, so the exponent form is used.
        int k = static_cast<int>(logarithm);  // truncated toward zero
        if (logarithm < 0.0) k -= 1;
        decimals = n - k;
        exponentForm = decimals > n + 2;
    }
    if (exponentForm) {
        // Scale factor 1 puts one digit before the point, as 1P does.
        appendExponent(text, value, w, n, 1);
    } else {
        appendFixed(text, value, w, decimals);
    }
    put(out, text);
}

namespace {
void writeText(std::ostream& out, std::string_view text, int width) {
    std::string field;
    appendText(field, text, width);
    put(out, field);
}
}  // namespace

void writeText1(std::ostream& out, std::string_view text) { writeText(out, text, 1); }
void writeText2(std::ostream& out, std::string_view text) { writeText(out, text, 2); }
void writeText3(std::ostream& out, std::string_view text) { writeText(out, text, 3); }

// Every line closed here ends in a blank.
void endLine(std::ostream& out) { out << " \n"; }

}  // namespace kestro::report
