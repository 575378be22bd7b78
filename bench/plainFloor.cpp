// The floor a whole analysis is compared with: its output bytes written again by a plain formatter.
#include "plainFloor.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace kestro::bench {
namespace {
namespace fs = std::filesystem;

// A blank-delimited token that reads whole as a number becomes a number piece.
Piece numberPiece(std::string_view token) {
    // Returns a piece of kind none unless the whole token parses: a token with no digit is refused
    // at once, D is read as E, a leading + is skipped because std::from_chars refuses it, and any
    // byte from_chars leaves over keeps the token literal, as in 12abc.
    Piece piece;
    if (token.empty() || token.find_first_of("0123456789") == std::string_view::npos) return piece;
    std::string text(token);
    std::replace(text.begin(), text.end(), 'D', 'E');
    double value = 0.0;
    const char* first = text.data() + (text.front() == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return piece;
    piece.value = value;
    // Width is the token's own length, a + or D included, so the rewrite fills the same columns.
    piece.width = static_cast<int>(token.size());
    // Precision counts digits after the point: in 0.123E-02 the point is at 1 and E at 5, so 5 - 1
    // - 1 = 3; a fixed 12.50 gives 2.
    const std::size_t point = text.find('.');
    const std::size_t exponent = text.find('E');
    if (exponent != std::string::npos) {
        piece.kind = Piece::exponent;
        piece.precision = point == std::string::npos ? 0 : static_cast<int>(exponent - point - 1);
    } else if (point != std::string::npos) {
        piece.kind = Piece::fixed;
        piece.precision = static_cast<int>(text.size() - point - 1);
    } else {
        piece.kind = Piece::integer;
    }
    return piece;
}

// Cuts at blanks and newlines only; each number piece follows a literal piece holding everything
// since the previous number, and a last literal holds the rest, so joining them gives the content
// back: A 12 B and a newline become literal A and a blank, number 12 of width 2, then blank, B and
// newline.
std::vector<Piece> splitIntoPieces(std::string_view content) {
    std::vector<Piece> pieces;
    std::size_t literalStart = 0;
    std::size_t at = 0;
    while (at < content.size()) {
        if (content[at] == ' ' || content[at] == '\n') {
            ++at;
            continue;
        }
        // find_first_of gives npos for a last token with no delimiter after it; the min turns that
        // into the content's end.
        const std::size_t end = std::min(content.find_first_of(" \n", at), content.size());
        Piece piece = numberPiece(content.substr(at, end - at));
        if (piece.kind != Piece::none) {
            pieces.push_back(Piece{content.substr(literalStart, at - literalStart)});
            // The token itself is dropped so that writing the piece emits only the formatted
            // number.
            piece.text = {};
            pieces.push_back(piece);
            literalStart = end;
        }
        at = end;
    }
    pieces.push_back(Piece{content.substr(literalStart)});
    return pieces;
}

}  // namespace

// Integers are cast to long long; fixed numbers keep their decimals; the scientific form gets
// precision - 1 decimals, never below 0, so 0.123E-02 with precision 3 becomes 1.23e-03, the same
// three significant digits.
void appendPlainNumber(std::string& buffer, const Piece& piece) {
    char digits[64];
    std::to_chars_result written{};
    switch (piece.kind) {
        case Piece::integer:
            written = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(piece.value));
            break;
        case Piece::fixed:
            written = std::to_chars(digits, digits + sizeof digits, piece.value, std::chars_format::fixed, piece.precision);
            break;
        case Piece::exponent:
            written = std::to_chars(digits, digits + sizeof digits, piece.value, std::chars_format::scientific,
                                    std::max(0, piece.precision - 1));
            break;
        case Piece::none: return;
    }
    const auto length = static_cast<int>(written.ptr - digits);
    // Only a shorter result is padded; a longer one is appended whole and lengthens its line.
    if (length < piece.width) buffer.append(static_cast<std::size_t>(piece.width - length), ' ');
    buffer.append(digits, written.ptr);
}

