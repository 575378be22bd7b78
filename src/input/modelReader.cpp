// The model file's reader: a TOML text read into the records of a run, every fault named by its
// field path and line.
#include "input/modelFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>

#include <toml++/toml.h>

#include "input/deckDocument.h"
#include "input/modelFields.h"
#include "input/modelNesting.h"
#include "input/nearestName.h"
#include "input/unitTraps.h"
#include "model/problemData.h"
#include "model/stiffnessAndLoad.h"

namespace kestro::input {

using namespace modelfile;

namespace {

// Counted with std::string::size(), so a UTF-8 character beyond ASCII uses more than one of these
// 70 and these 80.
constexpr std::size_t titleLength = 70;  // characters of a title the deck keeps
constexpr std::size_t nameLength = 80;   // characters of a section name the deck keeps
constexpr double mm4PerM4 = 1.0E12f;     // as the deck reader scales I of an SI cross section
constexpr double inchesPerFoot = 12.0;

// Renders a node for error messages: integers in decimal, floats through exactText, strings in
// quotes, booleans as words, tables and arrays by their kind. What remains of TOML's value types,
// the dates and times, falls through to the last line.
std::string valueText(const toml::node& node) {
    if (auto v = node.as_integer()) return std::to_string(v->get());
    if (auto v = node.as_floating_point()) return exactText(v->get());
    if (auto v = node.as_string()) return "\"" + v->get() + "\"";
    if (auto v = node.as_boolean()) return v->get() ? "true" : "false";
    if (node.is_table()) return "a table";
    if (node.is_array()) return "an array";
    return "a date or time";
}

// The line where toml++ says the node begins; every fault that has a node takes its line from
// here.
int lineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

// The field's own name in a path: "I" of "crossSections[2].I".
std::string_view keyOfPath(std::string_view path) {
    // For "soil.layers[2]" the text after the last dot is "layers[2]", and cutting at '[' leaves
    // "layers". A path with no dot, such as "title", is kept whole.
    const std::size_t dot = path.rfind('.');
    std::string_view key = dot == std::string_view::npos ? path : path.substr(dot + 1);
    return key.substr(0, key.find('['));
}

// Reads a whole file without stopping at the first fault: every fault is appended to errors and
// reading goes on. The unit system, the surcharge kind and the file text are state that is shared
// by every table read in one run.
class ModelReader {
public:
    // Kept in the order the faults were found; readModel later sorts them by line.
    std::vector<ModelError> errors;
    // readProblem sets this from the problem's "units" before it reads any field. Defaults, unit
    // conversion and unit traps all depend on it, so it has to be set first.
    UnitSystem units = UnitSystem::si;

    // Only appends. The caller decides whether to keep reading, and most callers do.
    void fault(std::string path, int line, std::string message) {
        errors.push_back(ModelError{std::move(path), line, std::move(message)});
    }

    // The value of a quantity in its default unit; nothing, with an error, when it is not one.
    int surchargeKind = 0;  // of the surcharge being read: its load is a force, force/length or stress

    // The quantity a surcharge load is, by the kind of its surcharge; every other as it stands.
    Quantity resolved(Quantity q) const {
        if (q != Quantity::surchargeLoad) return q;
        // Kinds 1 to 3 give force, force per length and stress. readProblem sets 0 when a
        // surcharge's kind is missing, is not an integer or is outside 1 to 3, and 0 makes the
        // load Quantity::none.
        switch (surchargeKind) {
            case 1: return Quantity::force;
            case 2: return Quantity::forcePerLength;
            case 3: return Quantity::stress;
            default: return Quantity::none;
        }
    }

    // Integers and floats are taken as already in the default unit of the unit system. A string is
    // parsed by quantityText, which may carry a unit and converts it to that default unit.
    // Whichever way it arrives, the value must be finite, and a bare number must also pass the
    // unit trap for its key.
    std::optional<double> quantity(const toml::node& node, Quantity unresolved, const std::string& path) {
        const Quantity q = resolved(unresolved);
        double value = 0.0;
        if (auto v = node.as_integer()) {
            value = static_cast<double>(v->get());
        } else if (auto f = node.as_floating_point()) {
            value = f->get();
        } else if (auto s = node.as_string()) {
            auto parsed = quantityText(s->get(), q, path, lineOf(node));
            if (!parsed) return std::nullopt;
            value = *parsed;
        } else {
            fault(path, lineOf(node), "expected " + expectedQuantity(q) + ", found " + valueText(node));
            return std::nullopt;
        }
        // TOML floats may be inf or nan, and std::from_chars also accepts such words in a string,
        // so both routes are checked here.
        if (!std::isfinite(value)) {
            fault(path, lineOf(node), "expected a finite number, found " + valueText(node));
            return std::nullopt;
        }
        // Only values written as TOML numbers are tested against the trap, with the key's own name
        // and the number as the file spells it; a string, with or without a unit, skips the trap.
        if (!node.is_string()) {
            if (auto trap = unitTrap(keyOfPath(path), units, value, writtenNumber(node))) {
                fault(path, lineOf(node), *trap);
                return std::nullopt;
            }
        }
        return value;
    }

    // Set by readModel before anything is read. It is a view, so the text it points into must stay
    // alive for as long as the reader is used.
    std::string_view fileText;  // the whole file, for numbers as written

    // A bare number as the file writes it ("3.0e-4"), else as read.
    std::string writtenNumber(const toml::node& node) const {
        const auto begin = node.source().begin;
        std::size_t at = 0;
        // Each pass leaves at just after one more newline, so after begin.line - 1 passes it sits
        // at the start of the node's line. If there are too few newlines, at becomes npos and the
        // fallback is used.
        for (std::size_t line = 1; line < begin.line && at != std::string_view::npos; ++line) {
            at = fileText.find('\n', at);
            if (at != std::string_view::npos) ++at;
        }
        if (at == std::string_view::npos || begin.column < 1) return valueText(node);
        at += begin.column - 1;
        std::size_t end = at;
        // The character set covers signs, the decimal point, exponents and the '_' that TOML
        // allows between digits. If the run is empty, valueText is used instead.
        while (end < fileText.size() && std::string_view("0123456789+-.eE_").find(fileText[end]) != std::string_view::npos) {
            ++end;
        }
        return end > at ? std::string(fileText.substr(at, end - at)) : valueText(node);
    }

