// The social network's app events and login. The facade forwards to one back-end chosen on first
// use; a stored social user id counts as logged in only once the service confirms a valid token.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

// Values are tested as bits, so a further flag needs its own power of two.
enum class FacebookLoginFlags { None = 0, FriendList = 1 };

// One friend as read from a reply entry; a field whose key was absent stays empty.
struct FacebookFriendData {
    std::string Id;
    std::string Name;
    std::string PictureUrl;
};

using FacebookLoginCallback = std::function<void(std::optional<std::string>)>;
using FacebookFriendsCallback = std::function<void(const std::vector<FacebookFriendData>&)>;
using FacebookProfileCallback = std::function<void(const std::vector<std::string>&, const std::string&)>;

// The contract that both back-ends fulfil, so the facade can forward without knowing which one it
// holds. Replies may arrive during the call or later, and callers must not rely on either.
class BaseFacebookManager {
public:
    virtual ~BaseFacebookManager() = default;
    virtual void Init() = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogIAPEvent(const std::string& name, float revenue, const std::string& currency) = 0;
    virtual void LogAdImpression(float revenue) = 0;
    virtual void Login(FacebookLoginFlags flags, FacebookLoginCallback callback) = 0;
    virtual void Login(FacebookLoginCallback callback) = 0;
    virtual void Logout(std::function<void()> callback) = 0;
    virtual void GetUserNameAndPicture(FacebookProfileCallback callback) = 0;
    virtual void GetFriendList(FacebookFriendsCallback callback) = 0;
    virtual bool IsLoggedIn() = 0;
    virtual bool IsInitialized() = 0;

protected:
    // Holds the latest Login callback of the live manager until its reply lambda runs it. The
    // placeholder calls its argument directly and leaves this empty.
    FacebookLoginCallback _LoginCallback;
};

// The live back-end. Its only state of its own is the inherited login callback; whether the user
// is logged in or the service is ready is asked anew on each call.
class FacebookSDKManager : public BaseFacebookManager {
public:
    void Init() override;
    void LogEvent(const std::string& name) override;
    void LogIAPEvent(const std::string& name, float revenue, const std::string& currency) override;
    void LogAdImpression(float revenue) override;
    void Login(FacebookLoginFlags flags, FacebookLoginCallback callback) override;
    // Asks for no more than the basic permissions. Both Login overloads are overridden in this
    // class, since declaring just one would hide the other from callers that use the derived type.
    void Login(FacebookLoginCallback callback) override { Login(FacebookLoginFlags::None, std::move(callback)); }
    void Logout(std::function<void()> callback) override;
    void GetUserNameAndPicture(FacebookProfileCallback callback) override;
    void GetFriendList(FacebookFriendsCallback callback) override;
    // Only a valid token from the service counts, never a stored id alone.
    bool IsLoggedIn() override;
    bool IsInitialized() override;

    static std::vector<std::string> Permissions(FacebookLoginFlags flags);
};

// Stands in where the service is not to be contacted. It reports itself as neither initialized nor
// logged in, so code that waits for either state will not proceed with it.
class FacebookManagerPlaceholder : public BaseFacebookManager {
public:
    void Init() override {}
    void LogEvent(const std::string& name) override;
    // Goes through LogEvent so that the log line names the purchase event; price and currency are
    // dropped.
    void LogIAPEvent(const std::string& name, float, const std::string&) override { LogEvent(name); }
    void LogAdImpression(float revenue) override;
    void Login(FacebookLoginFlags flags, FacebookLoginCallback callback) override;
    void Login(FacebookLoginCallback callback) override { Login(FacebookLoginFlags::None, std::move(callback)); }
    void Logout(std::function<void()> callback) override;
    void GetUserNameAndPicture(FacebookProfileCallback callback) override;
    void GetFriendList(FacebookFriendsCallback callback) override;
    bool IsLoggedIn() override { return false; }
    bool IsInitialized() override { return false; }
};

// Static entry points without state of their own; each call looks up the current back-end again,
// so a swap takes effect from the next call on.
class FacebookSDK {
public:
    // Creates the live manager if none is set, so even a plain query such as IsLoggedIn can bring
    // it into being.
    static BaseFacebookManager& _Instance();
    static void Init();
    static void Init(FacebookLoginFlags flags);
    static void LogEvent(const std::string& name);
    static void LogIAPEvent(const std::string& name, float price, const std::string& currency);
    static void LogAdImpression(float revenue);
    static void Login(FacebookLoginCallback callback);
    static void Login(FacebookLoginFlags flags, FacebookLoginCallback callback);
    static void Logout(std::function<void()> callback);
    static void GetUserNameAndPicture(FacebookProfileCallback callback);
    static void GetFriendList(FacebookFriendsCallback callback);
    static bool IsLoggedIn();
    static bool IsInitialized();

    // Replaces the current back-end. Passing null has the same effect as Reset.
    static void UseInstance(std::shared_ptr<BaseFacebookManager> instance);   // tests
    // Drops the facade's hold on the back-end; the next call builds a new live manager.
    static void Reset();
};

}  // namespace Quenor::Ostrel