namespace {

// The serialized form: for each file its path, its text, and its pieces as fixed records.
struct PieceRecord {
    // textStart and textLength locate the literal within its file's text; records are copied as
    // raw bytes, so a block reads back only where field sizes, padding and byte order match.
    std::uint64_t textStart;
    std::uint64_t textLength;
    double value;
    std::int32_t precision;
    std::int32_t width;
    std::uint32_t kind;
    std::uint32_t unused;
};

// Appends the eight bytes of count in the machine's byte order.
void appendCount(std::string& block, std::uint64_t count) {
    block.append(reinterpret_cast<const char*>(&count), sizeof count);
}

// Consumes a count from the front of the view, throwing when fewer than eight bytes remain; memcpy
// reads it at any alignment.
std::uint64_t takeCount(std::string_view& block) {
    std::uint64_t count = 0;
    if (block.size() < sizeof count) throw std::runtime_error("the floor's block ends early");
    std::memcpy(&count, block.data(), sizeof count);
    block.remove_prefix(sizeof count);
    return count;
}

// Returns a view into the block itself, not a copy, so callers copy what they keep.
std::string_view takeBytes(std::string_view& block, std::uint64_t count) {
    if (block.size() < count) throw std::runtime_error("the floor's block ends early");
    const std::string_view bytes = block.substr(0, count);
    block.remove_prefix(count);
    return bytes;
}

}  // namespace

PlainFloor::PlainFloor(const std::vector<std::pair<fs::path, std::string>>& outputs) {
    // The reserve keeps texts_ from reallocating while pieces point into its strings: moving a
    // short string would leave views into its old inline storage.
    texts_.reserve(outputs.size());
    for (const auto& [path, content] : outputs) {
        texts_.push_back(content);
        files_.push_back({path, splitIntoPieces(texts_.back())});
        bytes_ += content.size();
    }
}

// Lays out the file count, then per file the path and the text, each led by its length, then the
// piece count and one record per piece; offsets are taken against texts_[f], and an empty text is
// stored at offset 0.
std::string PlainFloor::serialize() const {
    std::string block;
    appendCount(block, files_.size());
    for (std::size_t f = 0; f < files_.size(); ++f) {
        const std::string path = files_[f].path.string();
        const std::string& text = texts_[f];
        appendCount(block, path.size());
        block += path;
        appendCount(block, text.size());
        block += text;
        appendCount(block, files_[f].pieces.size());
        for (const Piece& piece : files_[f].pieces) {
            const PieceRecord record{piece.text.empty() ? 0 : static_cast<std::uint64_t>(piece.text.data() - text.data()),
                                     piece.text.size(), piece.value, piece.precision, piece.width, piece.kind, 0};
            block.append(reinterpret_cast<const char*>(&record), sizeof record);
        }
    }
    return block;
}

// Reads in the order serialize wrote; the texts are copied out of the block, so the floor no
// longer refers to it once this returns.
PlainFloor PlainFloor::deserialize(std::string block) {
    PlainFloor floor;
    std::string_view rest(block);
    const std::uint64_t fileCount = takeCount(rest);
    floor.texts_.reserve(fileCount);
    for (std::uint64_t f = 0; f < fileCount; ++f) {
        File file;
        file.path = std::string(takeBytes(rest, takeCount(rest)));
        floor.texts_.emplace_back(takeBytes(rest, takeCount(rest)));
        const std::string& text = floor.texts_.back();
        floor.bytes_ += text.size();
        const std::uint64_t pieceCount = takeCount(rest);
        file.pieces.reserve(pieceCount);
        for (std::uint64_t p = 0; p < pieceCount; ++p) {
            PieceRecord record{};
            std::memcpy(&record, takeBytes(rest, sizeof record).data(), sizeof record);
            if (record.textStart + record.textLength > text.size()) throw std::runtime_error("a piece lies outside its file");
            Piece piece;
            piece.text = std::string_view(text).substr(record.textStart, record.textLength);
            piece.kind = static_cast<Piece::Kind>(record.kind);
            piece.value = record.value;
            piece.precision = record.precision;
            piece.width = record.width;
            file.pieces.push_back(piece);
        }
        floor.files_.push_back(std::move(file));
    }
    return floor;
}

