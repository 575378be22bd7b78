// The p-y modification factors: the group reduction option and the factor rows by depth.
#include "input/pyFactorRecords.h"

#include <string>

namespace kestro::input {

ReadResult<PyFactors> readPyFactors(FreeFieldReader& reader, int count, PyFactors previous) {
    PyFactors factors = std::move(previous);
    // Nothing is read here, so `groupReductionOption` stays as `previous` had it, while the rows
    // are emptied.
    if (count <= 0) {
        factors.rows.clear();
        return factors;
    }
    if (auto fault = reader.read("p-y modification factor lead record", factors.groupReductionOption)) {
        return *fault;
    }
    // Resizing keeps the first rows of `previous`, so a row ended early by a slash keeps its old
    // depth and factors. Rows past the old size start default-constructed.
    factors.rows.resize(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        PyFactorRow& row = factors.rows[static_cast<std::size_t>(i - 1)];
        const std::string record =
            "p-y modification factor " + std::to_string(i) + " of " + std::to_string(count);
        // On a fault only the error is returned, so the factors read up to that point are dropped.
        if (auto fault = reader.read(record, row.depth, row.pFactor, row.yFactor)) return *fault;
    }
    return factors;
}

}  // namespace kestro::input
