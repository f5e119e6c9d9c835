// A pack file of any bytes: opening it either refuses it or gives entries that all read inside the file.
#include "engine/core/ResourcePack.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int fd = memfd_create("pack", MFD_CLOEXEC);
    if (fd < 0) return 0;
    if (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) {
        close(fd);
        return 0;
    }
    auto pack = Engine::ResourcePack::OpenDescriptor(fd);
    if (!pack) return 0;
    for (const auto& e : pack->Entries()) {
        auto bytes = pack->Read(e.name);
        if (!bytes || bytes->size() != e.size || e.offset + static_cast<std::uint64_t>(e.size) > size) std::abort();
    }
    return 0;
}
