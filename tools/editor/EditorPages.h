// The editor's pages (HTML, CSS and JavaScript of the source tree), built into the program so
// that it serves them without reading any file.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Vorpal {

struct EmbeddedPage {
    const char* name; // the file's name, as the page asks for it: "app.js"
    const unsigned char* bytes;
    std::size_t size;
};

const std::vector<EmbeddedPage>& EmbeddedPages();

} // namespace Vorpal
