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
    if (!error.record.empty()) {
        append(error.record);
        if (error.recordLine != 0) text += " (begun on line " + std::to_string(error.recordLine) + ")";
    }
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

// Upper case outside the quoted texts, which stay as read.
std::string upperCaseOutsideQuotes(std::string text) {
    bool quoted = false;
    for (char& c : text) {
        if (c == '\'') quoted = !quoted;
        if (!quoted && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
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

std::string InputError::fullMessage() const {
    std::string text = message() + "\n";
    const auto quote = [&text](const std::vector<std::pair<int, std::string>>& lines) {
        for (const auto& [number, quoted] : lines) text += "    line " + std::to_string(number) + ": " + quoted + "\n";
    };
    quote(quotedLines);
    for (const Note& note : notes) {
        text += fileName + ":" + std::to_string(note.line) + ": " + note.text + "\n";
        quote(note.quotedLines);
    }
    return text;
}

std::vector<std::string> InputError::reportDetailLines() const {
    std::vector<std::string> lines;
    const auto quote = [&lines](const std::vector<std::pair<int, std::string>>& quoted) {
        for (const auto& [number, text] : quoted) lines.push_back("     LINE " + std::to_string(number) + ": " + text);
    };
    quote(quotedLines);
    for (const Note& note : notes) {
        lines.push_back("     NOTE -- LINE " + std::to_string(note.line) + ": " + upperCaseOutsideQuotes(note.text));
        quote(note.quotedLines);
    }
    return lines;
}

std::string InputError::reportLine() const {
    std::string text = "     INPUT ERROR -- " + fileName + " LINE " + std::to_string(line);
    const std::string where = subject(*this);
    if (!where.empty()) text += ", " + upperCase(where);
    return text + ": " + upperCase(fault(*this)) + quotedText(*this, ", FOUND ");
}

}  // namespace kestro::input
