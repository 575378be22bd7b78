// A scratch file kept in memory, for the steps that write one.
#pragma once

#include <ostream>
#include <sstream>
#include <string>

#include "kestro/engine.h"

namespace kestro::testing {

class StringScratchFile final : public ScratchFile {
public:
    explicit StringScratchFile(std::string name) : name_(std::move(name)) {}

    std::ostream* start() override {
        text_.str("");
        return unwritable ? nullptr : &text_;
    }
    bool finish() override { return true; }
    std::string shownName() const override { return name_; }

    // What the last problem wrote.
    std::string text() const { return text_.str(); }

    bool unwritable = false;  // start() fails

private:
    std::string name_;
    std::ostringstream text_;
};

}  // namespace kestro::testing