    // With default unit U, the result reads: a number (in U) or <kind> with its unit such as "1.5
    // U". A quantity with no default unit asks for just a number.
    std::string expectedQuantity(Quantity q) const {
        const char* unit = defaultUnit(q, units);
        if (*unit == '\0') return "a number";
        return std::string("a number (in ") + unit + ") or " + unitsOf(q).kind + " with its unit such as \"1.5 " +
               unit + "\"";
    }

    // The string holds a leading number and an optional unit after it. std::from_chars accepts
    // neither leading white space nor a '+', hence the trim first; a leading '+' is reported as
    // not a number.
    std::optional<double> quantityText(const std::string& text, Quantity q, const std::string& path, int line) {
        const std::string_view all = trim(text);
        double number = 0.0;
        const auto [end, status] = std::from_chars(all.data(), all.data() + all.size(), number);
        if (status != std::errc() || end == all.data()) {
            fault(path, line, "expected " + expectedQuantity(q) + ", found \"" + text + "\"");
            return std::nullopt;
        }
        // Whatever follows the parsed number, trimmed, is the unit text. "2.5" leaves it empty,
        // and 2.5 is returned as a value in the default unit.
        const std::string_view unitText = trim(all.substr(static_cast<std::size_t>(end - all.data())));
        const char* unitName = defaultUnit(q, units);
        if (unitText.empty()) return number;
        // A quantity with no default unit is a plain number and may not carry a unit.
        if (*unitName == '\0') {
            fault(path, line, "expected a number without unit, found \"" + text + "\"");
            return std::nullopt;
        }
        const auto unit = parseUnit(unitText);
        if (!unit) {
            fault(path, line, "unknown unit '" + std::string(unitText) + "' in \"" + text + "\"");
            return std::nullopt;
        }
        // This dereference relies on every non-empty default unit name being one that parseUnit
        // accepts.
        const Unit target = *parseUnit(unitName);
        // A unit of the wrong kind, such as a length given for a stress, is refused before
        // converted() scales the number to the default unit.
        if (!unit->sameKind(target)) {
            fault(path, line, "expected " + std::string(unitsOf(q).kind) + " (such as " + unitName + "), found \"" +
                                  text + "\"");
            return std::nullopt;
        }
        return converted(number, *unit, target);
    }
};

// One TOML table as the reader walks it: the fields taken from it, and those it does not know.
class TableView {
public:
    // Holds references to the toml table and to the reader, so a view must not outlive either of
    // them.
    TableView(const toml::table& table, std::string path, ModelReader& reader)
        : table_(table), path_(std::move(path)), reader_(reader) {}

    const toml::node* take(std::string_view key) {
        // The key is recorded even when the table lacks it. That way finish offers the names the
        // reader looked for, including missing ones, as its suggestions for a misspelt key.
        taken_.insert(std::string(key));
        return table_.get(key);
    }
    // An empty path marks the file's root, so keys there stay bare. Inside a table a key gets the
    // table's path, as in "soil.layers[2].top".
    std::string pathOf(std::string_view key) const { return path_.empty() ? std::string(key) : path_ + "." + std::string(key); }
    const std::string& path() const { return path_; }
    // Faults for absent fields point here, since an absent field has no node of its own.
    int line() const { return lineOf(table_); }
    ModelReader& reader() { return reader_; }

