// Faults in input files and their messages.
#include "input/inputError.h"

namespace kestro::input {

namespace {

// Where in the input the fault lies: "problem 1, wall record, value 3", each part only when known.
std::string subject(const InputError& error) {
    std::string text;
    const auto append = [&text](const std::string& part) {
        if (!text.empty()) text += ", ";
        text += part;
    };
    if (error.problemNumber != 0) append("problem " + std::to_string(error.problemNumber));
    if (!error.record.empty()) append(error.record);
    if (error.valueNumber != 0) append("value " + std::to_string(error.valueNumber));
    return text;
}

// What is wrong, without the text that was read.
std::string fault(const InputError& error) {
    if (error.endsEarly) {
        if (error.missingCount == 0) return "the file ends before this record";
        return "the file ends early, " + std::to_string(error.missingCount) + " of " +
               std::to_string(error.valueCount) + " values missing";
    }
    return "expected " + error.expected;
}

// The text that was read, quoted unchanged after the wording that introduces it.
std::string quotedText(const InputError& error, const std::string& wording) {
    if (error.endsEarly || error.found.empty()) return "";
    return wording + "'" + error.found + "'";
}

std::string upperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

std::string InputError::message() const {
    std::string text = fileName + ":" + std::to_string(line) + ": ";
    const std::string where = subject(*this);
    if (!where.empty()) text += where + ": ";
    return text + fault(*this) + quotedText(*this, ", found ");
}

std::string InputError::reportLine() const {
    std::string text = "     INPUT ERROR -- " + fileName + " LINE " + std::to_string(line);
    const std::string where = subject(*this);
    if (!where.empty()) text += ", " + upperCase(where);
    return text + ": " + upperCase(fault(*this)) + quotedText(*this, ", FOUND ");
}

}  // namespace kestro::input
