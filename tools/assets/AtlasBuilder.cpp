// lexora_atlas_builder <out-dir> <svg-folder>…: each folder of hand-written SVGs becomes one sprite
// atlas, <out-dir>/<folder name>.png with its index <out-dir>/<folder name>.json.
//
// A folder may hold atlas.txt:
//   scale <pixels per SVG unit>            default 0.5 (a 256-unit view box becomes 128 pixels)
//   border <sprite> <left> <bottom> <right> <top>    nine-slice borders in SVG units
// Sprites are packed on shelves, tallest first, with transparent padding between them. The index
// gives each sprite's rectangle in pixels with the origin at the atlas's bottom-left corner (the
// engine's texture rows run bottom up), its pixels per unit (100 × scale, so a sprite's native size in
// UI units is its view box), its borders in pixels and its pivot. The output depends only on the sources.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kPadding = 4;
constexpr int kWidth = 1024;

struct Entry {
    std::string name;
    fs::path file;
    int w = 0, h = 0, x = 0, y = 0;   // y from the top while packing
    double border[4] = {0, 0, 0, 0};  // left, bottom, right, top in pixels
};

bool IsSpriteName(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

struct Options {
    double scale = 0.5;
    std::map<std::string, std::vector<double>> borders;   // in SVG units
};

bool ReadOptions(const fs::path& folder, Options* o) {
    std::ifstream in(folder / "atlas.txt");
    if (!in) return true;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string what;
        if (!(words >> what)) continue;
        if (what == "scale" && (words >> o->scale) && o->scale > 0 && o->scale <= 8) continue;
        if (what == "border") {
            std::string name;
            std::vector<double> b(4);
            if ((words >> name >> b[0] >> b[1] >> b[2] >> b[3]) && std::all_of(b.begin(), b.end(), [](double v) { return v >= 0; })) {
                o->borders[name] = b;
                continue;
            }
        }
        std::cerr << (folder / "atlas.txt").string() << ":" << n << ": cannot read '" << line << "'\n";
        return false;
    }
    return true;
}

// The SVG's size in its own units: width/height when given, else the view box.
bool SvgSize(RsvgHandle* h, double* w, double* hgt) {
    if (rsvg_handle_get_intrinsic_size_in_pixels(h, w, hgt) && *w > 0 && *hgt > 0) return true;
    gboolean hasW, hasH, hasViewBox;
    RsvgLength lw, lh;
    RsvgRectangle vb;
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
    if (!hasViewBox || vb.width <= 0 || vb.height <= 0) return false;
    *w = vb.width;
    *hgt = vb.height;
    return true;
}

std::string Num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

