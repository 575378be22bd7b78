// Files of the repository built into the program: the bundled examples and the page.
#pragma once

#include <string_view>
#include <vector>

namespace kestro::server {

struct EmbeddedFile {
    std::string_view name;     // file name without folder: "threeStageExcavation.toml", "app.js"
    std::string_view content;  // the bytes of the file
};

// The model files of examples/, in name order.
const std::vector<EmbeddedFile>& bundledExamples();

// The page: index.html and what it loads.
const std::vector<EmbeddedFile>& pageFiles();

}  // namespace kestro::server
