/*
 * Tests PNG encoding and decoding of Texture, in memory and through a file. Pixels go out through
 * EncodePng and back through DecodePng, and libpng's simplified API serves as an independent
 * reader and writer, so that a row flip made in both directions cannot cancel out unnoticed.
 * Damaged input has to give a null texture and an error text.
 */
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <cstdio>

#include "engine/render/RenderTypes.h"

using namespace Engine;

TEST(TexturePng, RoundTripKeepsPixelsAndOrientation) {
    // Width and height differ and each pixel gets its own colour and alpha, so swapped dimensions,
    // a mirrored axis or a lost alpha channel would break the comparison.
    auto tex = Texture::Create(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            tex->SetPixel(x, y, Color32(static_cast<std::uint8_t>(x * 80), static_cast<std::uint8_t>(y * 200), 7,
                                        static_cast<std::uint8_t>(100 + x)));
    auto png = tex->EncodePng();
    ASSERT_FALSE(png.empty());
    std::string err;
    auto back = Texture::DecodePng(png.data(), png.size(), &err);
    ASSERT_TRUE(back) << err;
    EXPECT_EQ(back->Width(), 3);
    EXPECT_EQ(back->Height(), 2);
    EXPECT_EQ(back->GetPixels32(), tex->GetPixels32());
}

TEST(TexturePng, FileRowsRunTopDownAndOtherFormatsExpand) {
    // In the file the first row is the top one: our row height-1.
    auto tex = Texture::Create(1, 2);
    tex->SetPixel(0, 1, Color32(255, 0, 0, 255));
    tex->SetPixel(0, 0, Color32(0, 0, 255, 255));
    auto png = tex->EncodePng();
    // The simplified API wants a zeroed struct with its version set before the first call.
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&img, png.data(), png.size()));
    img.format = PNG_FORMAT_RGBA;
    // The size macro works from the format, so the format has to be set first. One pixel wide and
    // two high in RGBA gives 8 bytes.
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr));
    EXPECT_EQ(rgba[0], 255);   // top row red
    // With four bytes to a pixel and one pixel to a row, the bottom row starts at byte 4 and its
    // blue is byte 6.
    EXPECT_EQ(rgba[6], 255);   // bottom row blue

    // Grey and grey+alpha files written by libpng itself come back as RGBA8.
    struct Case {
        const char* name;
        png_uint_32 format;
        std::vector<std::uint8_t> top, bottom;
        Color32 wantTop, wantBottom;
    };
    const Case cases[] = {
        {"grey", PNG_FORMAT_GRAY, {200}, {10}, Color32(200, 200, 200, 255), Color32(10, 10, 10, 255)},
        {"grey alpha", PNG_FORMAT_GA, {200, 50}, {10, 255}, Color32(200, 200, 200, 50), Color32(10, 10, 10, 255)},
        {"rgb", PNG_FORMAT_RGB, {1, 2, 3}, {4, 5, 6}, Color32(1, 2, 3, 255), Color32(4, 5, 6, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        png_image out{};
        out.version = PNG_IMAGE_VERSION;
        out.width = 1;
        out.height = 2;
        out.format = c.format;
        // libpng takes the rows top first, so the top pixel's bytes come first; for grey alpha the
        // buffer is 200, 50, 10, 255.
        std::vector<std::uint8_t> pixels = c.top;
        pixels.insert(pixels.end(), c.bottom.begin(), c.bottom.end());
        png_alloc_size_t size = 0;
        // This macro takes the image and the size by name, not by pointer, and stores in size the
        // bytes the file needs. The buffer is allocated from that before the real write.
        ASSERT_TRUE(png_image_write_get_memory_size(out, size, 0, pixels.data(), 0, nullptr));
        std::vector<std::uint8_t> file(size);
        ASSERT_TRUE(png_image_write_to_memory(&out, file.data(), &size, 0, pixels.data(), 0, nullptr));
        std::string err;
        auto back = Texture::DecodePng(file.data(), size, &err);
        ASSERT_TRUE(back) << err;
        EXPECT_EQ(back->GetPixel(0, 1), c.wantTop);
        EXPECT_EQ(back->GetPixel(0, 0), c.wantBottom);
    }
}

TEST(TexturePng, BadInputGivesAnErrorNotACrash) {
    auto good = Texture::Create(4, 4, Color32(1, 2, 3, 4))->EncodePng();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"not a png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"signature only", std::vector<std::uint8_t>(good.begin(), good.begin() + 8)},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
    };
    auto corrupt = good;
    corrupt[40] ^= 0xFF;   // inside the image data: CRC fails
    cases.push_back({"corrupt", corrupt});
    // A valid header asking for 100000 x 4 pixels (bytes 16..19 are the width; the CRC follows the chunk).
    auto huge = good;
    // The four bytes spell 0x000186A0 in big-endian order, which is 100000.
    huge[16] = 0x00;
    huge[17] = 0x01;
    huge[18] = 0x86;
    huge[19] = 0xA0;
    // A chunk's checksum covers its type and data but not its length: 4 + 13 = 17 bytes from
    // offset 12. It is stored at offset 29, high byte first. With a matching checksum the header
    // is well formed, so the refusal has to come from the dimensions.
    std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, huge.data() + 12, 17));
    for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    cases.push_back({"huge", huge});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        // In the empty case the size is 0 and the data pointer may be null.
        EXPECT_EQ(Texture::DecodePng(c.bytes.data(), c.bytes.size(), &err), nullptr);
        EXPECT_FALSE(err.empty());
        // The file also lacks the pixel data for such a width, so a null result alone would not
        // show that the dimensions were the reason; the message has to mention the size.
        if (std::string(c.name) == "huge") {
            EXPECT_NE(err.find("size"), std::string::npos) << err;
        }
    }
    std::string err;
    EXPECT_EQ(Texture::LoadPng("/nonexistent/file.png", &err), nullptr);
    EXPECT_FALSE(err.empty());
}

TEST(TexturePng, UnreadableTextureEncodesNothing) {
    auto tex = Texture::Create(2, 2, Color32(9, 9, 9, 9));
    tex->Apply(true);
    tex->ReleaseCpuPixels();
    EXPECT_TRUE(tex->EncodePng().empty());
    // The texture was filled with 9s, so getting the default colour shows that the old pixels are
    // no longer read.
    EXPECT_EQ(tex->GetPixel(0, 0), Color32());
}

TEST(TexturePng, WriteFileThenLoadByPath) {
    auto tex = Texture::Create(2, 1, Color32(10, 20, 30, 255));
    // The process id keeps test processes that run at the same time out of each other's directory.
    auto dir = std::string(testing::TempDir()) + "lexora-" + std::to_string(getpid());
    mkdir(dir.c_str(), 0700);
    auto path = dir + "/lexora_tex.png";
    ASSERT_TRUE(Texture::WriteFile(path, tex->EncodePng()));
    auto back = Texture::LoadPng(path);
    ASSERT_TRUE(back);
    // The texture's name is the file name without directory and extension.
    EXPECT_EQ(back->name, "lexora_tex");
    EXPECT_EQ(back->GetPixel(1, 0), Color32(10, 20, 30, 255));
    // The file goes first because rmdir removes only an empty directory.
    std::remove(path.c_str());
    rmdir(dir.c_str());
}
