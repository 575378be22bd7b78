// The whole input data file as values: read without analysing, and written back record for record.
#pragma once

#include <string>
#include <vector>

#include "input/freeFieldReader.h"
#include "input/inputError.h"
#include "model/problemInput.h"

namespace kestro::input {

// Reads every problem of an input data file, record by record in the order and under the counts
// the analysis reads them, without echoing or analysing. Values a record leaves out (a slash, two
// commas) keep what the same record held before, as in the analysis. The file is read up to the
// continuation record that ends the run, or up to its end after a continuation record that asks
// for more. Fails with the reader's fault, or where the analysis would end the run while reading
// (a negative count, more data than the storage holds, stations out of order) and for a problem
// whose user p-y curve count the analysis only knows once it has run (earth pressure option 4
// without p-y generation).
ReadResult<RunInput> readDeck(std::string text, std::string fileName);

// The same, also giving the shape of every record read, in file order (where each began and ended
// and what was skipped after its values), for the input reference and its test.
ReadResult<RunInput> readDeck(std::string text, std::string fileName,
                              std::vector<FreeFieldReader::RecordShape>& records);

// The input data file that `readDeck` reads back into `run`, every value given explicitly. A real
// is written in the shortest form that reads back to the same double; surcharge lengths of an SI
// problem go back to millimetres.
std::string writeDeck(const RunInput& run);

// The text of a real that reads back to exactly `value` (shortest form).
std::string exactText(double value);

// The value in millimetres, as written, that reads back through the division by 1000 of the
// surcharge records to exactly `metres`.
double millimetresOf(double metres);

}  // namespace kestro::input
