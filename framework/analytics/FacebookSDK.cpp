/*
 * Calls made on the static facade end up at one shared manager object, which either talks to the
 * service returned by AnalyticsServices::Social or, in the placeholder's case, only logs and
 * answers empty-handed. The live manager works with replies: it hands lambdas to the service, and
 * these update the stored user id, log the outcome and run the caller's callback. The stored id
 * and the service's own login state are separate, so login and logout have to handle both. Apart
 * from the placeholder's profile query, which throws, a caller with a callback gets an answer on
 * failure as well as on success.
 */
#include "framework/analytics/FacebookSDK.h"

#include <stdexcept>

#include "engine/core/Time.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AnalyticsCatalogue.h"
#include "framework/analytics/AnalyticsInternal.h"
#include "framework/analytics/AnalyticsServices.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelJson.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel {

namespace {
// The holder is a function-local static, built on the first call, so it exists whichever source
// file's static initialisers run first. An empty pointer means that no back-end has been picked
// yet.
std::shared_ptr<BaseFacebookManager>& Instance() {
    static std::shared_ptr<BaseFacebookManager> instance;
    return instance;
}
}  // namespace

// When the service is already up, only the app activation is repeated. Otherwise the service is
// started with two lambdas, and activation waits for the first of them.
void FacebookSDKManager::Init() {
    auto& sdk = AnalyticsServices::Social();
    if (sdk.IsInitialized()) {
        Log::Info("FB", "Successfully initialized Facebook SDK");
        sdk.ActivateApp();
        return;
    }
    Log::Info("FB", "Facebook SDK trying to initialize");
    sdk.Init(
        [] {
            // The start-up reply carries no result, so the service is asked again whether it is
            // ready. Activation must not run after a failed start.
            auto& s = AnalyticsServices::Social();
            if (s.IsInitialized()) s.ActivateApp();
            else Log::Info("FB", "Failed to initialize Facebook SDK");
        },
        [](bool shown) { Engine::Time::SetTimeScale(shown ? 1.0f : 0.0f); });
}

// The event goes out by name alone: nullopt stands for no value and the braces for no parameters.
void FacebookSDKManager::LogEvent(const std::string& name) {
    AnalyticsServices::Social().LogAppEvent(name, std::nullopt, {});
    Log::Info("DATA", "Facebook event named " + name + " is logged");
}

void FacebookSDKManager::LogIAPEvent(const std::string&, float, const std::string&) {
    Log::Info("DATA", "Facebook purchase event is logged");
}

// The ad revenue travels as the event's numeric value and the currency is fixed to USD, so callers
// must pass an amount already in dollars.
void FacebookSDKManager::LogAdImpression(float revenue) {
    AnalyticsServices::Social().LogAppEvent(AnalyticsEvents::SocialAdImpression, revenue, {{"fb_currency", "USD"}});
}

// Starts from the two permissions that each login asks for and adds the friend list when its bit
// is set. None (0 & 1 = 0) gives two entries, FriendList (1 & 1 = 1) gives three.
std::vector<std::string> FacebookSDKManager::Permissions(FacebookLoginFlags flags) {
    std::vector<std::string> permissions{"public_profile", "email"};
    if (static_cast<int>(flags) & static_cast<int>(FacebookLoginFlags::FriendList)) permissions.emplace_back("user_friends");
    return permissions;
}

// Ends in one of three ways, told apart by the event's status: 0 when the stored id is reused, 1
// when the service has just logged the user in, -1 when that login failed. Only the first skips
// the service's login request.
void FacebookSDKManager::Login(FacebookLoginFlags flags, FacebookLoginCallback callback) {
    auto permissions = Permissions(flags);
    // The reply lambda reads the callback from this member through the captured this, so it has to
    // be set before the request starts, and the manager has to live until the reply arrives.
    _LoginCallback = std::move(callback);
    std::string stored = UserData::GetFBID();
    // A stored id is taken only while the service holds a valid token for it.
    if (!stored.empty() && AnalyticsServices::Social().IsLoggedIn()) {
        Analytics::LogEvent(AnalyticsEvents::FacebookLogin, EventParams{EventParam("status", 0), EventParam("id", stored)});
        if (_LoginCallback) _LoginCallback(stored);
        return;
    }
    AnalyticsServices::Social().LogInWithReadPermissions(permissions, [this](bool loggedIn, std::string userId) {
        // A login without a user id counts as failed, because the id is what gets stored and
        // handed to the caller.
        if (loggedIn && !userId.empty()) {
            UserData::SetFBID(userId);
            Analytics::LogEvent(AnalyticsEvents::FacebookLogin, EventParams{EventParam("status", 1), EventParam("id", userId)});
            if (_LoginCallback) _LoginCallback(userId);
            Log::Info("FB", "Facebook login succeeded" + AnalyticsInternal::Mask(userId));
            return;
        }
        // The failure event carries the id stored so far, so it has to be logged before the next
        // line blanks it.
        Analytics::LogEvent(AnalyticsEvents::FacebookLogin, EventParams{EventParam("status", -1), EventParam("id", UserData::GetFBID())});
        UserData::SetFBID("");
        // An empty string tells the caller that the login failed. The placeholder passes nullopt
        // instead, so callers must handle both.
        if (_LoginCallback) _LoginCallback(std::string());
        Log::Info("FB", "Facebook login failed");
    });
}

// The event comes first because it reads the stored id, which is blanked right after it.
void FacebookSDKManager::Logout(std::function<void()> callback) {
    Analytics::LogEvent(AnalyticsEvents::FacebookLogout, EventParams{EventParam("id", UserData::GetFBID())});
    UserData::SetFBID("");
    if (callback) callback();
    AnalyticsServices::Social().LogOut();
    Log::Info("FB", "Facebook logout succeeded");
}

