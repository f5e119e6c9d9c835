// Fills the text component's font slots from a face map (data/fonts/faces.txt):
//   <slot> <regular> [<bold>]    # comment
// A path starting with '/' is an installed system font; any other is under the data folder.
#pragma once

#include <string>

namespace Engine {

class FontFaces {
public:
    static constexpr const char* DefaultMap = "fonts/faces.txt";
    // Loads every slot the map names; a missing map, a bad line or a face that cannot be read is one
    // error line each, and that slot keeps what it had. Answers the number of slots filled.
    static int Load(const std::string& mapPath = DefaultMap);
};

}  // namespace Engine