    // Every key of the table that no field took is a fault: a misspelt name must not pass unseen.
    void finish(const std::string& why = "") {
        // Must run after every take for this table; a field taken later would be reported as
        // unknown. `why` is appended right after the quoted name.
        for (const auto& [key, node] : table_) {
            if (taken_.count(std::string(key.str())) == 0) {
                // Suggestions come only from the names this view has taken.
                const auto near = nearestName(key.str(), std::vector<std::string>(taken_.begin(), taken_.end()));
                reader_.fault(pathOf(key.str()), lineOf(node), "unknown field '" + std::string(key.str()) + "'" + why +
                                                                   (near ? "; did you mean '" + *near + "'?" : ""));
            }
        }
    }

private:
    const toml::table& table_;
    std::string path_;
    ModelReader& reader_;
    // Collects the names from every take, across all the readFields calls made on one view.
    std::set<std::string> taken_;
};

// The tests run in a fixed order: above 0, nonzero, then the range. The first test that fails
// records one fault and returns false, so a value gets at most one message. The value is in the
// default unit, while `found` is the node as written.
bool checkLimits(ModelReader& reader, const FieldInfo& f, double value, const std::string& path, int line,
                 const std::string& found) {
    const char* unit = defaultUnit(f.quantity, reader.units);
    const std::string suffix = *unit != '\0' ? std::string(" ") + unit : std::string();
    if (f.positive && !(value > 0.0)) {
        reader.fault(path, line, "expected a value above 0, found " + found);
        return false;
    }
    if (f.nonzero && value == 0.0) {
        reader.fault(path, line, "expected a value other than 0, found " + found);
        return false;
    }
    if (value < f.minimum || value > f.maximum) {
        std::string range;
        // With minimum 0 and no maximum the range reads "0 <unit> or more"; with 1 and 10 and no
        // unit it reads "from 1 to 10".
        if (f.maximum == infinity) {
            range = shown(f.minimum) + suffix + " or more";
        } else {
            range = "from " + shown(f.minimum) + " to " + shown(f.maximum) + suffix;
        }
        reader.fault(path, line, "expected " + range + ", found " + found);
        return false;
    }
    return true;
}

// The default follows reader.units, so the unit system must be known before any field is
// defaulted. An integer field truncates its default toward zero, a text is emptied and an optional
// real becomes empty.
template <class R>
void setDefault(const Field<R>& f, UnitSystem units, R& record) {
    const double value = units == UnitSystem::si ? f.info.siDefault : f.info.englishDefault;
    if (f.integer) f.integer(record) = static_cast<int>(value);
    if (f.real) f.real(record) = value;
    if (f.text) f.text(record).clear();
    if (f.optionalReal) f.optionalReal(record).reset();
}

// The value must be a TOML string on one line, since multi-line strings may hold line breaks, and
// no longer than `limit` bytes. On any failure a fault is recorded and nothing is returned.
std::optional<std::string> readText(TableView& view, const toml::node& node, const std::string& path,
                                    std::size_t limit) {
    auto text = node.as_string();
    if (!text) {
        view.reader().fault(path, lineOf(node), "expected a text in quotes, found " + valueText(node));
        return std::nullopt;
    }
    const std::string& value = text->get();
    if (value.find_first_of("\r\n") != std::string::npos) {
        view.reader().fault(path, lineOf(node), "expected a text of one line, found " + valueText(node));
        return std::nullopt;
    }
    if (value.size() > limit) {
        view.reader().fault(path, lineOf(node),
                            "expected at most " + std::to_string(limit) + " characters, found " +
                                std::to_string(value.size()));
        return std::nullopt;
    }
    return value;
}

// Walks the field list in order. Each key is taken even when absent, so finish will not report it.
// A missing required field is a fault at the table's line, and a missing optional field takes its
// default. A present value that fails a check records a fault and leaves the record's member as it
// was.
template <class R>
void readFields(TableView& view, const std::vector<Field<R>>& fields, R& record) {
    ModelReader& reader = view.reader();
    for (const Field<R>& f : fields) {
        const toml::node* node = view.take(f.info.key);
        const std::string path = view.pathOf(f.info.key);
        if (node == nullptr) {
            if (f.info.required) {
                reader.fault(path, view.line(), std::string("missing: ") + f.info.meaning);
            } else {
                setDefault(f, reader.units, record);
            }
            continue;
        }
        // Only a TOML integer that fits in int is accepted; 2.0 or "2" is refused.
        if (f.integer) {
            auto v = node->as_integer();
            if (!v || v->get() < std::numeric_limits<int>::min() || v->get() > std::numeric_limits<int>::max()) {
                reader.fault(path, lineOf(*node), "expected an integer, found " + valueText(*node));
                continue;
            }
            const int value = static_cast<int>(v->get());
            if (checkLimits(reader, f.info, value, path, lineOf(*node), valueText(*node))) f.integer(record) = value;
        } else if (f.real || f.optionalReal) {
            // Real and optional real fields go through quantity, so they accept units and unit
            // traps apply to them.
            auto value = reader.quantity(*node, f.info.quantity, path);
            if (value && checkLimits(reader, f.info, *value, path, lineOf(*node), valueText(*node))) {
                if (f.real) f.real(record) = *value;
                if (f.optionalReal) f.optionalReal(record) = *value;
            }
        } else if (auto text = readText(view, *node, path, nameLength)) {
            f.text(record) = *text;
        }
    }
}

// The sub-table `key` of the view, when given; a value of another kind is a fault.
const toml::table* subTable(TableView& view, std::string_view key) {
    // Taking the key first means a wrongly typed value is reported here rather than a second time
    // by finish.
    const toml::node* node = view.take(key);
    if (node == nullptr) return nullptr;
    if (!node->is_table()) {
        view.reader().fault(view.pathOf(key), lineOf(*node), "expected a table, found " + valueText(*node));
        return nullptr;
    }
    return node->as_table();
}

// The tables of the array of tables `key`, each with its path ("tieBacks[2]").
std::vector<std::pair<const toml::table*, std::string>> tableArray(TableView& view, std::string_view key) {
    // Paths count elements from 1, so "tieBacks[2]" is the second element in the file. An element
    // that is not a table is reported and skipped, so the result can be shorter than the array
    // while its paths still match positions in the file.
    std::vector<std::pair<const toml::table*, std::string>> result;
    const toml::node* node = view.take(key);
    if (node == nullptr) return result;
    const toml::array* array = node->as_array();
    if (array == nullptr) {
        view.reader().fault(view.pathOf(key), lineOf(*node), "expected an array of tables [[" + std::string(key) +
                                                                  "]], found " + valueText(*node));
        return result;
    }
    int index = 0;
    for (const toml::node& element : *array) {
        ++index;
        const std::string path = view.pathOf(key) + "[" + std::to_string(index) + "]";
        if (!element.is_table()) {
            view.reader().fault(path, lineOf(element), "expected a table, found " + valueText(element));
            continue;
        }
        result.emplace_back(element.as_table(), path);
    }
    return result;
}

template <class R>
void readTable(const toml::table& table, const std::string& path, ModelReader& reader,
               const std::vector<Field<R>>& fields, R& record) {
    // Calls finish straight after the fields, so a table read this way may hold nothing but those
    // fields. Tables with sub-tables or rows build their own TableView instead.
    TableView view(table, path, reader);
    readFields(view, fields, record);
    view.finish();
}

// Rows of numbers, each row an array of the columns' quantities.
std::vector<std::vector<double>> readRows(TableView& view, std::string_view key, const std::vector<Column>& columns,
                                          bool required) {
    // Each row must be an array with exactly one cell per column. A row of another shape is
    // reported and left out.
    std::vector<std::vector<double>> rows;
    const std::string path = view.pathOf(key);
    const toml::node* node = view.take(key);
    ModelReader& reader = view.reader();
    if (node == nullptr) {
        if (required) reader.fault(path, view.line(), "missing: the rows");
        return rows;
    }
    const toml::array* array = node->as_array();
    std::string shape = "[";
    // For columns named depth and factor the shape reads "[depth, factor]", and it is used in both
    // kinds of message.
    for (std::size_t c = 0; c < columns.size(); ++c) shape += (c ? ", " : "") + std::string(columns[c].name);
    shape += "]";
    if (array == nullptr) {
        reader.fault(path, lineOf(*node), "expected an array of rows " + shape + ", found " + valueText(*node));
        return rows;
    }
    int index = 0;
    for (const toml::node& element : *array) {
        ++index;
        const std::string rowPath = path + "[" + std::to_string(index) + "]";
        const toml::array* row = element.as_array();
        if (row == nullptr || row->size() != columns.size()) {
            reader.fault(rowPath, lineOf(element), "expected a row " + shape + ", found " + valueText(element));
            continue;
        }
        std::vector<double> values;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            auto value = reader.quantity(*row->get(c), columns[c].quantity, rowPath + "." + columns[c].name);
            // A bad cell is reported and stored as 0.0, so each kept row has one value per column
            // and the callers' row[0], row[1] indexing stays in range.
            values.push_back(value.value_or(0.0));
        }
        rows.push_back(std::move(values));
    }
    return rows;
}

void readEITable(const toml::table& table, const std::string& path, ModelReader& reader, NonlinearEITable& result) {
    TableView view(table, path, reader);
    readFields(view, eiTableFields, result);
    for (const auto& row : readRows(view, "points", eiTableColumns, false)) {
        result.points.push_back(MomentCurvaturePoint{row[0], row[1]});
    }
    // The count is checked only after every row is read, so the message gives the full number
    // found.
    if (result.points.size() > static_cast<std::size_t>(eiTablePointCapacity)) {
        reader.fault(path + ".points", view.line(), "expected at most 100 points, found " +
                                                        std::to_string(result.points.size()));
    }
    view.finish();
}

// Reads the section's common fields first. c.isNonlinear(), asked after the first two field lists,
// picks which further fields and sub-tables may follow. Keys of the other branch are never taken,
// so finish reports them as unknown.
void readCrossSection(const toml::table& table, const std::string& path, ModelReader& reader, CrossSection& c) {
    TableView view(table, path, reader);
    readFields(view, crossSectionFields, c);
    readFields(view, capacityFields, c);
    if (!c.isNonlinear()) {
        readFields(view, elasticFields, c);
        if (const toml::table* top = subTable(view, "top")) {
            readTable(*top, view.pathOf("top"), reader, dimensionFields, c.elastic.top);
        }
        // Only a tapered section takes a [bottom] table. For an untapered one, "bottom" is left
        // untaken and reported as unknown.
        if (c.tapered >= 1) {
            if (const toml::table* bottom = subTable(view, "bottom")) {
                readTable(*bottom, view.pathOf("bottom"), reader, dimensionFields, c.elastic.bottom);
            }
        } else {
            // The deck gives an untapered section one set of dimensions and properties.
            c.elastic.bottom = c.elastic.top;
            c.elastic.momentOfInertiaBottom = c.momentOfInertia;
            c.elastic.youngModulusBottom = c.youngModulus;
        }
        // In SI the moment of inertia is divided by 1.0E12 before it is multiplied by Young's
        // modulus, as the comment on mm4PerM4 gives the deck's scaling. English values are used as
        // they are.
        const double scale = reader.units == UnitSystem::si ? mm4PerM4 : 1.0;
        c.EItop = c.youngModulus * (c.momentOfInertia / scale);
        c.EIbottom = c.elastic.youngModulusBottom * (c.elastic.momentOfInertiaBottom / scale);
    } else {
        readFields(view, nonlinearFields, c);
        // One loop body serves both lists; the key is chosen by comparing the list pointer.
        for (auto* bars : {&c.nonlinear.rebars, &c.nonlinear.strands}) {
            const char* key = bars == &c.nonlinear.rebars ? "rebars" : "strands";
            for (const auto& [barTable, barPath] : tableArray(view, key)) {
                Bar bar;
                readTable(*barTable, barPath, reader, barFields, bar);
                bars->push_back(bar);
            }
            if (bars->size() > static_cast<std::size_t>(barCapacity)) {
                reader.fault(view.pathOf(key), view.line(), "expected at most 100, found " + std::to_string(bars->size()));
            }
        }
        // The counts repeat the sizes of the lists just read, including any list longer than the
        // capacity that was just reported.
        c.nonlinear.rebarCount = static_cast<int>(c.nonlinear.rebars.size());
        c.nonlinear.strandCount = static_cast<int>(c.nonlinear.strands.size());
        c.EItop = 0.0;
        c.EIbottom = 0.0;
    }
    // Both elastic and nonlinear sections may carry an eiTable.
    if (const toml::table* eiTable = subTable(view, "eiTable")) {
        readEITable(*eiTable, view.pathOf("eiTable"), reader, c.table);
    }
    view.finish();
}

// One decimal followed by the unit: 12.345 in SI gives "12.3 m".
std::string depthText(double value, UnitSystem units) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f %s", value, units == UnitSystem::si ? "m" : "ft");
    return text;
}

