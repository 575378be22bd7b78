// The fair floor of a kestro process: given the same input file and output folder, it reads the
// input file whole, as the program does, and writes the same output files, byte for byte, with as
// many numbers in each: each number formatted with std::to_chars in its precision and width, each
// file built in one buffer and written at once. It does nothing else: its texts and numbers are
// compiled into it (compiledFloor.h), so that it neither analyses nor decodes anything. Linked as
// the kestro program is, so that the two processes start alike.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "compiledFloor.h"

namespace {
using namespace kestro::bench;

std::string readWhole(const std::string& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) throw std::runtime_error("cannot read " + path);
    std::string content;
    char block[65536];
    for (std::size_t read = 0; (read = std::fread(block, 1, sizeof block, in)) > 0;) content.append(block, read);
    std::fclose(in);
    return content;
}

// The stem of a path: its last component without the extension.
std::string stemOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void writeFile(const CompiledFile& file, const std::string& folder, std::string& buffer) {
    buffer.clear();
    for (std::size_t p = 0; p < file.pieceCount; ++p) {
        const CompiledPiece& compiled = file.pieces[p];
        buffer.append(file.text + compiled.textStart, compiled.textLength);
        Piece piece;
        piece.kind = static_cast<Piece::Kind>(compiled.kind);
        piece.value = compiled.value;
        piece.precision = compiled.precision;
        piece.width = compiled.width;
        appendPlainNumber(buffer, piece);
    }
    const std::string path = folder + "/" + file.name;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) throw std::runtime_error("cannot write " + path);
    const std::size_t written = std::fwrite(buffer.data(), 1, buffer.size(), out);
    if (std::fclose(out) != 0 || written != buffer.size()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

// kestro_fair_floor INPUT OUTDIR
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: kestro_fair_floor INPUT OUTDIR\n", stderr);
        return 64;
    }
    try {
        const std::string input = readWhole(argv[1]);
        if (input.empty()) throw std::runtime_error(std::string(argv[1]) + " is empty");
        const std::string stem = stemOf(argv[1]);
        for (std::size_t e = 0; e < compiledExampleCount; ++e) {
            const CompiledExample& example = *compiledExamples[e];
            if (stem != example.stem) continue;
            std::string buffer;
            for (const CompiledFile& file : example.files) writeFile(file, argv[2], buffer);
            return 0;
        }
        throw std::runtime_error("no compiled floor for " + stem);
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "kestro_fair_floor: %s\n", fault.what());
        return 1;
    }
}
