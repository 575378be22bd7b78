// Walks the records that follow the wall sections, so that a file can be read to its end.
#include "input/laterRecords.h"

#include <ostream>
#include <string>

#include "model/problemData.h"
#include "report/lineWriter.h"

namespace kestro::input {
namespace {

// Builds labels such as "load record 3 of 5", so a fault names which of the repeated records
// failed.
std::string numbered(const char* record, int i, int count) {
    return std::string(record) + " " + std::to_string(i) + " of " + std::to_string(count);
}

// The fault points one line past the reader's current line, at the record that would come next,
// because that record is refused unread. It carries the file, the problem number, the record name
// and the expected text.
InputError notReadYet(const FreeFieldReader& reader, const char* record, const char* what) {
    return InputError{.fileName = reader.fileName(),
                      .line = reader.lineNumber() + 1,
                      .problemNumber = reader.problemNumber(),
                      .record = record,
                      .expected = what};
}

}  // namespace

// Every value is read into a local and then dropped. The walk only moves the reader past each
// record, in the order the file has them, so that whatever reads after it starts at the right
// line. The first read fault stops the walk and is returned as it stands.
std::optional<InputError> walkStiffnessAndSoilRecords(FreeFieldReader& reader,
                                                      const ControlParameters& control) {
    // Cross sections and user stiffness sets are refused before anything is read, so the reader
    // has not moved on a refusal.
    if (control.crossSectionCount > 0) {
        return notReadYet(reader, "cross section 1", "no cross sections: this version does not read them");
    }
    if (control.userEISetCount > 0) {
        return notReadYet(reader, "user flexural-stiffness sets",
                          "no user flexural-stiffness sets: this version does not read them");
    }
    int loadCount = 0;
    // Loads and restraints each carry their own count record in the file, not a count of the
    // control record. A count of 0 or less reads no rows.
    if (auto fault = reader.read("load count record", loadCount)) return fault;
    for (int i = 1; i <= loadCount; ++i) {
        int contd = 0, from = 0, to = 0;
        double q = 0, t = 0, p = 0;
        if (auto fault = reader.read(numbered("load record", i, loadCount), contd, from, to, q, t, p)) {
            return fault;
        }
    }
    int restraintCount = 0;
    if (auto fault = reader.read("restraint count record", restraintCount)) return fault;
    for (int i = 1; i <= restraintCount; ++i) {
        int from = 0, to = 0, contd = 0;
        double s = 0, r = 0;
        if (auto fault = reader.read(numbered("restraint record", i, restraintCount), from, to, contd, s, r)) {
            return fault;
        }
    }
    // Tie-backs have no count record: the control record's tieBackCount alone says how many
    // records of seven values follow.
    for (int i = 1; i <= control.tieBackCount; ++i) {
        double v[7] = {};
        if (auto fault = reader.read(numbered("tie-back", i, control.tieBackCount), v[0], v[1], v[2],
                                     v[3], v[4], v[5], v[6])) {
            return fault;
        }
    }
    // With no factor rows there is no lead record either. With rows, one lead record holding the
    // group reduction option comes before them.
    if (control.pyFactorCount > 0) {
        int groupReductionOption = 0;
        if (auto fault = reader.read("p-y modification factor lead record", groupReductionOption)) return fault;
        for (int i = 1; i <= control.pyFactorCount; ++i) {
            double x = 0, pFactor = 0, yFactor = 0;
            if (auto fault = reader.read(numbered("p-y modification factor", i, control.pyFactorCount),
                                         x, pFactor, yFactor)) {
                return fault;
            }
        }
    }
    // Only earth pressure option 1 has a pressure table.
    if (control.earthPressureOption == 1) {
        int rowCount = 0;
        if (auto fault = reader.read("pressure table count record", rowCount)) return fault;
        for (int i = 1; i <= rowCount; ++i) {
            double depth = 0, pressure = 0;
            if (auto fault = reader.read(numbered("pressure table row", i, rowCount), depth, pressure)) {
                return fault;
            }
        }
    }
    // The block of earth pressure, surcharge and soil records is present when earth pressure is
    // generated (option 2 or more) or p-y curves are generated (p-y option 2). With options 0 or 1
    // and p-y option 0 or 1 the whole block is absent.
    if (control.earthPressureOption >= 2 || control.pyOption == 2) {
        double v[9] = {};
        int waterFlag = 0;
        // The first record holds nine values, the seventh of them an integer water flag. The array
        // v only gives the reals somewhere to land, and it is reused for the second record, the
        // surcharges and the layer records.
        if (auto fault = reader.read("first earth pressure record", v[0], v[1], v[2], v[3], v[4], v[5],
                                     waterFlag, v[7], v[8])) {
            return fault;
        }
        if (auto fault = reader.read("second earth pressure record", v[0], v[1], v[2], v[3], v[4], v[5])) {
            return fault;
        }
        int surchargeCount = 0;
        if (auto fault = reader.read("surcharge count record", surchargeCount)) return fault;
        for (int i = 1; i <= surchargeCount; ++i) {
            int kind = 0;
            if (auto fault = reader.read(numbered("surcharge", i, surchargeCount), kind, v[1], v[2], v[3],
                                         v[4], v[5])) {
                return fault;
            }
        }
        int layerCount = 0, loadingFlag = 0;
        double cycleCount = 0;
        // The cycle count is read as a real, while the layer count and loading flag are integers.
        if (auto fault = reader.read("soil count record", layerCount, loadingFlag, cycleCount)) return fault;
        for (int i = 1; i <= layerCount; ++i) {
            int soilType = 0;
            double bottomDepth = 0;
            if (auto fault = reader.read(numbered("soil layer", i, layerCount), soilType, bottomDepth)) {
                return fault;
            }
            // Each layer takes three records: its type and bottom depth, then six values at its
            // top, then six at its bottom.
            for (const char* part : {"top record of soil layer", "bottom record of soil layer"}) {
                if (auto fault = reader.read(std::string(part) + " " + std::to_string(i), v[0], v[1],
                                             v[2], v[3], v[4], v[5])) {
                    return fault;
                }
            }
        }
    }
    return std::nullopt;
}

// Returns read when no curves are due or when every announced curve was read, tooMuchData after
// the storage message, and the reader's fault, converted into the ReadResult, when a record cannot
// be read.
ReadResult<UserCurveOutcome> walkUserPyCurves(FreeFieldReader& reader, std::ostream& report,
                                              const ControlParameters& control) {
    const int p = control.pyOption;
    const int count = control.userPyCurveCount;
    // Curves are read in two cases. With generation, p-y option 2 needs an earth pressure option
    // other than 4. Without generation, p-y option is 0 or 1. For example, p-y option 2 with earth
    // pressure option 4 and 3 curves reads nothing and returns read, and so does any other p-y
    // option or a count of 0.
    const bool withGeneration = p == 2 && count > 0 && control.earthPressureOption != 4;
    const bool withoutGeneration = (p == 0 || p == 1) && count > 0;
    if (!withGeneration && !withoutGeneration) return UserCurveOutcome::read;
    // clang-format off
    report::writeLine(report, "//,6X,50('*')");
    report::writeLine(report, "6X,'*     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *'");
    report::writeLine(report, "6X,50('*'),/");
    // clang-format on
    if (withoutGeneration && count > userPyCurveCapacity) {
        report::writeLine(report, "//,'     TOO MUCH DATA FOR AVAILABLE STORAGE',//");
        return UserCurveOutcome::tooMuchData;
    }
    // Each curve is a header record (station, point count, multipliers) followed by that many
    // records of y and p. A point count of 0 or less reads no points.
    for (int i = 1; i <= count; ++i) {
        int station = 0, pointCount = 0;
        double pMultiplier = 0, yMultiplier = 0;
        if (auto fault = reader.read(numbered("user p-y curve", i, count), station, pointCount,
                                     pMultiplier, yMultiplier)) {
            return *fault;
        }
        for (int j = 1; j <= pointCount; ++j) {
            double y = 0, pValue = 0;
            if (auto fault = reader.read(numbered("point", j, pointCount) + " of user p-y curve " +
                                             std::to_string(i),
                                         y, pValue)) {
                return *fault;
            }
        }
    }
    return UserCurveOutcome::read;
}

}  // namespace kestro::input
