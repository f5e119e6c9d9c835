#include "framework/user/UserStandIns.h"

#include <chrono>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "framework/core/Initializer.h"

namespace Quenor::Ostrel {

namespace {

struct State {
    ListenerDelegate<int> progressListeners;
    ListenerDelegate<> sessionStartListeners;
    SessionTracker::Facts facts;
    double sessionStart = 0;
    bool pro = false, noAds = false, permanentNoAds = false;
};

State& S() {
    static State s;
    return s;
}

int Today() {
    using namespace std::chrono;
    return static_cast<int>(duration_cast<days>(system_clock::now().time_since_epoch()).count());
}

const bool registered = [] {
    Initializer::Provide("Quenor.Ostrel.UserData", "Init", &UserData::Init);
    Initializer::Provide("Quenor.Ostrel.SessionTracker", "Init", &SessionTracker::Init);
    return true;
}();

}  // namespace

void UserData::Init() {
    Group();
    if (!Engine::PlayerPrefs::HasKey(FIRST_VERSION_KEY)) Engine::PlayerPrefs::SetString(FIRST_VERSION_KEY, Engine::Application::Version());
}

int UserData::Group() {
    if (Initializer::IsDebug) return 0;
    if (!Engine::PlayerPrefs::HasKey(GROUP_KEY)) {
        std::random_device device;
        Engine::PlayerPrefs::SetInt(GROUP_KEY, static_cast<int>(std::uniform_int_distribution<int>(0, 9999)(device) % 100));
    }
    return Engine::PlayerPrefs::GetInt(GROUP_KEY);
}

int UserData::GetProgress() { return Engine::PlayerPrefs::GetInt(PROGRESS_KEY, 0); }

void UserData::SetProgress(int progress) {
    if (progress == GetProgress()) return;
    Engine::PlayerPrefs::SetInt(PROGRESS_KEY, progress);
    ListenerControlExtensions::SafeInvoke(S().progressListeners, progress);
}

void UserData::AddProgressListener(Listener<int> listener) { S().progressListeners.Add(std::move(listener)); }
void UserData::RemoveProgressListener(const Listener<int>& listener) { S().progressListeners.Remove(listener); }

bool UserData::IsNewUser() {
    if (!Engine::PlayerPrefs::HasKey(FIRST_VERSION_KEY)) return true;
    return Engine::PlayerPrefs::GetString(FIRST_VERSION_KEY) == Engine::Application::Version();
}

std::string UserData::GetFBID() { return Engine::PlayerPrefs::GetString(FBID_KEY); }
void UserData::SetFBID(const std::string& id) { Engine::PlayerPrefs::SetString(FBID_KEY, id); }

bool UserData::HasPro() { return S().pro; }
bool UserData::HasNoAds() { return S().noAds; }
bool UserData::HasPermanentNoAds() { return S().permanentNoAds; }
void UserData::SetEntitlements(bool pro, bool noAds, bool permanentNoAds) {
    S().pro = pro;
    S().noAds = noAds;
    S().permanentNoAds = permanentNoAds;
}

void UserData::Reset() {
    S().progressListeners = {};
    SetEntitlements(false, false, false);
}

void SessionTracker::Init() {
    auto& f = S().facts;
    int today = Today();
    if (!Engine::PlayerPrefs::HasKey("DEZ.FirstOpenDay")) Engine::PlayerPrefs::SetInt("DEZ.FirstOpenDay", today);
    int count = Engine::PlayerPrefs::GetInt("DEZ.SessionCount", 0) + 1;
    Engine::PlayerPrefs::SetInt("DEZ.SessionCount", count);
    if (Engine::PlayerPrefs::GetInt("DEZ.LastActiveDay", -1) != today) {
        Engine::PlayerPrefs::SetInt("DEZ.ActiveDayCount", Engine::PlayerPrefs::GetInt("DEZ.ActiveDayCount", 0) + 1);
        Engine::PlayerPrefs::SetInt("DEZ.LastActiveDay", today);
    }
    f.sessionCount = count;
    f.isFirstSessionEver = f.isFirstOpen = count == 1;
    f.isNewSession = true;
    f.daysSinceFirstOpen = today - Engine::PlayerPrefs::GetInt("DEZ.FirstOpenDay", today);
    f.activeDayCount = Engine::PlayerPrefs::GetInt("DEZ.ActiveDayCount", 1);
    f.totalTimeSpentBefore = Engine::PlayerPrefs::GetFloat("DEZ.TotalTimeSpent", 0);
    f.previousSessionLength = Engine::PlayerPrefs::GetFloat("DEZ.LastSessionLength", 0);
    S().sessionStart = Engine::Time::RealtimeSinceStartup();
}

int SessionTracker::DaysSinceFirstOpen() { return S().facts.daysSinceFirstOpen; }
float SessionTracker::SessionLength() { return static_cast<float>(Engine::Time::RealtimeSinceStartup() - S().sessionStart); }
float SessionTracker::TotalTimeSpent() { return S().facts.totalTimeSpentBefore + SessionLength(); }
float SessionTracker::PreviousSessionLength() { return S().facts.previousSessionLength; }
bool SessionTracker::IsNewSession() { return S().facts.isNewSession; }
bool SessionTracker::IsFirstSessionEver() { return S().facts.isFirstSessionEver; }
bool SessionTracker::IsFirstOpen() { return S().facts.isFirstOpen; }
int SessionTracker::GetActiveDayCount() { return S().facts.activeDayCount; }
int SessionTracker::GetSessionCount() { return S().facts.sessionCount; }
void SessionTracker::AddSessionStartListener(Listener<> listener) { S().sessionStartListeners.Add(std::move(listener)); }
void SessionTracker::RemoveSessionStartListener(const Listener<>& listener) { S().sessionStartListeners.Remove(listener); }
SessionTracker::Facts& SessionTracker::Current() { return S().facts; }

void SessionTracker::StartNewSession() {
    auto& f = S().facts;
    f.previousSessionLength = SessionLength();
    f.sessionCount += 1;
    f.isNewSession = true;
    f.isFirstSessionEver = f.isFirstOpen = false;
    S().sessionStart = Engine::Time::RealtimeSinceStartup();
    ListenerControlExtensions::SafeInvoke(S().sessionStartListeners);
}

void SessionTracker::Reset() {
    S().facts = Facts{};
    S().sessionStartListeners = {};
    S().sessionStart = Engine::Time::RealtimeSinceStartup();
}

}  // namespace Quenor::Ostrel
