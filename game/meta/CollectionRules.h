// The rules the collection's texts must keep for the loader to build a tree from them, and the wider
// check of the shipped data (every language, the movement assets and their sprites) that the build and
// a test run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CollectionTexts;

namespace CollectionRules {

// A decimal integer, surrounding white space and a leading sign allowed; none otherwise.
std::optional<int> ParseId(std::string_view text);

// What breaks the loader's rules in one language's texts: movement ids unique and numeric, room and
// painting ids numeric, movement 1's table covering every room and painting id, movement 1 / room 1 /
// painting 1 present. Empty when the texts are sound.
std::vector<std::string> Problems(const CollectionTexts& texts);

// The shipped data in `dataFolder` (with the SVG sources in `artFolder`): every language's texts read
// and sound, the same ids in every language, no text left empty, at most five paintings per room,
// every movement with its asset, every painting its own sprite, unique asset names, and the test
// progress table sound as well. Empty when all is well.
std::vector<std::string> CheckShippedData(const std::filesystem::path& dataFolder, const std::filesystem::path& artFolder);

}  // namespace CollectionRules