// Cross checks between records, which readProblem runs only when no fault at all has been
// recorded. Paths in messages count from 1, but toml++'s at_path counts from 0, so the line of
// "tieBacks[1]" is looked up at "tieBacks[0]". lineAt gives 0 when the path is not in the file,
// and formatModelError then omits the line.
void checkProblem(const toml::table& table, const std::string& prefix, ModelReader& reader, const ProblemInput& p) {
    const auto at = [&](const std::string& path) { return prefix.empty() ? path : prefix + "." + path; };
    const auto lineAt = [&](std::string_view path) {
        const toml::node_view<const toml::node> node = table.at_path(path);
        return node ? lineOf(*node.node()) : 0;
    };
    const UnitSystem units = reader.units;
    const bool english = units == UnitSystem::english;
    // Depths in feet in English problems; the wall length is in inches there.
    const double wallLength = p.wall.incrementLength * p.wall.incrementCount / (english ? inchesPerFoot : 1.0);
    for (std::size_t i = 0; i < p.tieBacks.size(); ++i) {
        const std::string path = "tieBacks[" + std::to_string(i + 1) + "].depth";
        const double depth = p.tieBacks[i].depth;
        const int line = lineAt("tieBacks[" + std::to_string(i) + "].depth");
        // A depth equal to the wall length, at the tip itself, passes.
        if (depth > wallLength) {
            reader.fault(at(path), line, "below the tip of the wall (" + depthText(wallLength, units) + ")");
        } else if (depth < 0.0) {
            reader.fault(at(path), line, "above the top of the wall, found " + exactText(depth));
        }
    }
    // Loads and springs act on stations of the station table: -3 above the top to N + 3 below the tip.
    const int lastStation = p.wall.incrementCount + 3;
    // With 40 increments, lastStation is 43. Station 44 is reported as "expected a station from -3
    // to 43 (the tip is station 40), found 44".
    const auto checkStation = [&](const std::string& list, std::size_t i, const char* key, int station) {
        if (station < -3 || station > lastStation) {
            const std::string at0 = list + "[" + std::to_string(i) + "]." + key;
            reader.fault(at(list + "[" + std::to_string(i + 1) + "]." + key), lineAt(at0),
                         "expected a station from -3 to " + std::to_string(lastStation) + " (the tip is station " +
                             std::to_string(p.wall.incrementCount) + "), found " + std::to_string(station));
        }
    };
    for (std::size_t i = 0; i < p.loads.size(); ++i) {
        checkStation("loads", i, "from", p.loads[i].from);
        checkStation("loads", i, "to", p.loads[i].to);
    }
    for (std::size_t i = 0; i < p.restraints.size(); ++i) {
        checkStation("restraints", i, "from", p.restraints[i].from);
        checkStation("restraints", i, "to", p.restraints[i].to);
    }
    for (std::size_t i = 0; i < p.wallSections.size(); ++i) {
        const int number = p.wallSections[i].crossSection;
        // Only numbers greater than the count of [[crossSections]] are caught here.
        if (number > static_cast<int>(p.crossSections.size())) {
            reader.fault(at("sections[" + std::to_string(i + 1) + "].crossSection"),
                         lineAt("sections[" + std::to_string(i) + "].crossSection"),
                         "names cross section " + std::to_string(number) + ", but there are " +
                             std::to_string(p.crossSections.size()));
        }
    }
    // Bottom depths must increase strictly from one layer to the next. For the second layer the
    // message names "layer 1" and gives that layer's bottom.
    for (std::size_t i = 1; i < p.soilLayers.size(); ++i) {
        if (p.soilLayers[i].bottomDepth <= p.soilLayers[i - 1].bottomDepth) {
            reader.fault(at("soil.layers[" + std::to_string(i + 1) + "].bottomDepth"),
                         lineAt("soil.layers[" + std::to_string(i) + "].bottomDepth"),
                         "not below the bottom of layer " + std::to_string(i) + " (" +
                             exactText(p.soilLayers[i - 1].bottomDepth) + " " + defaultUnit(Quantity::length, units) +
                             ")");
        }
    }
    for (std::size_t i = 0; i < p.crossSections.size(); ++i) {
        const CrossSection& c = p.crossSections[i];
        // Only nonlinear type 10 refers to a [[userEISets]] entry, whose number must be from 1 to
        // their count. The line is the cross section table's, since eiSet itself may be absent.
        if (c.isNonlinear() && c.nonlinearType == 10 &&
            (c.eiIndex < 1 || c.eiIndex > static_cast<int>(p.userEISets.size()))) {
            reader.fault(at("crossSections[" + std::to_string(i + 1) + "].eiSet"),
                         lineAt("crossSections[" + std::to_string(i) + "]"),
                         "expected a set of [[userEISets]] from 1 to " + std::to_string(p.userEISets.size()) +
                             ", found " + std::to_string(c.eiIndex));
        }
    }
    // Records the options do not read would be left out of the analysis without a word.
    const auto unread = [&](const char* key, bool read, const char* why) {
        // A fault only when the key is in the file but the options make the analysis skip it.
        if (!read && table.get(key) != nullptr) {
            reader.fault(at(key), lineOf(*table.get(key)), std::string("given, but not read: ") + why);
        }
    };
    const char* noSoil = "neither earthPressure >= 2 nor pyCurves = 2 (or the wall has no sections)";
    unread("earthPressure", p.hasEarthPressureRecords(), noSoil);
    unread("water", p.hasEarthPressureRecords(), noSoil);
    unread("surcharges", p.hasEarthPressureRecords(), noSoil);
    unread("soil", p.hasEarthPressureRecords(), noSoil);
    unread("pressureTable", p.hasPressureTable(), "earthPressure is not 1 (or the wall has no sections)");
    unread("pyCurves", p.hasUserPyCurveRecords(),
           "pyCurves is not 0, 1 or 2, or earthPressure = 4 puts its own curves in their place");
    const bool sections = p.hasWallSectionRecords();
    // These six records are read only when the wall has sections.
    for (const char* key : {"crossSections", "userEISets", "loads", "restraints", "tieBacks", "pyFactors"}) {
        unread(key, sections, "the wall has no sections");
    }
}

