// Reads a plot data file back into typed records, block by block.
#include "output/plotFileReader.h"

#include <charconv>
#include <cmath>

namespace kestro::output {
namespace {

// Thrown from deep inside record reading and caught only by readPlotFile, which returns the error
// it carries instead of a file.
struct Fault {
    PlotFileError error;
};

// The file as a list of records, each a list of values.
class Records {
public:
    // Holds a view only, so the text must outlive the reader.
    explicit Records(std::string_view text) : text_(text) {}

    // Blank lines are skipped first, so trailing blank lines count as the end of the file.
    bool atEnd() {
        skipBlankLines();
        return position_ >= text_.size();
    }

    // The values of the next record, or a fault naming the line.
    std::vector<double> next(const char* what) {
        skipBlankLines();
        if (position_ >= text_.size()) fail(std::string("the file ends before ") + what);
        const auto end = text_.find('\n', position_);
        std::string_view line = text_.substr(position_, end == std::string_view::npos ? std::string_view::npos : end - position_);
        position_ = end == std::string_view::npos ? text_.size() : end + 1;
        // line_ counts every line consumed, blank ones included, so after this increment it is the
        // 1-based number of the record just taken.
        ++line_;
        std::vector<double> values;
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == ',')) ++i;
            if (i >= line.size()) break;
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != ',') ++i;
            values.push_back(number(line.substr(start, i - start)));
        }
        return values;
    }

    // The next record, which must hold `count` values.
    std::vector<double> next(std::size_t count, const char* what) {
        auto values = next(what);
        // A wrong value count faults with the record's line number, so a short row does not run
        // into the next record.
        if (values.size() != count) {
            fail(std::string(what) + ": expected " + std::to_string(count) + " values, found " +
                 std::to_string(values.size()));
        }
        return values;
    }

    // The line reported is that of the last record taken, or 0 if a fault comes before any record
    // is read.
    [[noreturn]] void fail(std::string message) const { throw Fault{{line_, std::move(message)}}; }

    int line() const { return line_; }

private:
    // A line counts as blank if it holds only spaces, tabs or carriage returns; each skipped line
    // still advances line_.
    void skipBlankLines() {
        while (position_ < text_.size()) {
            const auto end = text_.find('\n', position_);
            const std::string_view line = text_.substr(position_, end == std::string_view::npos ? std::string_view::npos : end - position_);
            if (line.find_first_not_of(" \t\r") != std::string_view::npos) return;
            position_ = end == std::string_view::npos ? text_.size() : end + 1;
            ++line_;
        }
    }

    // A number in any of the forms the file uses: integers, reals with E or D exponents, and the
    // three-digit exponents written without their letter (1.000+100).
    double number(std::string_view token) const {
        std::string text(token);
        for (char& c : text) {
            if (c == 'D' || c == 'd') c = 'E';
        }
        // Without an exponent letter, the first sign after position 0 starts the exponent:
        // "1.000+100" becomes "1.000E+100", while the leading sign of "-5" is left alone.
        if (text.find_first_of("Ee") == std::string::npos) {
            const auto sign = text.find_first_of("+-", 1);
            if (sign != std::string::npos) text.insert(sign, 1, 'E');
        }
        const char* first = text.data();
        // from_chars does not accept a leading '+', so it is stepped over; the fault message still
        // quotes the token unchanged.
        if (*first == '+') ++first;
        double value = 0.0;
        auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
        // The whole token must parse to a finite value. "1.5x", an out-of-range exponent, and inf
        // or nan spellings all fault.
        if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
            fail("not a number: '" + std::string(token) + "'");
        }
        return value;
    }

    std::string_view text_;
    std::size_t position_ = 0;
    int line_ = 0;
};

// Accepts only whole values from 0 to 1e7: 3.0 gives 3, while 2.5, -1 or 2e7 fault with `what` in
// the message.
int count(double value, const Records& records, const char* what) {
    if (value < 0 || value != std::floor(value) || value > 1.0e7) {
        records.fail(std::string(what) + " is not a count");
    }
    return static_cast<int>(value);
}

}  // namespace

std::variant<PlotFile, PlotFileError> readPlotFile(std::string_view text) {
    Records records(text);
    PlotFile file;
    try {
        PlotProblem problem;
        // Records whether the current problem has blocks that are not yet stored, so a problem
        // without a results block is still kept at the end.
        bool open = false;
        while (!records.atEnd()) {
            const std::vector<double> first = records.next("a block");
            open = true;
            // The exact value 0 is tested before any count, so "0" marks the problem and does not
            // open an empty pressure block.
            if (first.size() == 1 && first[0] == 0.0) {
                problem.noEarthPressure = true;
            } else if (first.size() == 1) {
                const int rows = count(first[0], records, "the pressure row count");
                // emplace replaces any earlier pressure block of the same problem.
                auto& pressure = problem.pressure.emplace();
                for (int i = 0; i < rows; ++i) {
                    const auto values = records.next(8, "a pressure row");
                    PlotPressureRow row;
                    std::copy(values.begin(), values.end(), row.values.begin());
                    pressure.push_back(row);
                }
            } else if (first.size() == 2) {
                PlotPyBlock& block = problem.pyCurves.emplace();
                block.unitFlag = count(first[0], records, "the unit flag");
                block.curveCount = count(first[1], records, "the curve count");
                // Each curve is a two-value header (tag and point count) followed by exactly that
                // many two-value point records.
                for (int c = 0; c < block.curveCount; ++c) {
                    const auto header = records.next(2, "a p-y curve header");
                    PlotPyCurve curve;
                    curve.tag = header[0];
                    curve.pointCount = count(header[1], records, "the point count");
                    for (int p = 0; p < curve.pointCount; ++p) {
                        const auto point = records.next(2, "a p-y point");
                        curve.points.push_back({point[0], point[1]});
                    }
                    block.curves.push_back(std::move(curve));
                }
            } else if (first.size() == 3) {
                PlotResults& results = problem.results.emplace();
                // The status is truncated rather than checked as a count. A status of 0 means no
                // station or tie-back records follow at all.
                results.status = static_cast<int>(first[0]);
                results.last = count(first[1], records, "the station count");
                results.unitFlag = count(first[2], records, "the unit flag");
                if (results.status != 0) {
                    for (int i = 0; i < results.last; ++i) {
                        const auto v = records.next(7, "a station row");
                        results.stations.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
                    }
                    // The tie-back count is its own one-value record after the station rows.
                    const auto tieBackCount = records.next(1, "the tie-back count");
                    const int tieBacks = count(tieBackCount[0], records, "the tie-back count");
                    for (int i = 0; i < tieBacks; ++i) {
                        const auto v = records.next(10, "a tie-back row");
                        results.tieBacks.push_back({static_cast<int>(v[0]), static_cast<int>(v[1]), v[2], v[3], v[4],
                                                    v[5], v[6], v[7], v[8], v[9]});
                    }
                }
                // The results block closes the problem, and the next block starts a fresh one.
                file.problems.push_back(std::move(problem));
                problem = PlotProblem{};
                open = false;
            } else {
                // A record of zero values, or of four or more, opens no block and stops the read.
                records.fail("a record of " + std::to_string(first.size()) + " values opens no block");
            }
        }
        // Blocks after the last results block still form a final problem.
        if (open) file.problems.push_back(std::move(problem));
    } catch (const Fault& fault) {
        return fault.error;
    }
    return file;
}

}  // namespace kestro::output
