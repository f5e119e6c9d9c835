// Joins values into one text (numbers in decimal).
#pragma once

#include <sstream>
#include <string>

template <class... Args>
std::string StrCat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}
