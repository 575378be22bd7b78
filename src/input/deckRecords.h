// The records of the input data file and their fields, described once for the reader's notes, the
// input reference and its test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestro::input {

struct DeckField {
    const char* name;         // the field's name in the code and the model file
    const char* meaning;
    const char* englishUnit;  // "" for a count, a code or a ratio
    const char* siUnit;
    const char* limits;       // what the reader accepts, "" when it takes any value of its type
};

// One kind of record. `name` is the record as messages name it, every "i of n" written "N of M":
// "tie-back N of M", "cross section N of M, top properties record".
struct DeckRecord {
    const char* group;        // the heading of the reference it stands under
    const char* name;
    const char* presentWhen;  // "" when always present
    bool text = false;        // a line of text: its first characters, no values
    std::vector<DeckField> fields;
    const char* note = "";    // what else the reader does with it
};

// Every record of the input data file in the order a problem holds them.
const std::vector<DeckRecord>& deckRecords();

// The description of a record named as messages name it ("tie-back 2 of 3"), or nothing.
const DeckRecord* describeRecord(std::string_view recordName);

// "tie-back 2 of 3" -> "tie-back N of M".
std::string recordKind(std::string_view recordName);

// The input reference in Markdown (docs/input-reference.md), generated from deckRecords().
std::string inputReference();

}  // namespace kestro::input
