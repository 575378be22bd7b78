// Splits a file path into the parts the report header prints.
#pragma once

#include <string>
#include <string_view>

namespace kestro::report {

// Which file-name conventions a path follows.
enum class PathStyle {
    posix,    // "/" separates directories; no drives
    windows,  // a drive such as "C:", and "\" or "/" as separators
#if defined(_WIN32)
    native = windows,
#else
    native = posix,
#endif
};

struct PathParts {
    std::string drive;      // "C:" on Windows, empty elsewhere
    std::string directory;  // up to and including the last separator
    std::string name;       // the file name without its extension
    std::string extension;  // the last "." of the file name and what follows it

    std::string directoryPart() const { return drive + directory; }
    std::string filePart() const { return name + extension; }
};

// Trailing blanks of the path are removed first; leading blanks are kept.
PathParts splitPath(std::string_view path, PathStyle style = PathStyle::native);

}  // namespace kestro::report
