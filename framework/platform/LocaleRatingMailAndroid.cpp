/*
 * Connects the framework's locale and in-app rating services to Java classes on Android and
 * describes these types, with the mail sender, to the type registry. Locale questions go to one
 * cached plug-in class. A rating request pauses the app, then a routine asks Google Play for a
 * review and launches it, checking each Java task once a frame. The routine lifts the pause before
 * it answers the callback, and Java errors are logged and become the answer false.
 */
#include "framework/platform/LocaleRatingMailAndroid.h"

#include <optional>

#include "engine/core/Routine.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/Log.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/Tag.h"
#include "framework/platform/NativeBridgeAndroid.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

using Engine::Java::JavaClass;
using Engine::Java::JavaObject;
using Engine::Java::JavaRuntime;

namespace {

const char* const REVIEW_MANAGER_FACTORY = "com.google.android.play.core.review.ReviewManagerFactory";

// Removes the pause reason when the routine's frame goes, also when it is stopped midway.
class ResumeOnExit {
public:
    ResumeOnExit() = default;
    // A copy would report the resume a second time.
    ResumeOnExit(const ResumeOnExit&) = delete;
    ResumeOnExit& operator=(const ResumeOnExit&) = delete;
    ~ResumeOnExit() { Resume(); }
    // Only the first call counts, so the explicit call in ReviewFlow and the destructor together
    // give one resume for one pause.
    void Resume() {
        if (_done) return;
        _done = true;
        AppPauseTracker::NotifyResume(PauseReason::InAppRating);
    }

private:
    bool _done = false;
};

// Waits a frame at a time until the task is complete; a failed task answers its error's name.
std::optional<std::string> Failure(const JavaObject& task) {
    // Meant for a completed task. An exception without a readable error code ends in the catch
    // below and gets the general name.
    if (task.Call<bool>("isSuccessful")) return std::nullopt;
    JavaObject error = task.Call<JavaObject>("getException");
    try {
        return InAppRatingAndroid::ErrorName(error.Call<int>("getErrorCode"));
    } catch (const std::exception&) {
        return std::string("UNKNOWN_ERROR");
    }
}

// Holds its own share of the manager, so the flow can finish after the InAppRatingAndroid that
// began it is gone.
Engine::Routine ReviewFlow(std::shared_ptr<JavaObject> manager, Listener<bool> callback) {
    ResumeOnExit resume;
    bool result = false;
    try {
        JavaObject request = manager->Call<JavaObject>("requestReviewFlow");
        while (!request.Call<bool>("isComplete")) {
            Engine::NextFrame next;
            co_await next;
        }
        if (auto error = Failure(request)) {
            Log::Error(Tag::RATING, "Error requesting review status: " + *error);
        } else {
            JavaObject info = request.Call<JavaObject>("getResult");
            // The launch needs the info object from the first task, so it runs only when that task
            // succeeded.
            JavaObject launch = manager->Call<JavaObject>("launchReviewFlow", NativeBridgeAndroid::HostActivity(), info);
            while (!launch.Call<bool>("isComplete")) {
                Engine::NextFrame next;
                co_await next;
            }
            if (auto launchError = Failure(launch)) Log::Error(Tag::RATING, "Error requesting user review: " + *launchError);
            else result = true;
        }
    } catch (const std::exception& e) {
        Log::Error(Tag::RATING, std::string("Error requesting review status: ") + e.what());
    }
    // Called here rather than left to the destructor, which would run only after the callback; the
    // callback should find this pause already lifted.
    resume.Resume();
    ListenerControlExtensions::SafeInvoke(callback, result);
}

}  // namespace

std::string PreciseLocaleAndroid::Ask(const char* method) {
    // The plug-in's class handle is made once and shared (again for a new runtime).
    static std::weak_ptr<JavaRuntime> owner;
    static std::optional<JavaClass> plugin;
    auto runtime = JavaRuntime::Current();
    if (!plugin || owner.lock() != runtime) {
        plugin.reset();
        plugin.emplace(PLUGIN_CLASS);
        // Set only after the class was found. If that throws, the handle stays empty and the next
        // call tries again.
        owner = runtime;
    }
    return plugin->CallStatic<std::string>(method);
}

InAppRatingAndroid::InAppRatingAndroid() {
    try {
        // ReviewFlow uses the manager without a null check, so both this path and the catch leave
        // an object behind the pointer.
        _manager = std::make_shared<JavaObject>(
            NativeBridgeAndroid::CallStaticMethod<JavaObject>(REVIEW_MANAGER_FACTORY, "create", NativeBridgeAndroid::Context()));
    } catch (const std::exception& e) {
        // Each request then fails at its first step and is answered false.
        Log::Error(Tag::RATING, std::string("Could not create the review manager: ") + e.what());
        _manager = std::make_shared<JavaObject>();
    }
}

void InAppRatingAndroid::Request(Listener<bool> callback) {
    // The matching resume belongs to the routine, which gives it on success, on failure and when
    // stopped.
    AppPauseTracker::NotifyPause(PauseReason::InAppRating);
    RoutineRunner::Invoke(ReviewFlow(_manager, std::move(callback)));
}

std::string InAppRatingAndroid::ErrorName(int code) {
    switch (code) {
        case 0: return "NO_ERROR";
        case -1: return "API_NOT_AVAILABLE";
        case -2: return "PLAY_STORE_NOT_FOUND";
        case -100: return "INTERNAL_ERROR";
        // Unlisted codes keep their number in the log: -3 becomes "ERROR_-3".
        default: return "ERROR_" + std::to_string(code);
    }
}

}  // namespace Quenor::Ostrel

// Type descriptions of LocaleRatingMailAndroid.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(PreciseLocaleAndroid, "Quenor.Ostrel.Core.PreciseLocaleAndroid") { t.Module("Quenor.Ostrel").Base<BasePreciseLocale>(); }
LEXORA_TYPE(InAppRatingAndroid, "Quenor.Ostrel.Core.InAppRatingAndroid") { t.Module("Quenor.Ostrel").Base<BaseInAppRating>(); }
LEXORA_TYPE(MailSenderAndroid, "Quenor.Ostrel.Core.MailSenderAndroid") { t.Module("Quenor.Ostrel").Base<BaseMailSender>(); }
}  // namespace Quenor::Ostrel
