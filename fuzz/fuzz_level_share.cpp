// Level-share links on any payload and sender: the link decodes back to the payload's JSON; and any
// shortener reply is read without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/gameplay/share/ShareUrlBuilder.h"

namespace {

// Cuts up to count bytes off the front and moves data and size past them: with 10 bytes left, a
// request for 47 returns 10 and leaves size at 0.
std::string FuzzShareTake(const std::uint8_t*& data, std::size_t& size, std::size_t count) {
    count = count < size ? count : size;
    std::string out(reinterpret_cast<const char*>(data), count);
    data += count;
    size -= count;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The four header bytes are read without further checks, so shorter input ends here.
    if (size < 4) return 0;
    ShareUrlBuilder::ParseShortenResponse(std::string(reinterpret_cast<const char*>(data), size));
    SharePayload payload;
    payload.n = data[0];
    payload.rp = data[1];
    payload.d = data[2] & 1;
    const std::size_t senderLength = data[3] % 48;
    data += 4;
    size -= 4;
    const std::string sender = FuzzShareTake(data, size, senderLength);
    // Half of what remains goes to cat and the rest to tiles and words: with 14 bytes left, 7 go
    // here and 7 make three pairs, the last byte unused.
    payload.cat = FuzzShareTake(data, size, size / 2);
    while (size >= 2) {
        TileEntry tile;
        tile.i = data[0];
        tile.c = std::string(1, static_cast<char>(data[1]));
        tile.m = (data[0] & 1) != 0;
        payload.t.push_back(tile);
        WordEntry word;
        word.f = data[1];
        word.o.push_back(data[0] % 6);
        payload.w.push_back(word);
        data += 2;
        size -= 2;
    }
    const std::string link = ShareUrlBuilder("https://share.example").Build(payload, sender, "en");
    // Everything after the first "&l=" is decoded, so Build has to put l last, and the sender must
    // not bring an unescaped "&l=" before it.
    const auto l = link.find("&l=");
    if (l == std::string::npos) std::abort();
    const auto bytes = ShareUrlBuilder::FromBase64Url(link.substr(l + 3));
    if (!bytes) std::abort();
    const auto json = ShareUrlBuilder::Gunzip(*bytes);
    if (!json || *json != LevelDataSerializer::ToJson(payload)) std::abort();
    return 0;
}
