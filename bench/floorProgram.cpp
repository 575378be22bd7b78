// The floor as a process: loads the pieces a benchmark prepared (one read), formats them with
// std::to_chars into one buffer per file and writes each file once. Linked as the kestro program
// is, so that the two processes start alike.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "plainFloor.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: kestro_floor PIECES\n", stderr);
        return 64;
    }
    try {
        std::FILE* in = std::fopen(argv[1], "rb");
        if (in == nullptr) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        std::fseek(in, 0, SEEK_END);
        std::string block(static_cast<std::size_t>(std::ftell(in)), '\0');
        std::fseek(in, 0, SEEK_SET);
        const std::size_t read = std::fread(block.data(), 1, block.size(), in);
        std::fclose(in);
        if (read != block.size()) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        const auto floor = kestro::bench::PlainFloor::deserialize(std::move(block));
        return floor.write() == floor.byteCount() ? 0 : 1;
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "kestro_floor: %s\n", fault.what());
        return 1;
    }
}
