/*
 * Writes a byte buffer to a file on a detached thread and reports the outcome through an
 * AsyncTask. The worker's copy and the returned copy share one state, which is how the caller
 * learns the result.
 */
#include "framework/core/AsyncFileWriter.h"

#include <cstdio>
#include <system_error>
#include <thread>

namespace Quenor::Ostrel {

AsyncTask AsyncFileWriter::WriteAllBytesAsync(std::string path, std::vector<std::uint8_t> bytes) {
    AsyncTask task;
    std::thread([task, path = std::move(path), bytes = std::move(bytes)]() mutable {
        try {
            std::FILE* file = std::fopen(path.c_str(), "wb");
            if (!file) throw std::system_error(errno, std::generic_category(), "Could not open '" + path + "'");
            std::setvbuf(file, nullptr, _IOFBF, 4096);
            bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
            // Read before fclose, which may change errno itself.
            int error = errno;
            // fclose stands first so that it runs even after a short write; it also flushes, so a
            // write error may first show here.
            ok = std::fclose(file) == 0 && ok;
            if (!ok) throw std::system_error(error, std::generic_category(), "Could not write '" + path + "'");
            task.TrySetResult();
        } catch (...) {
            // An exception leaving the thread's function would end the process.
            task.TrySetException(std::current_exception());
        }
    }).detach();
    return task;
}

}  // namespace Quenor::Ostrel
