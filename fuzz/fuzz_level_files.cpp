// Level file decoders on arbitrary bytes: a clear error or a level, never a crash or a hang.
#include "game/gameplay/DailyLevelDataBinary.h"
#include "game/gameplay/LevelDataBinary.h"
#include "game/core/level/LevelModel.h"
#include "game/gameplay/NormalLevelDataBinary.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    try {
        NormalLevelDataBinary normal;
        normal.Deserialize(bytes);
        try {
            normal.Serialize();
        } catch (const std::exception&) {
        }
    } catch (const std::exception&) {
    }
    try {
        DailyLevelDataBinary daily;
        daily.Deserialize(bytes);
    } catch (const std::exception&) {
    }
    try {
        LevelDataBinary authoring;
        authoring.Deserialize(bytes);
        authoring.GetModel();
    } catch (const std::exception&) {
    }
    return 0;
}