// A text option that takes one of two words; any other value is a fault that names both.
template <class Value, class Target>
void readChoice(TableView& view, ModelReader& reader, const char* key, Target& into, const char* firstWord,
                Value first, const char* secondWord, Value second) {
    // An absent key leaves `into` at the caller's value. The words match exactly, case included.
    const toml::node* node = view.take(key);
    if (node == nullptr) return;
    const toml::value<std::string>* text = node->as_string();
    if (text && text->get() == firstWord) {
        into = first;
    } else if (text && text->get() == secondWord) {
        into = second;
    } else {
        reader.fault(view.pathOf(key), lineOf(*node),
                     std::string("expected \"") + firstWord + "\" or \"" + secondWord + "\", found " + valueText(*node));
    }
}

// Reads one problem. The unit system comes first because every default and conversion after it
// depends on it. Counts given in the options replace the sizes of the lists read, and defaults
// that depend on other fields are filled in only once the whole table has been read. Capacity,
// order and cross checks come last.
void readProblem(const toml::table& table, const std::string& prefix, ModelReader& reader, const ProblemDefaults& defaults,
                 ProblemInput& p) {
    TableView view(table, prefix, reader);
    ControlParameters& c = p.control;
    // SI stays in force when "units" is missing or wrong, so reading goes on in SI while the fault
    // is kept.
    c.unitFlag = 2;
    if (const toml::node* node = view.take("units")) {
        const auto text = node->as_string();
        std::string name = text ? text->get() : std::string();
        // The comparison ignores case: "SI", "si" and "Si" all match. A value that is not a string
        // becomes empty and is reported below.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        if (name == "si") {
            c.unitFlag = 2;
        } else if (name == "english" || name == "us") {
            c.unitFlag = 1;
        } else {
            reader.fault(view.pathOf("units"), lineOf(*node), "expected \"SI\" or \"English\", found " + valueText(*node));
        }
    } else {
        reader.fault(view.pathOf("units"), view.line(), "missing: the unit system, \"SI\" or \"English\"");
    }
    reader.units = c.unitSystem();
    if (const toml::node* node = view.take("title")) {
        if (auto title = readText(view, *node, view.pathOf("title"), titleLength)) p.title = *title;
    }

    // Counts written in the options, keyed by name. They are applied only after all the lists have
    // been read.
    std::map<std::string, int> given;
    c.stageCount = defaults.stageCount;
    bool earthPressureGiven = false;
    if (const toml::table* options = subTable(view, "options")) {
        // Noted before the fields are read, so that a default earth pressure option is chosen
        // later only when the file gives none.
        earthPressureGiven = options->get("earthPressure") != nullptr;
        TableView optionView(*options, view.pathOf("options"), reader);
        readFields(optionView, optionFields, c);
        readFields(optionView, analysisOptionFields, p);
        readChoice(optionView, reader, "curves", p.curves, "every-station", CurveDensity::everyStation, "per-layer",
                   CurveDensity::perLayer);
        readChoice(optionView, reader, "tieBackStiffness", p.tieBackStiffness, "cos2", TieBackStiffness::cosineSquared,
                   "cos", TieBackStiffness::cosine);
        readChoice(optionView, reader, "staging", p.staging, "cumulative", Staging::cumulative, "independent",
                   Staging::independent);
        if (const toml::node* node = optionView.take("stageCount")) {
            if (auto v = node->as_integer(); v && v->get() >= std::numeric_limits<int>::min() &&
                                             v->get() <= std::numeric_limits<int>::max()) {
                c.stageCount = static_cast<int>(v->get());
            } else {
                reader.fault(optionView.pathOf("stageCount"), lineOf(*node), "expected an integer, found " + valueText(*node));
            }
        }
        // Each count override must be an integer within ±1,000,000; an override that fails is
        // reported and ignored.
        for (const auto& [key, member] : countOverrides) {
            if (const toml::node* node = optionView.take(key)) {
                auto v = node->as_integer();
                if (v && v->get() >= -1000000 && v->get() <= 1000000) {
                    given[key] = static_cast<int>(v->get());
                } else {
                    reader.fault(optionView.pathOf(key), lineOf(*node), "expected an integer, found " + valueText(*node));
                }
            }
        }
        optionView.finish();
    } else {
        // Without an [options] table the control fields take their defaults directly, without a
        // view.
        for (const auto& f : optionFields) setDefault(f, reader.units, c);
    }

    if (const toml::table* wall = subTable(view, "wall")) {
        readTable(*wall, view.pathOf("wall"), reader, wallFields, p.wall);
        WallModel& w = p.wall;
        // With increments of 0.5 and a count of 40 these give wallLength 20, twoH 1.0, hSquared
        // 0.25 and hCubed 0.125.
        w.wallLength = w.incrementLength * w.incrementCount;
        w.twoH = 2.0 * w.incrementLength;
        w.hSquared = w.incrementLength * w.incrementLength;
        w.hCubed = w.hSquared * w.incrementLength;
    } else {
        reader.fault(view.pathOf("wall"), view.line(), "missing: the [wall] table");
    }
    for (const auto& [t, path] : tableArray(view, "specifiedPoints")) {
        // The record is added before it is read, so an entry with faults still takes its place in
        // the list.
        readTable(*t, path, reader, specifiedPointFields, p.specifiedConditions.emplace_back());
    }
    for (const auto& [t, path] : tableArray(view, "sections")) {
        readTable(*t, path, reader, sectionFields, p.wallSections.emplace_back());
    }
    for (const auto& [t, path] : tableArray(view, "crossSections")) {
        readCrossSection(*t, path, reader, p.crossSections.emplace_back());
    }
    for (const auto& [t, path] : tableArray(view, "userEISets")) {
        readEITable(*t, path, reader, p.userEISets.emplace_back());
    }
    for (const auto& [t, path] : tableArray(view, "loads")) {
        readTable(*t, path, reader, loadFields, p.loads.emplace_back());
    }
    for (const auto& [t, path] : tableArray(view, "restraints")) {
        readTable(*t, path, reader, restraintFields, p.restraints.emplace_back());
    }
    for (const auto& [t, path] : tableArray(view, "tieBacks")) {
        readTable(*t, path, reader, tieBackFields, p.tieBacks.emplace_back());
    }
    if (const toml::table* factors = subTable(view, "pyFactors")) {
        TableView factorView(*factors, view.pathOf("pyFactors"), reader);
        readFields(factorView, pyFactorFields, p.pyFactors);
        for (const auto& row : readRows(factorView, "rows", pyFactorColumns, true)) {
            p.pyFactors.rows.push_back(PyFactorRow{row[0], row[1], row[2]});
        }
        factorView.finish();
    }
    if (const toml::table* pressure = subTable(view, "pressureTable")) {
        TableView pressureView(*pressure, view.pathOf("pressureTable"), reader);
        for (const auto& row : readRows(pressureView, "rows", pressureTableColumns, true)) {
            p.pressureTable.push_back(PressureTableRow{row[0], row[1]});
        }
        pressureView.finish();
    }
    // Set before the table is read, so it holds when no [earthPressure] table is given.
    p.earthPressure.modFactor = 1.0;
    if (const toml::table* pressure = subTable(view, "earthPressure")) {
        readTable(*pressure, view.pathOf("earthPressure"), reader, earthPressureFields, p.earthPressure);
        // One excavation level: the free height follows the wall's unless given.
        if (pressure->get("freeHeight") == nullptr) p.earthPressure.freeHeight = p.wall.excavationDepth;
    } else if (p.hasEarthPressureRecords()) {
        reader.fault(view.pathOf("earthPressure"), view.line(), "missing: the [earthPressure] table");
    }
    if (const toml::table* water = subTable(view, "water")) {
        // Water fields go into the same earth pressure record as the [earthPressure] table.
        readTable(*water, view.pathOf("water"), reader, waterFields, p.earthPressure);
    } else if (p.hasEarthPressureRecords()) {
        reader.fault(view.pathOf("water"), view.line(), "missing: the [water] table");
    }
    const bool si = c.unitFlag == 2;
    for (const auto& [t, path] : tableArray(view, "surcharges")) {
        SurchargeLoad& s = p.surcharges.emplace_back();
        // The kind is read ahead of the table because it decides what quantity the load is. It is
        // reset afterwards so that no other table sees it.
        const auto kind = t->get("kind") != nullptr ? t->get("kind")->value<std::int64_t>() : std::nullopt;
        reader.surchargeKind = kind && *kind >= 1 && *kind <= 3 ? static_cast<int>(*kind) : 0;
        readTable(*t, path, reader, surchargeFields, s);
        reader.surchargeKind = 0;
        if (si) {
            // The deck gives these in millimetres and the records hold metres.
            s.horizontalDistance /= 1000.0;
            s.stripWidth /= 1000.0;
            s.verticalDistance /= 1000.0;
        }
    }
    // Set before [soil] is read, so it holds when there is no such table.
    p.soilProfile.loadingFlag = 1;
    if (const toml::table* soil = subTable(view, "soil")) {
        TableView soilView(*soil, view.pathOf("soil"), reader);
        readFields(soilView, soilFields, p.soilProfile);
        // Starting at 0, the first layer's thickness is its bottom depth: bottoms at 3 and 8 give
        // thicknesses 3 and 5.
        double previousBottom = 0.0;
        for (const auto& [t, path] : tableArray(soilView, "layers")) {
            SoilLayerInput& layer = p.soilLayers.emplace_back();
            TableView layerView(*t, path, reader);
            readFields(layerView, layerFields, layer);
            if (const toml::node* node = layerView.take("drainage")) {
                const toml::value<std::string>* text = node->as_string();
                if (text && text->get() == "drained") {
                    layer.drainage = Drainage::drained;
                } else if (text && text->get() == "undrained") {
                    layer.drainage = Drainage::undrained;
                } else {
                    reader.fault(layerView.pathOf("drainage"), lineOf(*node),
                                 "expected \"drained\" or \"undrained\", found " + valueText(*node));
                }
            }
            // Each layer needs both a [top] and a [bottom] table of values.
            for (auto* values : {&layer.top, &layer.bottom}) {
                const char* key = values == &layer.top ? "top" : "bottom";
                if (const toml::table* v = subTable(layerView, key)) {
                    readTable(*v, layerView.pathOf(key), reader, layerValueFields, *values);
                } else {
                    reader.fault(layerView.pathOf(key), layerView.line(),
                                 std::string("missing: the values at the ") + key + " of the layer");
                }
            }
            layer.thickness = layer.bottomDepth - previousBottom;
            previousBottom = layer.bottomDepth;
            layerView.finish();
        }
        p.soilProfile.layerCount = static_cast<int>(p.soilLayers.size());
        soilView.finish();
    }
    for (const auto& [t, path] : tableArray(view, "pyCurves")) {
        UserPyCurveInput& curve = p.userPyCurves.emplace_back();
        TableView curveView(*t, path, reader);
        readFields(curveView, pyCurveFields, curve);
        for (const auto& row : readRows(curveView, "points", pyPointColumns, true)) {
            curve.points.push_back(PyPoint{row[0], row[1]});
        }
        // Between 2 and the capacity of points; the count is checked after all rows are read.
        if (curve.points.size() < 2 || curve.points.size() > static_cast<std::size_t>(userPyCurvePointCapacity)) {
            reader.fault(curveView.pathOf("points"), curveView.line(),
                         "expected 2 to 34 points, found " + std::to_string(curve.points.size()));
        }
        curveView.finish();
    }
    p.continuationCode = defaults.continuationCode;
    if (const toml::node* node = view.take("continuation")) {
        if (auto v = node->as_integer(); v && v->get() >= -1000000 && v->get() <= 1000000) {
            p.continuationCode = static_cast<int>(v->get());
        } else {
            reader.fault(view.pathOf("continuation"), lineOf(*node), "expected an integer, found " + valueText(*node));
        }
    }
    // Every problem field has been taken by now. With [[stages]] the unknown keys are reported
    // under the stage's path.
    view.finish();

    // The count given in the options if there is one, otherwise the number of records read.
    const auto count = [&](const char* key, std::size_t size) {
        const auto at = given.find(key);
        return at != given.end() ? at->second : static_cast<int>(size);
    };
    c.specifiedPointCount = count("specifiedPointCount", p.specifiedConditions.size());
    c.wallSectionCount = count("wallSectionCount", p.wallSections.size());
    c.crossSectionCount = count("crossSectionCount", p.crossSections.size());
    c.pyFactorCount = count("pyFactorCount", p.pyFactors.rows.size());
    c.userPyCurveCount = count("userPyCurveCount", p.userPyCurves.size());
    c.userEISetCount = count("userEISetCount", p.userEISets.size());
    c.tieBackCount = count("tieBackCount", p.tieBacks.size());
    if (!earthPressureGiven) c.earthPressureOption = defaultEarthPressureOption(p);
    // When the options leave it unset, the stiffness rule is cos².
    if (!p.tieBackStiffness) p.tieBackStiffness = TieBackStiffness::cosineSquared;
    // Each list is read in full first, so the fault gives its true size, and the fault sits at the
    // problem table's line.
    const auto capacity = [&](std::size_t size, std::size_t limit, const char* key) {
        if (size > limit) {
            reader.fault(view.pathOf(key), view.line(),
                         "expected at most " + std::to_string(limit) + ", found " + std::to_string(size));
        }
    };
    capacity(p.specifiedConditions.size(), specifiedPointCapacity, "specifiedPoints");
    capacity(p.wallSections.size(), wallSectionCapacity, "sections");
    capacity(p.crossSections.size(), crossSectionCapacity, "crossSections");
    capacity(p.userEISets.size(), userEISetCapacity, "userEISets");
    capacity(p.tieBacks.size(), tieBackCapacity, "tieBacks");
    capacity(p.surcharges.size(), surchargeCapacity, "surcharges");
    capacity(p.soilLayers.size(), soilLayerCapacity, "soil.layers");
    capacity(p.restraints.size(), restraintCapacity, "restraints");
    capacity(p.pyFactors.rows.size(), pyFactorRowCapacity, "pyFactors.rows");
    capacity(p.pressureTable.size(), 2000, "pressureTable.rows");
    capacity(p.userPyCurves.size(), userPyCurveSetCapacity, "pyCurves");
    for (std::size_t i = 1; i < p.specifiedConditions.size(); ++i) {
        // Stations may repeat but must not decrease from one point to the next.
        if (p.specifiedConditions[i].station < p.specifiedConditions[i - 1].station) {
            reader.fault(view.pathOf("specifiedPoints[" + std::to_string(i + 1) + "].station"), view.line(),
                         "above the point before it (station " +
                             std::to_string(p.specifiedConditions[i - 1].station) + ")");
        }
    }
    // errors is shared by every problem in the file, so a fault in an earlier stage also skips the
    // cross checks of later ones.
    if (reader.errors.empty()) checkProblem(table, prefix, reader, p);
}

}  // namespace

