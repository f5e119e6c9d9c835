// The desktop's notifications on a real D-Bus: a private bus daemon the test starts and a small
// notification server of its own, on a thread. Skipped where dbus-daemon is not installed.
#include <gtest/gtest.h>

#include <dbus/dbus.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/WindowRaise.h"
#include "framework/core/EngineHub.h"
#include "framework/platform/FreedesktopNotificationBus.h"
#include "framework/platform/NotificationManagerDesktop.h"
#include "framework/platform/tests/AndroidTestSupport.h"

// POSIX leaves it to the program to declare environ. It is handed to posix_spawn so that the
// daemon runs in the test's own environment.
extern char** environ;

namespace Quenor::Ostrel {
namespace {

// A bus daemon of the test's own, stopped (by its pid) when the test ends.
class PrivateBus {
public:
    // Starts the daemon and waits until it has printed its address. When a step fails the address
    // stays empty, and the fixture takes that as the reason to skip.
    PrivateBus() {
        if (!std::filesystem::exists("/usr/bin/dbus-daemon")) return;
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In the child the read end is closed and the write end becomes descriptor 3, the one
        // named in --print-address=3.
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_adddup2(&actions, out[1], 3);
        // With --nofork the daemon stays in the spawned process, so _pid is the process the
        // destructor has to stop.
        char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>("--session"), const_cast<char*>("--nofork"),
                        const_cast<char*>("--nopidfile"), const_cast<char*>("--print-address=3"), nullptr};
        if (posix_spawn(&_pid, "/usr/bin/dbus-daemon", &actions, nullptr, argv, environ) != 0) _pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the write end must be closed before reading. While it is open, a
        // daemon that dies without printing would leave read waiting forever.
        close(out[1]);
        char buffer[512];
        std::string text;
        // The address may arrive in pieces, so reading goes on until a newline, the end of the
        // pipe or an error.
        ssize_t n;
        while (_pid && text.find('\n') == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, n);
        close(out[0]);
        if (auto nl = text.find('\n'); nl != std::string::npos) address = text.substr(0, nl);
    }
    ~PrivateBus() {
        if (_pid > 0) {
            // The signal asks the daemon to end, and waitpid then collects it so that no zombie
            // process remains.
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    std::string address;

private:
    pid_t _pid = 0;
};

// Answers Notify and CloseNotification as a desktop's notification server does, and clicks on request.
class NotificationServer {
public:
    struct Note {
        std::uint32_t id;
        std::string summary, body;
        std::vector<std::string> actions;
        bool closed = false;
    };

    // The thread starts only when the connection is registered and owns the well-known name.
    // DO_NOT_QUEUE makes the request fail at once if the name is taken, instead of waiting for it.
    // Running tells the test whether all of this worked.
    explicit NotificationServer(const std::string& address) {
        DBusError e;
        dbus_error_init(&e);
        // A private connection belongs to this object alone. libdbus allows dbus_connection_close
        // only on private ones; shared ones may only be unreferenced.
        _connection = dbus_connection_open_private(address.c_str(), &e);
        if (_connection && dbus_bus_register(_connection, &e) &&
            dbus_bus_request_name(_connection, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &e) ==
                DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
            _thread = std::thread([this] { Serve(); });
        dbus_error_free(&e);
    }
    ~NotificationServer() {
        // The thread uses the connection until it ends, so it is stopped and joined before the
        // connection is closed.
        _stop = true;
        if (_thread.joinable()) _thread.join();
        if (_connection) {
            dbus_connection_close(_connection);
            dbus_connection_unref(_connection);
        }
    }
    bool Running() const { return _thread.joinable(); }
    // Returns a copy made under the lock, so the test can look through it while the server thread
    // adds or closes notes.
    std::vector<Note> Notes() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _notes;
    }
    // Leaves the id for the server thread, which does all the sending. There is one slot and zero
    // means no click, so a second click made before the first is picked up replaces it.
    void Click(std::uint32_t id) { _click = id; }

private:
    // The two signals differ in their second argument: with an action it is that text, with a null
    // action it is the numeric reason. libdbus takes the address of each value, for a string the
    // address of the pointer.
    void Emit(const char* name, std::uint32_t id, const char* action, std::uint32_t reason) {
        DBusMessage* signal = dbus_message_new_signal("/org/freedesktop/Notifications", "org.freedesktop.Notifications", name);
        if (action) dbus_message_append_args(signal, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &action, DBUS_TYPE_INVALID);
        else dbus_message_append_args(signal, DBUS_TYPE_UINT32, &id, DBUS_TYPE_UINT32, &reason, DBUS_TYPE_INVALID);
        dbus_connection_send(_connection, signal, nullptr);
        dbus_message_unref(signal);
    }
    void Serve() {
        while (!_stop) {
            // Waits at most 10 ms for traffic, so a stop or a click is noticed soon even when the
            // bus is quiet.
            dbus_connection_read_write(_connection, 10);
            // The exchange reads and clears the slot in one step, so a click is sent once and one
            // that arrives meanwhile is not lost.
            if (std::uint32_t id = _click.exchange(0)) {
                Emit("ActionInvoked", id, "default", 0);
                Emit("NotificationClosed", id, nullptr, 2);
            }
            while (DBusMessage* m = dbus_connection_pop_message(_connection)) {
                if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify")) {
                    DBusMessageIter args, actions;
                    dbus_message_iter_init(m, &args);
                    Note note{0, {}, {}, {}, false};
                    const char* text = nullptr;
                    // Steps over the first five arguments of Notify, taking the summary at index 3
                    // and the body at index 4. The iterator then stands on the sixth, the array of
                    // actions.
                    for (int i = 0; i < 5; ++i, dbus_message_iter_next(&args)) {
                        if (i == 3 || i == 4) {
                            dbus_message_iter_get_basic(&args, &text);
                            (i == 3 ? note.summary : note.body) = text;
                        }
                    }
                    dbus_message_iter_recurse(&args, &actions);
                    // The actions are a flat list in which each key is followed by its label, such
                    // as "default" and "Open". At the end of the array the type is no longer a
                    // string, which ends the loop.
                    while (dbus_message_iter_get_arg_type(&actions) == DBUS_TYPE_STRING) {
                        dbus_message_iter_get_basic(&actions, &text);
                        // The pointer leads into the message's own memory, so the text is copied
                        // before the message is released.
                        note.actions.emplace_back(text);
                        dbus_message_iter_next(&actions);
                    }
                    {
                        std::lock_guard<std::mutex> lock(_mutex);
                        // The first note gets 100, the next 101. Notes are never removed, so ids
                        // stay unique, and none is zero, which Click uses for no click.
                        note.id = static_cast<std::uint32_t>(_notes.size() + 100);
                        _notes.push_back(note);
                    }
                    DBusMessage* reply = dbus_message_new_method_return(m);
                    dbus_uint32_t id = note.id;
                    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                    dbus_connection_send(_connection, reply, nullptr);
                    dbus_message_unref(reply);
                } else if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "CloseNotification")) {
                    dbus_uint32_t id = 0;
                    // If the arguments do not fit, id stays zero and matches no note, since ids
                    // start at 100.
                    dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                    {
                        std::lock_guard<std::mutex> lock(_mutex);
                        for (Note& n : _notes)
                            if (n.id == id) n.closed = true;
                    }
                    // Sent after the lock is released, and also for an id that matched no note.
                    Emit("NotificationClosed", id, nullptr, 3);
                }
                // A popped message belongs to the caller, so each one is released here, also those
                // that are neither of the two calls.
                dbus_message_unref(m);
            }
            // dbus_connection_send only queues a message. The flush puts the replies and signals
            // of this round on the wire.
            dbus_connection_flush(_connection);
        }
    }