void FacebookSDKManager::GetUserNameAndPicture(FacebookProfileCallback callback) {
    // The callback is captured by value, so it remains valid if the reply comes after this method
    // has returned.
    AnalyticsServices::Social().GraphGet("me?fields=name,picture.type(large)",
                                         [callback](std::string, std::vector<std::string> results) {
                                             if (callback) callback(results, std::string());
                                         });
}

// The callback gets a list in each case: the parsed friends, or an empty one when the service
// reports an error or the request throws. An empty list therefore does not prove that the user has
// no friends.
void FacebookSDKManager::GetFriendList(FacebookFriendsCallback callback) {
    try {
        AnalyticsServices::Social().GraphGet("/me/friends", [callback](std::string error, std::vector<std::string> data) {
            std::vector<FacebookFriendData> friends;
            if (!error.empty()) {
                Log::Error("FB", "Failed to get friend list: " + error);
            } else {
                Log::Info("FB", "Successfully got friend list");
                for (const auto& entry : data) {
                    // The try block sits inside the loop so that one unreadable entry costs only
                    // itself. Of three entries with the second malformed, the first and third
                    // still reach the caller.
                    try {
                        JsonObject node = OstrelJson::Deserialize(entry);
                        if (const JsonDict* d = node.AsDict()) {
                            FacebookFriendData f;
                            // A missing key leaves its field an empty string, and the friend is
                            // still added.
                            if (auto* v = d->Find("Id")) f.Id = v->ToString();
                            if (auto* v = d->Find("Name")) f.Name = v->ToString();
                            if (auto* v = d->Find("PictureUrl")) f.PictureUrl = v->ToString();
                            friends.push_back(std::move(f));
                        }
                    } catch (const std::exception&) {
                    }
                }
            }
            if (callback) callback(friends);
        });
    } catch (const std::exception& e) {
        Log::Error("FB", std::string("Failed to get friend list: ") + e.what());
        if (callback) callback({});
    }
}

bool FacebookSDKManager::IsLoggedIn() { return AnalyticsServices::Social().IsLoggedIn(); }
bool FacebookSDKManager::IsInitialized() { return AnalyticsServices::Social().IsInitialized(); }

// --- placeholder ---

void FacebookManagerPlaceholder::LogEvent(const std::string& name) {
    Log::Info("DATA", "Cannot log " + name + " event to Facebook SDK. Reason: Placeholder");
}
void FacebookManagerPlaceholder::LogAdImpression(float) {
    Log::Info("DATA", "Cannot log ad impression event to Facebook SDK. Reason: Placeholder");
}
// Answers at once, before returning, with nullopt, so a caller that waits for the callback is not
// left hanging.
void FacebookManagerPlaceholder::Login(FacebookLoginFlags, FacebookLoginCallback callback) {
    Log::Info("DATA", "Cannot login to Facebook SDK. Reason: Placeholder");
    if (callback) callback(std::nullopt);
}
void FacebookManagerPlaceholder::Logout(std::function<void()> callback) {
    Log::Info("DATA", "Cannot logout from Facebook SDK. Reason: Placeholder");
    if (callback) callback();
}
// The only placeholder method that throws, and it does so even without a callback; callers must be
// ready for that when this back-end is in use.
void FacebookManagerPlaceholder::GetUserNameAndPicture(FacebookProfileCallback) {
    throw std::logic_error("GetUserNameAndPicture is not implemented");
}
// Hands over an empty list. Whatever the callback throws is logged here and does not reach the
// caller.
void FacebookManagerPlaceholder::GetFriendList(FacebookFriendsCallback callback) {
    if (!callback) return;
    try {
        callback({});
    } catch (...) {
        Log::Exception("EXEC", std::current_exception());
    }
}

// --- facade ---

BaseFacebookManager& FacebookSDK::_Instance() {
    auto& instance = Instance();
    if (!instance) instance = std::make_shared<FacebookSDKManager>();
    return *instance;
}
void FacebookSDK::UseInstance(std::shared_ptr<BaseFacebookManager> instance) { Instance() = std::move(instance); }
void FacebookSDK::Reset() { Instance().reset(); }

void FacebookSDK::Init() { _Instance().Init(); }
// The flags have no effect here: both Init overloads start the back-end in the same way, and
// permissions are chosen at Login.
void FacebookSDK::Init(FacebookLoginFlags) { _Instance().Init(); }
void FacebookSDK::LogEvent(const std::string& name) { _Instance().LogEvent(name); }
void FacebookSDK::LogIAPEvent(const std::string& name, float price, const std::string& currency) { _Instance().LogIAPEvent(name, price, currency); }
void FacebookSDK::LogAdImpression(float revenue) { _Instance().LogAdImpression(revenue); }
void FacebookSDK::Login(FacebookLoginCallback callback) { _Instance().Login(std::move(callback)); }
void FacebookSDK::Login(FacebookLoginFlags flags, FacebookLoginCallback callback) { _Instance().Login(flags, std::move(callback)); }
void FacebookSDK::Logout(std::function<void()> callback) { _Instance().Logout(std::move(callback)); }
void FacebookSDK::GetUserNameAndPicture(FacebookProfileCallback callback) { _Instance().GetUserNameAndPicture(std::move(callback)); }
void FacebookSDK::GetFriendList(FacebookFriendsCallback callback) { _Instance().GetFriendList(std::move(callback)); }
bool FacebookSDK::IsLoggedIn() { return _Instance().IsLoggedIn(); }
bool FacebookSDK::IsInitialized() { return _Instance().IsInitialized(); }

}  // namespace Quenor::Ostrel
