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
        // A `missingCount` of 0 means the whole record is missing; otherwise, for example, 2 of 5
        // gives "2 of 5 values missing".
        if (error.missingCount == 0) return "the file ends before this record";
        return "the file ends early, " + std::to_string(error.missingCount) + " of " +
               std::to_string(error.valueCount) + " values missing";
    }
    return "expected " + error.expected;
}

// The text that was read, quoted after the wording that introduces it.
std::string quotedText(const InputError& error, const std::string& wording) {
    // Nothing is quoted when the file ended or no text was read, so an end-of-file message never
    // ends with an empty "found ''".
    if (error.endsEarly || error.found.empty()) return "";
    return wording + "'" + echoedValue(error.found) + "'";
}

std::string escapedByte(unsigned char c) {
    constexpr char digits[] = "0123456789abcdef";
    // Bytes 128 to 255 are kept, so UTF-8 passes through; for byte 27 the high nibble 1 and low
    // nibble 11 give "\x1b".
    if (c >= 32 && c != 127) return std::string(1, static_cast<char>(c));
    return {'\\', 'x', digits[c >> 4], digits[c & 15]};
}

// A UTF-8 continuation byte has the bit pattern 10xxxxxx.
bool continuesCharacter(unsigned char c) { return (c & 0xC0) == 0x80; }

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
        // The quote toggles before the letter test, so letters between a pair of quotes keep their
        // case; an unmatched quote leaves everything after it as read.
        if (c == '\'') quoted = !quoted;
        if (!quoted && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

std::string withControlBytesEscaped(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) shown += escapedByte(static_cast<unsigned char>(c));
    return shown;
}

std::string echoedValue(std::string_view text) {
    // Counted in characters as shown: an escape counts four, a UTF-8 character one.
    std::string shown;
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A continuation byte is appended without adding to the width, so a multi-byte character
        // counts once.
        if (continuesCharacter(c)) {
            shown += static_cast<char>(c);
            continue;
        }
        const std::string piece = escapedByte(c);
        // The cut falls before the first piece that would pass the width: at a width of 78, a
        // four-character escape would reach 82, so "..." follows the 78 characters shown.
        if (width + piece.size() > echoedValueWidth) return shown + "...";
        shown += piece;
        width += piece.size();
    }
    return shown;
}

std::string InputError::message() const {
    // Line 0: a fault without a line of the user's file (a deck converted from a model file).
    std::string text = withControlBytesEscaped(fileName) + (line > 0 ? ":" + std::to_string(line) : "") + ": ";
    const std::string where = subject(*this);
    if (!where.empty()) text += where + ": ";
    return text + fault(*this) + quotedText(*this, ", found ");
}

std::string InputError::fullMessage() const {
    // Quoted lines of the fault come straight after the first line, before any note.
    std::string text = message() + "\n";
    const auto quote = [&text](const std::vector<std::pair<int, std::string>>& lines) {
        for (const auto& [number, quoted] : lines) {
            text += "    line " + std::to_string(number) + ": " + echoedValue(quoted) + "\n";
        }
    };
    quote(quotedLines);
    for (const Note& note : notes) {
        text += withControlBytesEscaped(fileName) + ":" + std::to_string(note.line) + ": " +
                withControlBytesEscaped(note.text) + "\n";
        quote(note.quotedLines);
    }
    return text;
}

std::vector<std::string> InputError::reportDetailLines() const {
    std::vector<std::string> lines;
    const auto quote = [&lines](const std::vector<std::pair<int, std::string>>& quoted) {
        for (const auto& [number, text] : quoted) {
            lines.push_back("     LINE " + std::to_string(number) + ": " + echoedValue(text));
        }
    };
    quote(quotedLines);
    for (const Note& note : notes) {
        // Escaping comes before upper-casing, so escape sequences are upper-cased like other
        // wording; only the text between quotes keeps its case.
        lines.push_back("     NOTE -- LINE " + std::to_string(note.line) + ": " + upperCaseOutsideQuotes(withControlBytesEscaped(note.text)));
        quote(note.quotedLines);
    }
    return lines;
}

std::string InputError::reportLine() const {
    std::string text = "     INPUT ERROR -- " + withControlBytesEscaped(fileName);
    if (line > 0) text += " LINE " + std::to_string(line);
    const std::string where = subject(*this);
    // Upper-casing the whole subject also upper-cases the record name, unlike the notes, where
    // quoted parts are kept.
    if (!where.empty()) text += ", " + upperCase(where);
    return text + ": " + upperCase(fault(*this)) + quotedText(*this, ", FOUND ");
}

}  // namespace kestro::input