// Scans the TOML text's lexical states and returns the line of the first byte of 0x80 or above
// found outside comments and one-line strings, or 0 if there is none. Multi-line basic strings are
// checked too, and multi-line literal strings are not.
int lineOfStrayNonAscii(std::string_view text) {
    enum class State { plain, comment, basic, literal, multiBasic, multiLiteral } state = State::plain;
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const std::string_view rest = text.substr(i);
        if (c == '\n') {
            ++line;
            // A comment or one-line string ends at the newline, so an unclosed quote cannot hide
            // the lines after it.
            if (state == State::comment || state == State::basic || state == State::literal) state = State::plain;
            continue;
        }
        switch (state) {
            case State::plain:
                if (static_cast<unsigned char>(c) >= 0x80) return line;
                if (c == '#') state = State::comment;
                // The triple quote is tested before the single one, so that """ is not taken as an
                // empty string followed by a quote.
                if (rest.starts_with("\"\"\"")) {
                    state = State::multiBasic;
                    // Together with the loop's ++i, this steps over all three quote characters.
                    i += 2;
                } else if (rest.starts_with("'''")) {
                    state = State::multiLiteral;
                    i += 2;
                } else if (c == '"') {
                    state = State::basic;
                } else if (c == '\'') {
                    state = State::literal;
                }
                break;
            case State::comment: break;
            case State::basic:
                if (c == '\\') {
                    // The escaped character is skipped so that \" does not close the string. A
                    // backslash before a newline is not skipped, so the newline is still counted.
                    if (i + 1 < text.size() && text[i + 1] != '\n') ++i;
                } else if (c == '"') {
                    state = State::plain;
                }
                break;
            case State::literal:
                if (c == '\'') state = State::plain;
                break;
            case State::multiBasic:
                // A line-ending backslash makes the TOML reader skip white space, which it cannot
                // classify beyond ASCII.
                if (static_cast<unsigned char>(c) >= 0x80) return line;
                if (c == '\\') {
                    if (i + 1 < text.size() && text[i + 1] != '\n') ++i;
                } else if (rest.starts_with("\"\"\"")) {
                    state = State::plain;
                    i += 2;
                }
                break;
            case State::multiLiteral:
                // Literal strings have no escapes, so only the closing ''' ends one.
                if (rest.starts_with("'''")) {
                    state = State::plain;
                    i += 2;
                }
                break;
        }
    }
    return 0;
}

