/*
 * Holds the CPU side of what the renderer draws: textures with their pixels and PNG coding,
 * sprites, materials, draw-list signatures and render textures. A texture registers itself on
 * construction and leaves on destruction, so the memory accounts can walk the live ones under one
 * mutex. Pixel edits go unnoticed until Apply gives the texture a new version, which also enters
 * the signatures that RenderBackend compares to skip unchanged frames. Pixel rows are stored
 * bottom to top, so PNG reading and writing both flip them.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Resources.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <type_traits>
#include <unordered_set>

namespace Engine {

// ---- Texture ----

namespace {
// Every live texture, for the memory accounts.
struct TextureRegistry {
    // Guards `live`, since textures may be made, destroyed and counted on different threads.
    std::mutex mutex;
    std::unordered_set<const Texture*> live;
};
TextureRegistry& Registry() {
    static auto* registry = new TextureRegistry();   // textures may outlive static destruction
    return *registry;
}
void Register(const Texture* t) {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    r.live.insert(t);
}
}  // namespace

Texture::Texture() { Register(this); }

// Makes a texture that holds no pixels, only a function that can produce them. It is not readable,
// so GetPixel, SetPixel and EncodePng do nothing useful on it; the pixels come through
// LoadPixelsFromSource.
std::shared_ptr<Texture> Texture::FromPixelSource(int width, int height, std::function<std::vector<Color32>()> source) {
    auto texture = std::make_shared<Texture>();
    texture->_width = std::max(0, width);
    texture->_height = std::max(0, height);
    texture->_readable = false;
    texture->_pixelSource = std::move(source);
    return texture;
}

// A negative size becomes 0. The sizes are widened before multiplying, so the pixel count is not
// computed in int.
Texture::Texture(int width, int height, Color32 fill)
    : _width(std::max(0, width)), _height(std::max(0, height)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), fill) {
    Register(this);
}

Texture::Texture(const Texture& other)
    : name(other.name), filterMode(other.filterMode), wrapMode(other.wrapMode), use(other.use), _width(other._width),
      _height(other._height), _readable(other._readable), _renderTarget(other._renderTarget),
      _dropAfterUpload(other._dropAfterUpload), _version(other._version), _targetExtraBytes(other._targetExtraBytes),
      _pixels(other._pixels), _pixelSource(other._pixelSource) {
    Register(this);   // a copy has no GPU object of its own
}

// Assignment leaves gpuHandle alone, so this texture keeps its own GPU object. The new version
// marks that object's contents as out of date, whereas the copy constructor can take over the
// source's version.
Texture& Texture::operator=(const Texture& other) {
    if (this == &other) return *this;
    name = other.name;
    filterMode = other.filterMode;
    wrapMode = other.wrapMode;
    use = other.use;
    _width = other._width;
    _height = other._height;
    _readable = other._readable;
    _renderTarget = other._renderTarget;
    _dropAfterUpload = other._dropAfterUpload;
    _version = NextVersion();   // new pixels for this texture's GPU object
    _targetExtraBytes = other._targetExtraBytes;
    _pixels = other._pixels;
    _pixelSource = other._pixelSource;
    return *this;
}

// Leaves the registry before the members are destroyed, so a walk under the lock does not meet a
// texture whose pixels are already gone.
Texture::~Texture() {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    r.live.erase(this);
}

// Adds up the CPU and GPU bytes of the live textures by use. GPU bytes count only for textures
// that have a GPU object, and are worked out from size and settings, not asked of the driver.
std::map<TextureUse, TextureMemory> Texture::MemoryByUse() {
    std::map<TextureUse, TextureMemory> out;
    // Each use gets an entry up front, so one without textures is reported as zeros.
    for (auto use : {TextureUse::Other, TextureUse::SpriteAtlas, TextureUse::GlyphAtlas, TextureUse::RenderTarget})
        out[use] = {};
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    for (const Texture* t : r.live) {
        TextureMemory& m = out[t->use];
        ++m.textures;
        // Capacity, not size, because reserved memory is held even when no pixel uses it.
        m.cpuBytes += t->_pixels.capacity() * sizeof(Color32);
        if (!t->gpuHandle) continue;
        std::size_t gpu = static_cast<std::size_t>(t->_width) * static_cast<std::size_t>(t->_height) * sizeof(Color32);
        // A full mip chain adds about a third. A 1024 by 1024 texture of 4,194,304 bytes gains
        // 1,398,101 and counts as 5,592,405.
        if (t->filterMode == FilterMode::Trilinear) gpu += gpu / 3;
        m.gpuBytes += gpu + t->_targetExtraBytes;
    }
    return out;
}

// The registry's mutex is held during the whole walk and is not recursive, so `visit` must not
// create, copy or destroy a texture or call MemoryByUse.
void Texture::ForEachLive(const std::function<void(Texture&)>& visit) {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    for (const Texture* t : r.live) visit(*const_cast<Texture*>(t));
}

const char* Texture::UseName(TextureUse use) {
    switch (use) {
        case TextureUse::Other: return "other textures";
        case TextureUse::SpriteAtlas: return "sprite atlases";
        case TextureUse::GlyphAtlas: return "glyph atlases";
        case TextureUse::RenderTarget: return "render targets";
    }
    return "?";
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color32 fill) {
    return std::make_shared<Texture>(width, height, fill);
}

// Coordinates outside the image are clamped to its edge: in a texture 4 wide, x = -3 reads column
// 0 and x = 9 reads column 3. An unreadable or empty texture gives a default Color32.
Color32 Texture::GetPixel(int x, int y) const {
    if (!_readable || _pixels.empty()) return Color32();
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[static_cast<std::size_t>(y) * _width + x];
}

// Unlike GetPixel this ignores coordinates outside the image, as clamping would paint the edge.
// The version stays the same until Apply is called.
void Texture::SetPixel(int x, int y, Color32 c) {
    if (!_readable || x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[static_cast<std::size_t>(y) * _width + x] = c;
}

// Takes the whole image or nothing: a count other than width times height leaves the old pixels in
// place. Apply has to follow here too.
void Texture::SetPixels32(std::vector<Color32> pixels) {
    if (!_readable || pixels.size() != static_cast<std::size_t>(_width) * _height) return;
    _pixels = std::move(pixels);
}

// One counter serves all textures, so no two calls return the same number. Relaxed order is enough
// because only uniqueness matters; the counter does not publish the pixels to other threads.
std::uint64_t Texture::NextVersion() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Texture::NoteContentChanged() { _version = NextVersion(); }

// With `makeNoLongerReadable` the pixels are only marked for dropping; they stay readable until
// ReleaseCpuPixels runs. A later call with false does not take the mark back.
void Texture::Apply(bool makeNoLongerReadable) {
    _version = NextVersion();
    if (makeNoLongerReadable) _dropAfterUpload = true;
}

// Discards the contents even when the size stays the same. An ordinary texture gets cleared pixels
// and is readable again, also after ReleaseCpuPixels; a render target keeps no CPU pixels and
// stays unreadable.
void Texture::Reinitialize(int width, int height) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    _pixels.assign(static_cast<std::size_t>(_width) * _height, Color32());
    _readable = !_renderTarget;
    if (_renderTarget) _pixels.clear();
    _version = NextVersion();
}

// Calls the source anew each time and stores nothing. An empty result means there is no source or
// it produced the wrong number of pixels.
std::vector<Color32> Texture::LoadPixelsFromSource() const {
    if (!_pixelSource) return {};
    auto px = _pixelSource();
    if (px.size() != static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)) return {};
    return px;
}

// Clearing alone would keep the memory, so the vector is also asked to shrink. Width, height and
// version stay, as the GPU copy is still current.
void Texture::ReleaseCpuPixels() {
    _pixels.clear();
    _pixels.shrink_to_fit();
    _readable = false;
}

namespace {

// The reading position within PNG bytes that the caller owns; they have to outlive the decode.
struct PngReadState {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

void PngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* s = static_cast<PngReadState*>(png_get_io_ptr(png));
    // Compares with what is left instead of adding to `pos`, so a large count cannot wrap around.
    // png_error does not return, so the copy below runs only with enough data.
    if (s->size - s->pos < count) png_error(png, "truncated PNG data");
    std::memcpy(out, s->data + s->pos, count);
    s->pos += count;
}

// Appends to the output vector, so the encoded size need not be known beforehand.
void PngWrite(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

// Empty but needed: given a null flush function, libpng may install its own, which treats the I/O
// pointer as a FILE.
void PngFlush(png_structp) {}

// libpng requires that its error handler does not return. The message is stored for the caller,
// then control jumps to the setjmp in DecodeInto or EncodeInto, which frees the libpng structs.
void PngError(png_structp png, png_const_charp message) {
    auto* err = static_cast<std::string*>(png_get_error_ptr(png));
    if (err) *err = message;
    png_longjmp(png, 1);
}

// Drops warnings, which libpng would otherwise print to stderr.
void PngWarning(png_structp, png_const_charp) {}

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Kept out of the function with setjmp so nothing with a destructor lives across the longjmp.
bool DecodeInto(const std::uint8_t* data, std::size_t size, std::vector<Color32>& pixels, png_uint_32& w,
                png_uint_32& h, std::string& err, std::vector<png_bytep>& rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &err, PngError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngReadState state{data, size, 0};
    // Any png_error below lands here. The vectors and the error text belong to the caller, so the
    // jump skips no destructor of theirs.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &state, PngRead);
    png_read_info(png, info);
    w = png_get_image_width(png, info);
    h = png_get_image_height(png, info);
    // Bounded so a hostile header cannot ask for gigabytes.
    if (w == 0 || h == 0 || w > 8192 || h > 8192) png_error(png, "PNG size out of range");
    // The transforms turn each PNG layout into four 8-bit channels. 8-bit grey without
    // transparency goes from 1 byte a pixel to 3 by the grey step and to 4 by the filler; a
    // palette image with tRNS gets its alpha from that chunk and needs no filler.
    int colorType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Lets png_read_image make all the passes an interlaced file needs.
    png_set_interlace_handling(png);
    // Applies the chosen transforms to `info`; without it the row size checked next would still
    // describe the file's own layout.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) png_error(png, "unsupported PNG layout");
    // Allocated only after the checks, so at most 8192 by 8192 pixels, 256 MiB. Neither vector may
    // be resized after this, because libpng writes through pointers into them.
    pixels.resize(static_cast<std::size_t>(w) * h);
    rows.resize(h);
    // PNG rows run top to bottom; ours bottom to top.
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = reinterpret_cast<png_bytep>(pixels.data() + static_cast<std::size_t>(h - 1 - y) * w);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool EncodeInto(int width, int height, const Color32* pixels, std::vector<std::uint8_t>& out,
                std::vector<png_bytep>& rows) {
    std::string err;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, PngError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The same flip as in decoding: with a height of 3, PNG row 0 is taken from pixel row 2, which
    // is the top of the image.
    rows.resize(height);
    for (int y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(
            reinterpret_cast<const png_byte*>(pixels + static_cast<std::size_t>(height - 1 - y) * width));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::shared_ptr<Texture> Texture::DecodePng(const std::uint8_t* data, std::size_t size, std::string* error) {
    // The length is tested first because the signature check reads 8 bytes.
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        SetError(error, "not a PNG");
        return nullptr;
    }
    std::vector<Color32> pixels;
    std::vector<png_bytep> rows;
    png_uint_32 w = 0, h = 0;
    // The text reported when decoding fails without a message from libpng, such as when a struct
    // cannot be allocated.
    std::string err = "corrupt PNG";
    if (!DecodeInto(data, size, pixels, w, h, err, rows)) {
        SetError(error, err);
        return nullptr;
    }
    auto tex = std::make_shared<Texture>();
    tex->_width = static_cast<int>(w);
    tex->_height = static_cast<int>(h);
    tex->_pixels = std::move(pixels);
    return tex;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path, std::string* error) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) {
        SetError(error, "cannot open " + path);
        return nullptr;
    }
    auto tex = DecodePng(bytes->data(), bytes->size(), error);
    // The name is the file name without folder and extension: "ui/board.png" gives "board".
    if (tex) tex->name = std::filesystem::path(path).stem().string();
    return tex;
}

std::vector<std::uint8_t> Texture::EncodePng(int width, int height, const Color32* pixels) {
    std::vector<std::uint8_t> out;
    if (width <= 0 || height <= 0 || !pixels) return out;
    std::vector<png_bytep> rows;
    // A failed encode may leave half a file in `out`. Clearing it makes an empty result the one
    // sign of failure, which WriteFile then refuses to write.
    if (!EncodeInto(width, height, pixels, out, rows)) out.clear();
    return out;
}

std::vector<std::uint8_t> Texture::EncodePng() const {
    if (!_readable || _pixels.empty()) return {};
    return EncodePng(_width, _height, _pixels.data());
}

// Writes a temporary file beside the target and renames it over the target at the end. A failed
// write therefore leaves an existing file as it was, and the temporary one is removed.
bool Texture::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return false;
    std::error_code ec;
    std::filesystem::path target(path);
    // An error here is not looked at, because opening the file below then fails as well.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::filesystem::path tmp = target;
    // Appended to the full name, so "shot.png" becomes "shot.png.tmp" in the same folder, where a
    // rename does not have to cross file systems.
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        // The flush pushes buffered bytes out first, so a full disk shows up here and not after
        // the rename.
        if (!out) {
            out.close();
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, target, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

// ---- Sprite ----

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
    auto s = std::make_shared<Sprite>();
    // Read before the next line moves the pointer away.
    if (texture) s->name = texture->name;
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    // Zero, negative and NaN values all fail the test and become 100, so the sprite's value is a
    // usable divisor.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->border = border;
    return s;
}

// Turns the rect from texels into 0 to 1 coordinates: (64, 32, 128, 64) in a 256 by 128 texture
// gives (0.25, 0.25, 0.5, 0.5). With no texture or an empty one it returns the full range and
// avoids dividing by zero.
Rect Sprite::UVRect() const {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return Rect(0, 0, 1, 1);
    float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}

// x and z are divided by the width, y and w by the height. A border of 8 on each side of a 64 by
// 32 texture gives (0.125, 0.25, 0.125, 0.25).
Vector4 Sprite::UVBorder() const {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {};
    float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    return Vector4(border.x / w, border.y / h, border.z / w, border.w / h);
}

// ---- Material ----

void Material::SetTextureScale(const std::string& prop, Vector2 s) {
    // One "_ST" vector holds the scale in x and y and the offset in z and w. The old value is read
    // first so that the offset survives; when unset it starts from scale 1 and offset 0.
    Vector4 st = HasProperty(prop + "_ST") ? GetVector(prop + "_ST") : Vector4(1, 1, 0, 0);
    st.x = s.x;
    st.y = s.y;
    SetVector(prop + "_ST", st);
}

void Material::SetTextureOffset(const std::string& prop, Vector2 o) {
    Vector4 st = HasProperty(prop + "_ST") ? GetVector(prop + "_ST") : Vector4(1, 1, 0, 0);
    st.z = o.x;
    st.w = o.y;
    SetVector(prop + "_ST", st);
}

// An unset property reads as 0; HasProperty tells that apart from a stored 0.
float Material::GetFloat(const std::string& prop) const {
    auto it = _floats.find(prop);
    return it == _floats.end() ? 0.0f : it->second;
}

// Vectors and colours stand in for each other: a name stored only as a colour is returned as r, g,
// b, a. GetColor does the reverse, and each looks in its own map first.
Vector4 Material::GetVector(const std::string& prop) const {
    auto it = _vectors.find(prop);
    if (it != _vectors.end()) return it->second;
    auto c = _colors.find(prop);
    if (c != _colors.end()) return Vector4(c->second.r, c->second.g, c->second.b, c->second.a);
    return {};
}

Color Material::GetColor(const std::string& prop) const {
    auto it = _colors.find(prop);
    if (it != _colors.end()) return it->second;
    auto v = _vectors.find(prop);
    if (v != _vectors.end()) return Color(v->second.x, v->second.y, v->second.z, v->second.w);
    // An unset "_Color" reads as white, any other unset name as transparent.
    return prop == "_Color" ? Color::White() : Color::Clear();
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& prop) const {
    auto it = _textures.find(prop);
    return it == _textures.end() ? nullptr : it->second;
}

bool Material::HasProperty(const std::string& prop) const {
    return _floats.count(prop) || _vectors.count(prop) || _colors.count(prop) || _textures.count(prop);
}

// ---- Draw-list signature ----

namespace {

// A running 64-bit hash. The order of calls matters, so the signing functions must feed the same
// fields in the same order each time. It is not cryptographic: equal signatures are taken to mean
// equal content.
struct Signer {
    std::uint64_t h = 0x243F6A8885A308D3ull;
    void Word(std::uint64_t v) {
        h = (h ^ v) * 0xFF51AFD7ED558CCDull;
        // The multiplication carries differences upward only; the shift brings them back to the
        // low bits.
        h ^= h >> 29;
    }
    // Hashes the raw bytes of a value, hence the check that the type can be copied that way.
    template <class T> void Plain(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof v);
    }
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            Word(w);
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, p + i, size - i);
        // The tail has at most 7 bytes, so on a little-endian machine the top byte is free for the
        // size. For 13 bytes, one full word is followed by 5 tail bytes with 13 on top; this
        // separates inputs that differ only in trailing zeros.
        Word(tail ^ (static_cast<std::uint64_t>(size) << 56));
    }
    void Text(const std::string& s) { Bytes(s.data(), s.size()); }
    // The pixels are not hashed; the address and the version stand for them. A change made without
    // Apply or NoteContentChanged therefore leaves the signature as it was.
    void TextureRef(const Texture* t) {
        Word(reinterpret_cast<std::uintptr_t>(t));
        if (!t) return;
        Word(t->Version());
        Word(static_cast<std::uint64_t>(t->filterMode) << 8 | static_cast<std::uint64_t>(t->wrapMode));
    }
    void MaterialRef(const Material* m) {
        // The address is signed along with the contents, so two equal materials differ, and
        // editing one in place is noticed too.
        Word(reinterpret_cast<std::uintptr_t>(m));
        if (!m) return;
        Text(m->shader);
        for (const auto& k : m->Keywords()) Text(k);
        for (const auto& [name, v] : m->Floats()) { Text(name); Plain(v); }
        for (const auto& [name, v] : m->Vectors()) { Text(name); Plain(v); }
        for (const auto& [name, v] : m->Colors()) { Text(name); Plain(v); }
        for (const auto& [name, t] : m->Textures()) { Text(name); TextureRef(t.get()); }
    }
};

}  // namespace

namespace {

void SignBatch(Signer& s, const DrawBatch& b) {
    if (b.mesh) {
        // The vertex count goes in ahead of the data, which marks where the vertices end; a batch
        // without a mesh signs 0 here.
        s.Word(b.mesh->vertices.size());
        s.Bytes(b.mesh->vertices.data(), b.mesh->vertices.size() * sizeof(UIVertex));
        s.Bytes(b.mesh->indices.data(), b.mesh->indices.size() * sizeof(std::uint32_t));
    } else {
        s.Word(0);
    }
    s.MaterialRef(b.material.get());
    s.TextureRef(b.texture.get());
    s.Plain(b.alpha);
    // Packs four fields into one word, so blend and stencil must each stay below 256. Values 1 and
    // 2 with colour writes and a clip rect give 0x30201.
    s.Word(static_cast<std::uint64_t>(b.blend) | static_cast<std::uint64_t>(b.stencil) << 8 |
           static_cast<std::uint64_t>(b.colorWrite) << 16 | static_cast<std::uint64_t>(b.clipRect.has_value()) << 17);
    if (b.clipRect) s.Plain(*b.clipRect);
    s.Word(static_cast<std::uint64_t>(b.stencilRef));
    s.Plain(b.model);
    // The added 1 keeps no keyword list, 0, apart from an empty one, 1.
    s.Word(b.keywords ? b.keywords->size() + 1 : 0);
    if (b.keywords)
        for (const auto& k : *b.keywords) s.Text(k);
}

}  // namespace

std::uint64_t DrawListSignature(const DrawList& list) {
    Signer s;
    // Presence is signed before each optional value, so a missing value cannot be mistaken for the
    // field after it.
    s.Word(list.clearColor.has_value());
    if (list.clearColor) s.Plain(*list.clearColor);
    s.Word(list.projection.has_value());
    if (list.projection) s.Plain(*list.projection);
    s.Word(list.batches.size());
    for (const auto& b : list.batches) {
        SignBatch(s, b);
        // Signed here and not in SignBatch, so DrawBatchSignature does not change when only the
        // sort key does.
        s.Word(static_cast<std::uint64_t>(b.sortKey));
    }
    return s.h;
}

std::uint64_t DrawBatchSignature(const DrawBatch& batch) {
    Signer s;
    SignBatch(s, batch);
    return s.h;
}

// ---- RenderTexture ----

RenderTexture::RenderTexture(int width, int height, int depthBits, int antiAliasing)
    : _width(std::max(1, width)), _height(std::max(1, height)),
      _depthBits(depthBits <= 0 ? 0 : depthBits <= 8 ? 8 : (depthBits <= 16 ? 16 : 24)),
      _antiAliasing(antiAliasing >= 4 ? 4 : (antiAliasing >= 2 ? 2 : 1)),
      _color(std::make_shared<Texture>()) {
    _color->_width = _width;
    _color->_height = _height;
    _color->_readable = false;
    _color->_renderTarget = true;
    _color->use = TextureUse::RenderTarget;
    const std::size_t pixels = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
    // Bytes per pixel of the depth buffer; 24 bits are counted as 4 bytes.
    const std::size_t depth = _depthBits >= 24 ? 4 : _depthBits > 8 ? 2 : _depthBits > 0 ? 1 : 0;
    // Multisampled: a colour and a depth buffer of `samples` each beside the resolved texture.
    _color->_targetExtraBytes = pixels * (_antiAliasing > 1 ? (4 + depth) * _antiAliasing : depth);
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits, int antiAliasing) {
    return std::make_shared<RenderTexture>(width, height, depthBits, antiAliasing);
}

}  // namespace Engine
