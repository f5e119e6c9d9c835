// The error of every level-file read or write that cannot go on.
#pragma once

#include <stdexcept>
#include <string>

class LevelDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading past the end of a level file.
class LevelDataTruncated : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};