int BuildAtlas(const fs::path& folder, const fs::path& outDir) {
    const std::string atlas = folder.filename().string();
    Options options;
    if (!ReadOptions(folder, &options)) return 1;
    std::vector<Entry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".svg") continue;
        Entry e;
        e.name = it->path().stem().string();
        e.file = it->path();
        if (!IsSpriteName(e.name)) {
            std::cerr << e.file.string() << ": a sprite name is lower-case letters, digits and '_'\n";
            return 1;
        }
        entries.push_back(e);
    }
    if (ec || entries.empty()) {
        std::cerr << folder.string() << ": no SVG files\n";
        return 1;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });

    std::vector<RsvgHandle*> handles;
    auto release = [&] {
        for (auto* h : handles) g_object_unref(h);
    };
    for (auto& e : entries) {
        GError* err = nullptr;
        RsvgHandle* h = rsvg_handle_new_from_file(e.file.c_str(), &err);
        double w = 0, hgt = 0;
        if (!h || !SvgSize(h, &w, &hgt)) {
            std::cerr << e.file.string() << ": not a usable SVG" << (err ? std::string(": ") + err->message : "") << "\n";
            if (err) g_error_free(err);
            if (h) g_object_unref(h);
            release();
            return 1;
        }
        handles.push_back(h);
        e.w = std::max(1, static_cast<int>(std::lround(w * options.scale)));
        e.h = std::max(1, static_cast<int>(std::lround(hgt * options.scale)));
        if (e.w > kWidth - 2 * kPadding) {
            std::cerr << e.file.string() << ": wider than the atlas\n";
            release();
            return 1;
        }
        if (auto b = options.borders.find(e.name); b != options.borders.end()) {
            for (int i = 0; i < 4; ++i) e.border[i] = std::round(b->second[i] * options.scale);
            if (e.border[0] + e.border[2] > e.w || e.border[1] + e.border[3] > e.h) {
                std::cerr << e.file.string() << ": borders larger than the sprite\n";
                release();
                return 1;
            }
            options.borders.erase(b);
        }
    }
    for (const auto& [name, b] : options.borders) {
        std::cerr << (folder / "atlas.txt").string() << ": border for '" << name << "', which has no SVG\n";
        release();
        return 1;
    }

    // Shelves, tallest first (ties by name, so the layout never depends on the file system).
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return entries[a].h > entries[b].h; });
    int x = kPadding, y = kPadding, shelf = 0;
    for (std::size_t i : order) {
        Entry& e = entries[i];
        if (x + e.w + kPadding > kWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        e.x = x;
        e.y = y;
        x += e.w + kPadding;
        shelf = std::max(shelf, e.h);
    }
    // Whole rows of 64 pixels: GL ES 3 needs no power of two.
    const int height = (y + shelf + kPadding + 63) / 64 * 64;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, height);
    cairo_t* cr = cairo_create(surface);
    int failed = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        RsvgRectangle viewport{double(e.x), double(e.y), double(e.w), double(e.h)};
        GError* err = nullptr;
        if (!rsvg_handle_render_document(handles[i], cr, &viewport, &err)) {
            std::cerr << e.file.string() << ": cannot be drawn" << (err ? std::string(": ") + err->message : "") << "\n";
            if (err) g_error_free(err);
            failed = 1;
        }
    }
    release();
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    fs::create_directories(outDir, ec);
    const fs::path png = outDir / (atlas + ".png");
    if (!failed && cairo_surface_write_to_png(surface, png.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::cerr << png.string() << ": cannot be written\n";
        failed = 1;
    }
    cairo_surface_destroy(surface);
    if (failed) return 1;

    std::ostringstream json;
    const double ppu = 100.0 * options.scale;
    json << "{\n  \"atlas\": \"" << atlas << "\",\n  \"image\": \"" << atlas << ".png\",\n  \"width\": " << kWidth
         << ",\n  \"height\": " << height << ",\n  \"sprites\": [\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        json << "    {\"name\": \"" << e.name << "\", \"rect\": [" << e.x << ", " << (height - e.y - e.h) << ", " << e.w
             << ", " << e.h << "], \"pixelsPerUnit\": " << Num(ppu) << ", \"border\": [" << Num(e.border[0]) << ", "
             << Num(e.border[1]) << ", " << Num(e.border[2]) << ", " << Num(e.border[3]) << "], \"pivot\": [0.5, 0.5]}"
             << (i + 1 < entries.size() ? "," : "") << "\n";
    }
    json << "  ]\n}\n";
    const fs::path index = outDir / (atlas + ".json");
    const fs::path tmp = outDir / (atlas + ".json.tmp");
    {
        std::ofstream out(tmp);
        out << json.str();
        if (!out) {
            std::cerr << index.string() << ": cannot be written\n";
            return 1;
        }
    }
    fs::rename(tmp, index, ec);
    if (ec) {
        std::cerr << index.string() << ": cannot be written: " << ec.message() << "\n";
        return 1;
    }
    std::cout << "atlas builder: " << atlas << ": " << entries.size() << " sprites, " << kWidth << "x" << height << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: lexora_atlas_builder <out-dir> <svg-folder>...\n";
        return 2;
    }
    int failed = 0;
    for (int i = 2; i < argc; ++i) failed |= BuildAtlas(argv[i], argv[1]);
    if (failed) return 1;
    std::ofstream(fs::path(argv[1]) / ".stamp") << (argc - 2) << " atlases\n";
    return 0;
}
