/*
 * Opens resource packs as bundles and keeps their files in a disk cache addressed by key and
 * content hash. A fetch ends at once when it is refused or the version is on disk; otherwise it
 * downloads, and polling stores the bytes, opens them from disk and hands over the bundle. Open
 * bundles are counted in a shared static state, which is what stops the cache from deleting a file
 * still in use. The functions take no locks, so calls belong on one thread.
 */
#include "framework/bundles/AssetBundle.h"

#include <fstream>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/net/Http.h"
#include "framework/bundles/BundleNames.h"
#include "framework/core/OstrelJson.h"

namespace Quenor::Ostrel {

namespace {

namespace fs = std::filesystem;

struct CacheState {
    std::optional<std::string> folder;
    // A multiset, because the same version can be open in several bundles at once; each one adds
    // its own entry.
    std::multiset<std::pair<std::string, std::string>> inUse;   // (cache key, hash) of open bundles
};

CacheState& CS() {
    static CacheState s;
    return s;
}

// Key and hash become a folder and a file name, so both are checked before a path is built from
// them. The hash must equal its own parsed form: text that ParseHash() would change, or cannot
// read, is refused.
bool Usable(const std::string& cacheKey, const std::string& hash) {
    return AssetBundleNames::IsSafeCacheKey(cacheKey) && AssetBundleNames::ParseHash(hash) == hash;
}

// Key "k" and hash "h" give <Folder()>/k/h.lxpk. Call Usable() first, as this checks nothing
// itself.
fs::path VersionFile(const std::string& cacheKey, const std::string& hash) {
    return fs::path(BundleCache::Folder()) / cacheKey / (hash + ".lxpk");
}

}  // namespace

std::shared_ptr<Engine::Texture> BundleAssetType<Engine::Texture>::From(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    auto texture = Engine::Texture::DecodePng(bytes.data(), bytes.size());
    // Bytes that do not decode give null, which goes back to the caller of LoadAsset() as it is.
    if (texture) texture->name = name;
    return texture;
}

std::shared_ptr<std::string> BundleAssetType<std::string>::From(const std::vector<std::uint8_t>& bytes, const std::string&) {
    return std::make_shared<std::string>(bytes.begin(), bytes.end());
}

std::shared_ptr<JsonObject> BundleAssetType<JsonObject>::From(const std::vector<std::uint8_t>& bytes, const std::string&) {
    // The view carries its length, as the bytes have no terminating zero. A std::exception thrown
    // by the parser is turned into null by LoadAsset().
    return std::make_shared<JsonObject>(OstrelJson::Deserialize(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

AssetBundle::AssetBundle(std::string cacheKey, std::string hash, std::unique_ptr<Engine::ResourcePack> pack)
    : _cacheKey(std::move(cacheKey)), _hash(std::move(hash)), _pack(std::move(pack)) {
    // Track() reads the key and hash, which the initialiser list has set by now; it copies them
    // and does not keep the pointer.
    BundleCache::Track(this, true);
}

AssetBundle::~AssetBundle() { Unload(); }

void AssetBundle::Unload() {
    // The pack doubles as the open flag. An Unload() followed by the destructor therefore takes
    // only one entry off the count.
    if (!_pack) return;
    // The pack is let go before the version is marked free, so nobody is told the file may be
    // removed while this bundle still holds it.
    _pack.reset();
    BundleCache::Track(this, false);
}

bool AssetBundle::Contains(const std::string& name) const { return _pack && _pack->Find(name); }

std::optional<std::vector<std::uint8_t>> AssetBundle::Read(const std::string& name) const {
    if (!_pack) return std::nullopt;
    return _pack->Read(name);
}

// ---- the cache ----

std::string BundleCache::Folder() {
    auto& s = CS();
    if (s.folder) return *s.folder;
    return (fs::path(Engine::Application::TemporaryCachePath()) / FOLDER).string();
}

void BundleCache::SetFolder(std::optional<std::string> folder) { CS().folder = std::move(folder); }

void BundleCache::Track(AssetBundle* bundle, bool open) {
    auto& inUse = CS().inUse;
    auto version = std::make_pair(bundle->CacheKey(), bundle->Hash());
    if (open) {
        inUse.insert(version);
    } else if (auto it = inUse.find(version); it != inUse.end()) {
        // Erasing by iterator takes off one entry. Erasing by value would drop all equal ones and
        // mark the version free while a second bundle still reads it. A bundle that outlived
        // Reset() finds no entry and changes nothing.
        inUse.erase(it);
    }
}

bool BundleCache::IsVersionCached(const std::string& cacheKey, const std::string& hash) {
    // With an error_code the check gives false for a missing or unreadable path instead of
    // throwing.
    std::error_code ec;
    return Usable(cacheKey, hash) && fs::is_regular_file(VersionFile(cacheKey, hash), ec);
}

bool BundleCache::ClearCachedVersion(const std::string& cacheKey, const std::string& hash) {
    if (!Usable(cacheKey, hash)) return false;
    if (CS().inUse.count({cacheKey, hash})) return false;
    std::error_code ec;
    // A file that is not there is no error for remove(), so clearing a version that was never
    // cached returns true.
    fs::remove(VersionFile(cacheKey, hash), ec);
    if (ec) return false;
    fs::remove(VersionFile(cacheKey, hash).parent_path(), ec);   // only when empty
    return true;
}

bool BundleCache::ClearCache() {
    std::error_code ec;
    bool all = true;
    // A cache folder that does not exist gives an empty loop, so there was nothing to clear and
    // the result stays true.
    for (const auto& keyFolder : fs::directory_iterator(Folder(), ec)) {
        std::error_code inner;
        for (const auto& file : fs::directory_iterator(keyFolder.path(), inner)) {
            const std::string key = keyFolder.path().filename().string();
            // stem() takes off the last extension, so "<hash>.lxpk" gives the hash back.
            const std::string hash = file.path().stem().string();
            if (!ClearCachedVersion(key, hash)) {
                std::error_code removed;
                // Files that are no version of ours go too.
                if (Usable(key, hash) || !fs::remove(file.path(), removed)) all = false;
            }
        }
        fs::remove(keyFolder.path(), inner);
    }
    return all;
}

std::shared_ptr<AssetBundle> BundleCache::Open(const std::string& cacheKey, const std::string& hash, std::string* error) {
    if (!IsVersionCached(cacheKey, hash)) {
        // Sets this case apart from a file that is there but does not open, where the pack's own
        // message is passed on.
        if (error) *error = "Not cached";
        return nullptr;
    }
    auto pack = Engine::ResourcePack::Open(VersionFile(cacheKey, hash), error);
    if (!pack) return nullptr;
    return std::make_shared<AssetBundle>(cacheKey, hash, std::move(pack));
}

bool BundleCache::Store(const std::string& cacheKey, const std::string& hash, const std::string& bytes) {
    // The bytes are hashed before anything touches the disk, so a reply for another version leaves
    // no trace.
    if (!Usable(cacheKey, hash) || AssetBundleNames::ContentHash(bytes) != hash) return false;
    const fs::path file = VersionFile(cacheKey, hash);
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Written under another name in the same folder and then renamed: a write cut short before the
    // rename leaves only the .part file, which IsVersionCached() does not look for.
    const fs::path temporary = file.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    fs::rename(temporary, file, ec);
    if (ec) fs::remove(temporary, ec);
    return !ec;
}

std::shared_ptr<BundleCacheRequest> BundleCache::Fetch(const std::string& url, const std::string& cacheKey,
                                                       const std::string& hash, int timeoutSeconds) {
    auto request = std::make_shared<BundleCacheRequest>();
    request->_cacheKey = cacheKey;
    request->_hash = hash;
    if (!Usable(cacheKey, hash)) {
        request->_done = true;
        request->_response.result = Engine::HttpResult::ConnectionError;
        request->_response.error = "Refused cache key or hash";
        return request;
    }
    // Checked before the address, so a version on disk opens whatever the url is.
    if (IsVersionCached(cacheKey, hash)) {
        request->_done = true;
        std::string error;
        request->_bundle = Open(cacheKey, hash, &error);
        // A cached file that does not open ends as an error and is not downloaded again here; the
        // caller has to clear that version before a new fetch can replace it.
        request->_response.result = request->_bundle ? Engine::HttpResult::Success : Engine::HttpResult::ConnectionError;
        request->_response.error = error;
        return request;
    }
    if (!Engine::Http::IsSecureOrLoopback(url)) {
        request->_done = true;
        request->_response.result = Engine::HttpResult::ConnectionError;
        request->_response.error = "Refused server address (https only)";
        return request;
    }
    request->_op = Engine::Http::Get(url, timeoutSeconds > 0 ? timeoutSeconds : 0);
    return request;
}

bool BundleCacheRequest::Poll() {
    if (_done) return true;
    if (!_op || !_op->IsDone()) return false;
    // Set before the reply is handled, so a later Poll() returns at once and does not store the
    // bytes twice.
    _done = true;
    _response = _op->Response();
    _op.reset();
    if (!_response.Succeeded()) return true;
    // The reply is taken only when it is the version asked for and a bundle.
    if (BundleCache::Store(_cacheKey, _hash, _response.body)) {
        _bundle = BundleCache::Open(_cacheKey, _hash);
        // The hash matched but the file is no bundle. Left in place, it would make each later
        // Fetch() stop at the cached branch.
        if (!_bundle) BundleCache::ClearCachedVersion(_cacheKey, _hash);
    }
    // The bytes are on disk or refused by now; result, status and error stay readable without
    // holding the whole download in memory.
    _response.body.clear();
    return true;
}

void BundleCacheRequest::Abort() {
    if (_op) _op->Abort();
}

// Bundles still open lose their protection: their versions can be cleared from here on.
void BundleCache::Reset() { CS() = CacheState{}; }

}  // namespace Quenor::Ostrel