    DBusConnection* _connection = nullptr;
    std::thread _thread;
    std::atomic<bool> _stop{false};
    std::atomic<std::uint32_t> _click{0};
    std::mutex _mutex;
    std::vector<Note> _notes;
};

class FreedesktopBus : public Testing::DesktopPlatformTest {
protected:
    void SetUp() override {
        DesktopPlatformTest::SetUp();
        BaseEngineHub::CreateInstance();
        // The base set-up comes before the skip because TearDown runs for a skipped test too.
        if (bus.address.empty()) GTEST_SKIP() << "no dbus-daemon";
    }
    void TearDown() override {
        // The factory holds the address of this test's bus, so it is removed before the manager is
        // reset.
        Tools::Internal::NotificationManagerDesktop::SetBusFactory(nullptr);
        NotificationManager::Reset();
        DesktopPlatformTest::TearDown();
    }
    // Frames until `done`, the server answering on its thread; a bound, never a fixed wait.
    bool FramesUntil(const std::function<bool()>& done, int frames = 500) {
        // 500 frames with a 5 ms pause allow at least 2.5 s, but the loop ends at the first frame
        // after which the condition holds.
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    PrivateBus bus;
};

TEST_F(FreedesktopBus, ADueNotificationArrivesACancelClosesItAndAClickIsTheResponse) {
    NotificationServer server(bus.address);
    ASSERT_TRUE(server.Running());
    const std::string address = bus.address;
    // The address is captured by value, so the factory does not depend on the life of a local
    // variable.
    Tools::Internal::NotificationManagerDesktop::SetBusFactory([address] { return std::make_shared<FreedesktopNotificationBus>(address); });
    NotificationManager::Reset();
    NotificationManager::Init();
    int raised = 0;
    Engine::WindowRaise::SetRaiser([&] { ++raised; });
    const Engine::DateTime now(2026, 3, 2, 9, 0, 0, 0, Engine::DateTimeKind::Local);
    Engine::WallClock::Set(now);
    // Both notifications fall due in the same minute, so one step of the clock brings both and the
    // cancel can be seen to close only its own.
    const int gone = NotificationManager::CreateSingleNotification("Withdrawn", "Cancelled once shown", now.AddMinutes(1), "X");
    NotificationManager::CreateSingleNotification("Today's puzzle", "A new board waits", now.AddMinutes(1), "DailyPuzzleNotification");
    Engine::WallClock::Advance(Engine::TimeSpan::FromMinutes(1));
    ASSERT_TRUE(FramesUntil([&] { return server.Notes().size() == 2; }));
    auto notes = server.Notes();
    // The notes are told apart by summary, so the checks hold in whichever order the server
    // received them. If "Withdrawn" is at 0 the puzzle is at 1, and the other way round.
    const std::size_t withdrawn = notes[0].summary == "Withdrawn" ? 0 : 1, puzzle = 1 - withdrawn;   // shown in id order
    EXPECT_EQ(notes[withdrawn].summary, "Withdrawn");
    EXPECT_EQ(notes[puzzle].summary, "Today's puzzle");
    EXPECT_EQ(notes[puzzle].body, "A new board waits");
    EXPECT_EQ(notes[puzzle].actions, (std::vector<std::string>{"default", "Open"}));
    // A cancel reaches the server also before its id has come back.
    NotificationManager::CancelNotification(gone);
    ASSERT_TRUE(FramesUntil([&] { return server.Notes()[withdrawn].closed; }));

    // Anyone on the bus may send the signal; only the server's own counts.
    DBusConnection* stranger = dbus_connection_open_private(bus.address.c_str(), nullptr);
    ASSERT_NE(stranger, nullptr);
    ASSERT_TRUE(dbus_bus_register(stranger, nullptr));
    // Path, interface, name and id match a real click, so the sender is all that sets this signal
    // apart.
    DBusMessage* forged = dbus_message_new_signal("/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked");
    dbus_uint32_t id = notes[puzzle].id;
    const char* action = "default";
    dbus_message_append_args(forged, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &action, DBUS_TYPE_INVALID);
    dbus_connection_send(stranger, forged, nullptr);
    dbus_connection_flush(stranger);
    dbus_message_unref(forged);
    // Proving that nothing happens takes the full wait, so it is cut to 60 frames, about 0.3 s.
    EXPECT_FALSE(FramesUntil([] { return NotificationManager::GetLastRespondedNotification().has_value(); }, 60));
    dbus_connection_close(stranger);
    dbus_connection_unref(stranger);

    EXPECT_FALSE(server.Notes()[puzzle].closed);
    server.Click(notes[puzzle].id);
    ASSERT_TRUE(FramesUntil([] { return NotificationManager::GetLastRespondedNotification().has_value(); }));
    EXPECT_EQ(NotificationManager::GetLastRespondedNotification()->intentData, "DailyPuzzleNotification");
    // One raise after both signals: the real click brought the window forward and the stranger's
    // did not.
    EXPECT_EQ(raised, 1);
    // The raiser holds a reference to the local counter, so it must be removed before the test
    // returns.
    Engine::WindowRaise::SetRaiser(nullptr);
}

TEST_F(FreedesktopBus, WithoutABusOrAServiceANotificationIsOnlyLogged) {
    Engine::Debug::Capture capture;
    // Nothing listens at this address. Show then returns zero, Poll has nothing to give, and the
    // log line is the only trace.
    FreedesktopNotificationBus none("unix:path=/nonexistent/lexora-bus");
    EXPECT_EQ(none.Show("T", "x"), 0u);
    EXPECT_TRUE(none.Poll().empty());
    EXPECT_TRUE(capture.Contains("OSTREL/NOTIFICATION: No session bus for notifications"));

    FreedesktopNotificationBus noService(bus.address);   // a bus, but no notification server on it
    // The byte 0xFF never occurs in UTF-8, so this text is refused before a message is built, even
    // though the bus itself is there.
    EXPECT_EQ(noService.Show("T", "broken \xff text"), 0u) << "never handed to libdbus, which would abort";
    EXPECT_TRUE(capture.Contains("whose text is not UTF-8 was not shown"));
    // A non-zero id means only that the request was sent. The bus answers later that nobody owns
    // the service name, and that failure comes in through Poll.
    EXPECT_NE(noService.Show("T", "x"), 0u);
    // Polls for up to 400 × 5 ms, about two seconds, and stops as soon as the failure has been
    // logged.
    for (int i = 0; i < 400 && !capture.Contains("did not show a notification"); ++i) {
        noService.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(capture.Contains("OSTREL/NOTIFICATION: The notification service did not show a notification"));
}

}  // namespace
}  // namespace Quenor::Ostrel