namespace {

// A text as a C++ string literal, in lines of about 100 characters that the compiler joins; every
// byte that is not plain printable ASCII as a three-digit octal escape.
void writeLiteral(std::ostream& out, std::string_view text) {
    // Escapes always take three octal digits, so a following digit is never read into one: byte
    // 233 is written \351. A new quoted line starts after about 100 written characters.
    out << '"';
    std::size_t line = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out << '\\' << c;
            line += 2;
        } else if (byte >= 32 && byte < 127) {
            out << c;
            ++line;
        } else {
            const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
                                  static_cast<char>('0' + (byte & 7)), '\0'};
            out << octal;
            line += 4;
        }
        if (line >= 100) {
            out << "\"\n    \"";
            line = 0;
        }
    }
    out << '"';
}

}  // namespace

// Emits per file a char array of its text and an array of its pieces as offset, length, value,
// kind, precision and width, then one CompiledExample naming stem and each file without folder or
// extension.
void PlainFloor::writeCompiledSource(std::ostream& out, std::string_view stem, int index) const {
    for (std::size_t f = 0; f < files_.size(); ++f) {
        const std::string_view text = texts_[f];
        out << "constexpr char text" << index << '_' << f << "[] =\n    ";
        writeLiteral(out, text);
        out << ";\nconstexpr CompiledPiece pieces" << index << '_' << f << "[] = {\n";
        char value[64];
        for (const Piece& piece : files_[f].pieces) {
            // %a writes the value in hexadecimal, which the compiler reads back as exactly the
            // same double.
            std::snprintf(value, sizeof value, "%a", piece.value);
            out << "    {" << (piece.text.empty() ? 0 : piece.text.data() - text.data()) << ", " << piece.text.size()
                << ", " << value << ", " << static_cast<int>(piece.kind) << ", " << piece.precision << ", "
                << piece.width << "},\n";
        }
        out << "};\n";
    }
    out << "constexpr CompiledExample example" << index << "{\"" << stem << "\", {";
    for (std::size_t f = 0; f < files_.size(); ++f) {
        out << (f > 0 ? ", " : "") << "{\"" << files_[f].path.filename().replace_extension().string() << "\", text"
            << index << '_' << f << ", pieces" << index << '_' << f << ", std::size(pieces" << index << '_' << f << ")}";
    }
    out << "}};\n\n";
}

// Each file is rebuilt in buffer_, mutable so const calls reuse its capacity, then written with
// one fwrite to a file opened anew; floorProgram compares the summed fwrite counts with byteCount.
std::size_t PlainFloor::write() const {
    std::size_t written = 0;
    for (const File& file : files_) {
        buffer_.clear();
        for (const Piece& piece : file.pieces) {
            buffer_.append(piece.text);
            appendPlainNumber(buffer_, piece);
        }
        std::FILE* out = std::fopen(file.path.string().c_str(), "wb");
        if (out == nullptr) throw std::runtime_error("cannot write " + file.path.string());
        written += std::fwrite(buffer_.data(), 1, buffer_.size(), out);
        std::fclose(out);
    }
    return written;
}

// The same rebuild as write, with no file opened.
std::size_t PlainFloor::format() const {
    std::size_t formatted = 0;
    for (const File& file : files_) {
        buffer_.clear();
        for (const Piece& piece : file.pieces) {
            buffer_.append(piece.text);
            appendPlainNumber(buffer_, piece);
        }
        formatted += buffer_.size();
    }
    return formatted;
}

void PlainFloor::removeFiles() const {
    // The error_code overload makes a missing file, as before a first write, no error; other
    // failures are ignored too.
    std::error_code ignored;
    for (const File& file : files_) fs::remove(file.path, ignored);
}

}  // namespace kestro::bench
