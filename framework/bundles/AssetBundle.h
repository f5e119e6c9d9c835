// Our asset bundles and their disk cache.
//
// A bundle is a resource pack (engine/core/ResourcePack) of data only: PNG images, texts and JSON,
// read by name; nothing in it is ever run. The cache keeps versions by (cache key, hash) as
// <cache folder>/AssetBundles/<cache key>/<hash>.lxpk; a version comes in only when the bytes'
// content hash is the hash asked for, and a version that a loaded bundle still uses refuses removal.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/ResourcePack.h"
#include "engine/net/Http.h"
#include "engine/render/RenderTypes.h"
#include "framework/core/JsonObject.h"

namespace Quenor::Ostrel {

class AssetBundle;

// What T a bundle gives an asset as, and the name its warnings use.
template <class T> struct BundleAssetType;
template <> struct BundleAssetType<Engine::Texture> {
    static constexpr const char* Name = "Texture2D";
    static std::shared_ptr<Engine::Texture> From(const std::vector<std::uint8_t>& bytes, const std::string& name);
};
template <> struct BundleAssetType<std::string> {
    static constexpr const char* Name = "TextAsset";
    static std::shared_ptr<std::string> From(const std::vector<std::uint8_t>& bytes, const std::string& name);
};
template <> struct BundleAssetType<JsonObject> {
    static constexpr const char* Name = "JsonAsset";
    static std::shared_ptr<JsonObject> From(const std::vector<std::uint8_t>& bytes, const std::string& name);
};

class AssetBundle {
public:
    AssetBundle(std::string cacheKey, std::string hash, std::unique_ptr<Engine::ResourcePack> pack);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& CacheKey() const { return _cacheKey; }
    const std::string& Hash() const { return _hash; }
    // The named asset as T; none when the bundle has no such entry, it is unloaded, or the bytes do
    // not read as T. Throws nothing.
    template <class T> std::shared_ptr<T> LoadAsset(const std::string& name) const {
        auto bytes = Read(name);
        if (!bytes) return nullptr;
        try {
            return BundleAssetType<T>::From(*bytes, name);
        } catch (const std::exception&) {
            return nullptr;
        }
    }
    bool Contains(const std::string& name) const;
    // Closes the pack; the assets loaded from it are the callers'.
    void Unload();
    bool IsLoaded() const { return static_cast<bool>(_pack); }

private:
    std::optional<std::vector<std::uint8_t>> Read(const std::string& name) const;

    std::string _cacheKey, _hash;
    std::unique_ptr<Engine::ResourcePack> _pack;
};

// One fetch through the cache: from the disk when the version is there, else downloaded, checked
// and stored. Polled on the main thread.
class BundleCacheRequest {
public:
    // True once finished (the first true call finishes it).
    bool Poll();
    // A finished request: how the transfer went (Success for a cache hit), and the bundle, which is
    // none when the bytes are not that version or not a bundle (the transfer still succeeded).
    const Engine::HttpResponse& Response() const { return _response; }
    std::shared_ptr<AssetBundle> Bundle() const { return _bundle; }
    void Abort();

private:
    friend class BundleCache;
    std::string _cacheKey, _hash;
    std::shared_ptr<Engine::HttpOperation> _op;
    bool _done = false;
    Engine::HttpResponse _response;
    std::shared_ptr<AssetBundle> _bundle;
};

class BundleCache {
public:
    static constexpr const char* FOLDER = "AssetBundles";

    // <cache folder>/AssetBundles unless set (tests).
    static std::string Folder();
    static void SetFolder(std::optional<std::string> folder);

    static bool IsVersionCached(const std::string& cacheKey, const std::string& hash);
    // False when the version is in use (or the file cannot be removed); true when it is gone.
    static bool ClearCachedVersion(const std::string& cacheKey, const std::string& hash);
    // Every version not in use; false when some stayed.
    static bool ClearCache();
    // An unsafe key or a hash that is not one is refused at once (a connection error).
    static std::shared_ptr<BundleCacheRequest> Fetch(const std::string& url, const std::string& cacheKey,
                                                     const std::string& hash, int timeoutSeconds);
    // The cached version opened at once; none when it is not cached or does not open.
    static std::shared_ptr<AssetBundle> Open(const std::string& cacheKey, const std::string& hash, std::string* error = nullptr);
    // Keeps the bytes as that version when they are it; false otherwise.
    static bool Store(const std::string& cacheKey, const std::string& hash, const std::string& bytes);
    static void Reset();   // tests: forgets the versions in use and the folder setting

private:
    friend class AssetBundle;
    static void Track(AssetBundle* bundle, bool open);
};

}  // namespace Quenor::Ostrel