// Three gates run before anything is read, each returning a single error: stray non-ASCII, nesting
// deeper than the TOML reader should recurse, and TOML syntax. After them the file is one problem
// at the root, or an array of [[stages]] or [[problems]], each element read as one problem with
// defaults that depend on its position.
ModelReadResult readModel(std::string_view text, std::string_view fileName) {
    ModelReadResult result;
    ModelReader reader;
    // Must be set before any field is read, because writtenNumber reads from it.
    reader.fileText = text;
    if (const int line = lineOfStrayNonAscii(text)) {
        result.errors.push_back(ModelError{"", line, "a character outside quotes and comments that is not ASCII: "
                                                     "names and numbers are written in ASCII"});
        return result;
    }
    if (const int line = lineOfDeepNesting(text)) {
        result.errors.push_back(ModelError{"", line, deepNestingMessage()});
        return result;
    }
    toml::table root;
    try {
        // toml::parse reports bad syntax by throwing parse_error, whose line and description
        // become the only error returned.
        root = toml::parse(text, fileName);
    } catch (const toml::parse_error& error) {
        result.errors.push_back(ModelError{"", static_cast<int>(error.source().begin.line),
                                           std::string(error.description())});
        return result;
    }
    const toml::node* stages = root.get("stages");
    const toml::node* problems = root.get("problems");
    // When both arrays are given, the fault is recorded and the stages are read.
    if (stages != nullptr || problems != nullptr) {
        const bool staged = stages != nullptr;
        const char* key = staged ? "stages" : "problems";
        TableView view(root, "", reader);
        if (stages != nullptr && problems != nullptr) {
            reader.fault("problems", lineOf(*problems), "a file holds [[stages]] or [[problems]], not both");
        }
        const auto entries = tableArray(view, key);
        // All root keys other than the array are reported, each with the reason that every problem
        // field belongs inside the array.
        view.finish(std::string(" here: with [[") + key + "]] every field of a problem belongs to one of them");
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // For example, the third of five stages gets defaultsOf(Form::stages, 2, 5).
            const ProblemDefaults defaults = defaultsOf(staged ? Form::stages : Form::problems, i, entries.size());
            readProblem(*entries[i].first, entries[i].second, reader, defaults, result.run.problems.emplace_back());
        }
        // An array whose elements were all bad has already recorded faults, so this fault is added
        // only when nothing else was reported.
        if (entries.empty() && reader.errors.empty()) {
            reader.fault(key, lineOf(*(staged ? stages : problems)), "expected at least one problem");
        }
    } else {
        // The root itself is the problem, so paths stay bare, as in "wall.incrementCount".
        readProblem(root, "", reader, defaultsOf(Form::single, 0, 1), result.run.problems.emplace_back());
    }
    result.errors = std::move(reader.errors);
    std::stable_sort(result.errors.begin(), result.errors.end(),
                     [](const ModelError& a, const ModelError& b) { return a.line < b.line; });
    return result;
}

std::string formatModelError(const ModelError& error, std::string_view fileName) {
    std::string text = std::string(fileName) + ": ";
    if (!error.path.empty()) text += error.path;
    if (error.line > 0) text += (error.path.empty() ? "line " : ", line ") + std::to_string(error.line);
    return text + ": " + error.message;
}

// One error per line, each ending in '\n'; no errors give an empty string.
std::string formatModelErrors(const std::vector<ModelError>& errors, std::string_view fileName) {
    std::string text;
    for (const ModelError& error : errors) text += formatModelError(error, fileName) + "\n";
    return text;
}

}  // namespace kestro::input
