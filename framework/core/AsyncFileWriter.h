// Writes a whole file off the calling thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/AsyncTask.h"

namespace Quenor::Ostrel {

class AsyncFileWriter {
public:
    // Creates or empties the file, writes every byte, flushes and closes it on a worker thread. The
    // task succeeds then, or fails with the error.
    static AsyncTask WriteAllBytesAsync(std::string path, std::vector<std::uint8_t> bytes);
};

}  // namespace Quenor::Ostrel
