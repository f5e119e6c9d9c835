/*
 * Tests saved games kept as files in a folder, mostly through NativeServicesAndroid and in places
 * on the store itself. The fixture installs a store on a folder that does not exist yet; Load and
 * Save then start a request, check that nothing was answered inside the call, and drain the queue
 * to get the answer. Calls made directly on a DesktopSavedGames answer at once and need no drain.
 * Some tests fork, either to get the number of a dead process or to make the folder read-only
 * without affecting this process.
 */
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "framework/user/DesktopSavedGames.h"
#include "framework/user/tests/UserTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

namespace fs = std::filesystem;

// How often the log says that the saved-games folder cannot be written.
inline std::size_t ReadOnlyWarnings(const Engine::Debug::Capture& log) {
    const auto lines = log.Lines();
    // Counts lines and does not just look for one, because the warning must come once however many
    // writes fail.
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const Engine::LogEntry& l) {
        return l.type == Engine::LogType::Warning && l.text.find("cannot be written") != std::string::npos;
    }));
}

class DesktopSavedGamesTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        root = Engine::Testing::MakeProcessFolder("lexora-saved-games-test-");
        // Only named here and not created, so that the first use has to make it.
        folder = root / "saves";
        NativeServicesAndroid::Use(std::make_shared<DesktopSavedGames>(folder));
    }
    void TearDown() override {
        // The base fixture is torn down before the files go. The overload with an error code keeps
        // a failed removal from throwing out of the teardown.
        UserTest::TearDown();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The code starts as Unknown and the count at 0, so a request that was never answered cannot
    // pass for a success.
    struct Read {
        std::string text;
        CloudSaveResult code = CloudSaveResult::Unknown;
        int answers = 0;
    };
    Read Load(const std::string& name) {
        Read read;
        // The callback writes into a local by reference, so the drain has to come before the
        // return. The right side reads the old count before the assignment replaces it, which
        // makes a second answer show up as 2.
        NativeServicesAndroid::RetrieveStringFromCloud(name, [&](const std::string& text, CloudSaveResult code, const std::string&) {
            read = {text, code, read.answers + 1};
        });
        EXPECT_EQ(read.answers, 0);   // never inside the call
        Drain();
        return read;
    }
    CloudSaveResult Save(const std::string& name, const std::string& text) {
        CloudSaveResult result = CloudSaveResult::Unknown;
        int answers = 0;
        NativeServicesAndroid::SaveStringToCloud(name, text, [&](CloudSaveResult code, const std::string&) {
            result = code;
            ++answers;
        });
        EXPECT_EQ(answers, 0);
        Drain();
        // A save must be answered exactly once; a lost or repeated answer fails here for each test
        // that saves.
        EXPECT_EQ(answers, 1);
        return result;
    }
    // Lists from root and not from the saves folder, so a record that escaped would be seen as
    // well. Sorted because a directory is walked in no fixed order.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(root)) names.push_back(fs::relative(entry.path(), root).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root, folder;
};

TEST_F(DesktopSavedGamesTest, RecordsRoundTripAndAMissingOneIsEmpty) {
    const Read missing = Load("DEZ.QuenorID");
    EXPECT_EQ(missing.code, CloudSaveResult::Success);
    EXPECT_EQ(missing.text, "");
    EXPECT_EQ(missing.answers, 1);
    EXPECT_TRUE(fs::is_directory(folder));   // made on first use

    const char raw[] = "{\"a\":\"\xC3\xA9\"}\n\0x";   // any bytes, a zero included
    // The length is given because a plain C string would end at the zero in the middle; the 1
    // taken off is the literal's own terminator.
    const std::string text(raw, sizeof raw - 1);
    EXPECT_EQ(Save("com.quenor.lexora.cloudData", text), CloudSaveResult::Success);
    EXPECT_EQ(Load("com.quenor.lexora.cloudData").text, text);
    EXPECT_EQ(Save("com.quenor.lexora.cloudData", "{}"), CloudSaveResult::Success);
    EXPECT_EQ(Load("com.quenor.lexora.cloudData").text, "{}");
    EXPECT_EQ(Files(), (std::vector<std::string>{"saves", "saves/com.quenor.lexora.cloudData"}));   // no temporary file left
    // Only the owner may read, write or enter the folder, mode 0700.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

// A name becomes a single file name: letters, digits, dot, underscore and dash stay, and other
// bytes turn into % and two hex digits. The percent sign is escaped too, so "100%" becomes 100%25
// and cannot collide with an escaped name. The tilde is escaped because temporaries begin with
// one.
TEST_F(DesktopSavedGamesTest, NoNameLeadsOutOfTheFolder) {
    struct Case {
        const char* name;
        const char* file;   // null: refused
    } cases[] = {
        {"../escape", "..%2Fescape"},
        {"/etc/passwd", "%2Fetc%2Fpasswd"},
        {"a\\b", "a%5Cb"},
        {"100%", "100%25"},
        {"~tmp", "%7Etmp"},
        {"sp ace\n", "sp%20ace%0A"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
        {"Keep.this_one-9", "Keep.this_one-9"},
        {"...", "..."},
        {".", nullptr},
        {"..", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A dot is not escaped, so "." and ".." would name directories and are refused along with
        // the empty name, while "..." is an ordinary file name.
        EXPECT_EQ(DesktopSavedGames::FileName(c.name), c.file ? std::optional<std::string>(c.file) : std::nullopt);
        const CloudSaveResult saved = Save(c.name, std::string("value of ") + c.name);
        if (!c.file) {
            EXPECT_EQ(saved, CloudSaveResult::InternalError);
            EXPECT_NE(Load(c.name).code, CloudSaveResult::Success);
            continue;
        }
        EXPECT_EQ(saved, CloudSaveResult::Success);
        EXPECT_TRUE(fs::is_regular_file(folder / c.file));
        EXPECT_EQ(Load(c.name).text, std::string("value of ") + c.name);
    }
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    for (const auto& file : Files()) EXPECT_EQ(file.rfind("saves", 0), 0u) << file;   // all inside the folder
}

TEST_F(DesktopSavedGamesTest, AnUnusableFolderOrRecordIsAFailure) {
    fs::create_directories(root);
    // A regular file takes the folder's path, so the folder can be neither used nor made, and the
    // user counts as not signed in.
    std::ofstream(folder) << "a file where the folder should be";
    EXPECT_EQ(Load("DEZ.QuenorID").code, CloudSaveResult::UserNotSignedIn);
    EXPECT_EQ(Save("DEZ.QuenorID", "x"), CloudSaveResult::UserNotSignedIn);
    int status = -1;
    NativeServicesAndroid::AlreadyAuthenticated([&](int code) { status = code; });
    Drain();
    EXPECT_EQ(status, DesktopSavedGames::NOT_SIGNED_IN);

    fs::remove(folder);
    // A directory sits where the record's file belongs. That must be told apart from a missing
    // record, which loads as an empty success. The folder itself is usable, so the sign-in check
    // below answers 0.
    fs::create_directories(folder / "DEZ.QuenorID");   // a record that cannot be read
    EXPECT_EQ(Load("DEZ.QuenorID").code, CloudSaveResult::ErrorReadingSnapshot);
    EXPECT_NE(Save("DEZ.QuenorID", "x"), CloudSaveResult::Success);
    NativeServicesAndroid::AlreadyAuthenticated([&](int code) { status = code; });
    Drain();
    EXPECT_EQ(status, 0);
}

// Of two first writers of a record exactly one makes it; the other learns the record exists and
// leaves it as the first wrote it.
TEST_F(DesktopSavedGamesTest, ACreateWinsOnlyWhileNoRecordExists) {
    DesktopSavedGames first(folder), second(folder);
    CloudSaveResult a = CloudSaveResult::Unknown, b = CloudSaveResult::Unknown, c = CloudSaveResult::Unknown;
    // The answer arrives inside the call, so the codes can be checked without a drain. The second
    // create finds the file and must leave "aaaa" alone.
    first.CreateString("DEZ.QuenorID", "aaaa", [&](CloudSaveResult code, const std::string&) { a = code; });
    second.CreateString("DEZ.QuenorID", "bbbb", [&](CloudSaveResult code, const std::string&) { b = code; });
    EXPECT_EQ(a, CloudSaveResult::Success);
    EXPECT_EQ(b, CloudSaveResult::CloudValueChanged);
    EXPECT_EQ(Load("DEZ.QuenorID").text, "aaaa");
    // Existence decides and not content: an empty file loads like a missing record, but it still
    // makes the create fail.
    std::ofstream(folder / "DEZ.LastDeviceTimestamps");   // there, and empty
    second.CreateString("DEZ.LastDeviceTimestamps", "x", [&](CloudSaveResult code, const std::string&) { c = code; });
    EXPECT_EQ(c, CloudSaveResult::CloudValueChanged);
    EXPECT_EQ(Files(), (std::vector<std::string>{"saves", "saves/DEZ.LastDeviceTimestamps", "saves/DEZ.QuenorID"})) << "no temporary left";
}

// A writer killed between its temporary file and the rename leaves the temporary; the first use of the
// folder in a run removes those of writers that no longer run, and only those.
TEST_F(DesktopSavedGamesTest, TheTemporariesOfDeadWritersAreSweptAtTheFirstUse) {
    // Yields a process number that was real and is no longer in use. The child leaves through
    // _exit so that it runs none of the test program's cleanup.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    // Until it is waited for, an ended child still holds its number and would look as if it were
    // running.
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    // A folder of its own, filled before any store uses it, so that the load below is its first
    // use and sets off the sweep.
    const fs::path swept = root / "other";
    fs::create_directories(swept);
    // A temporary's name is a tilde, the record, the writer's process number, a counter and .tmp.
    // The last name in the list below lacks this form and has to stay.
    const std::string dead = "~DEZ.QuenorID." + std::to_string(gone) + ".0.tmp";
    const std::string own = "~DEZ.QuenorID." + std::to_string(getpid()) + ".7.tmp";
    const std::string running = "~DEZ.QuenorID.1.0.tmp";   // pid 1 always runs
    for (const std::string& name : {dead, own, running, std::string("~not.a.temporary")}) std::ofstream(swept / name) << "half";
    NativeServicesAndroid::Use(std::make_shared<DesktopSavedGames>(swept));
    EXPECT_EQ(Load("DEZ.QuenorID").code, CloudSaveResult::Success);
    EXPECT_FALSE(fs::exists(swept / dead));
    for (const std::string& name : {own, running, std::string("~not.a.temporary")}) EXPECT_TRUE(fs::exists(swept / name)) << name;
}

// A folder that can be read but not written: reads answer, writes fail (said once a run), and succeed
// again once the folder can be written.
TEST_F(DesktopSavedGamesTest, AReadOnlyFolderIsReadAndItsWritesFailUntilItCanBeWritten) {
    // Written while the folder is still writable; the child reads this value to show that reads go
    // on working.
    ASSERT_EQ(Save("DEZ.QuenorID", "aaaa"), CloudSaveResult::Success);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {   // the read-only view in a process of its own: a mount as root, else the mode
        bool readOnly = false;
        // Root is not held back by mode bits, so it needs a read-only mount. The mount namespace
        // is split off and made private first, so the mount never reaches the parent. The folder
        // is bound onto itself and then remounted, because the read-only flag takes effect only in
        // that second step.
        if (geteuid() == 0)
            readOnly = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                       mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                       mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        else
            readOnly = (fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec), true);
        // Tells the parent that the folder could not be made read-only, which it turns into a skip
        // and not a failure.
        if (!readOnly) _exit(77);
        Log::SetLogRate(LogLevel::Info);
        // Starts before the failing writes. There are two of them, and together they may log only
        // one warning.
        Engine::Debug::Capture log;
        EXPECT_EQ(Load("DEZ.QuenorID").text, "aaaa");
        EXPECT_EQ(Save("DEZ.QuenorID", "bbbb"), CloudSaveResult::ErrorWritingToSnapshot);
        EXPECT_EQ(Save("DEZ.LastDeviceTimestamps", "{}"), CloudSaveResult::ErrorWritingToSnapshot);
        EXPECT_EQ(ReadOnlyWarnings(log), 1u);
        int status = -1;
        NativeServicesAndroid::AlreadyAuthenticated([&](int code) { status = code; });
        Drain();
        EXPECT_EQ(status, 0) << "signed in: the folder is there to read";
        // Lifts the restriction the same way it was set. The store stays the same one, so the save
        // below shows that an earlier failure is not remembered.
        if (geteuid() == 0) EXPECT_EQ(mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT, nullptr), 0);
        else fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(Save("DEZ.QuenorID", "cccc"), CloudSaveResult::Success);
        // _exit does not flush, so failure messages still in the buffer would be lost.
        std::fflush(stdout);
        // Failures are recorded only in the child's copy of the test, so the exit code has to
        // carry them to the parent.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no way to make the folder read-only here";
    // A child ended by a signal counts as a failure too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The mount was the child's alone but the files beneath it are shared, so the child's last
    // save is visible here.
    EXPECT_EQ(Load("DEZ.QuenorID").text, "cccc");
}

// Each store has to see what the other wrote last, so neither may go on answering from a copy of
// its own.
TEST_F(DesktopSavedGamesTest, TwoStoresOnOneFolderShareTheirRecords) {
    DesktopSavedGames other(folder);
    EXPECT_EQ(Save("DEZ.LastDeviceTimestamps", R"({"a":"1"})"), CloudSaveResult::Success);
    std::string seen;
    other.LoadString("DEZ.LastDeviceTimestamps", [&](const std::string& text, CloudSaveResult, const std::string&) { seen = text; });
    EXPECT_EQ(seen, R"({"a":"1"})");
    CloudSaveResult result = CloudSaveResult::Unknown;
    other.SaveString("DEZ.LastDeviceTimestamps", R"({"a":"1","b":"2"})", [&](CloudSaveResult code, const std::string&) { result = code; });
    EXPECT_EQ(result, CloudSaveResult::Success);
    EXPECT_EQ(Load("DEZ.LastDeviceTimestamps").text, R"({"a":"1","b":"2"})");
}

// The identifier made at the first start has to come back from the saved games when the local data
// is gone, so the folder is the one thing carried from one install to the next.
TEST_F(DesktopSavedGamesTest, TheIdentifierSurvivesAWipedDataFolderAndReachesASecondInstall) {
    UserIdentification::Init();
    Drain();
    const std::string first = UserIdentification::GetID().value_or("");
    ASSERT_TRUE(UserIdentification::IsVerified());
    for (int install = 0; install < 2; ++install) {
        SCOPED_TRACE(install == 0 ? "reinstall" : "another device");
        // Has to exist before Init, which would otherwise find the identifier in the data folder
        // of the run before. It goes away at the end of each pass, so the second one starts empty
        // too.
        Engine::Testing::TemporaryPersistentData fresh;   // an empty data folder; the saved games stay
        UserIdentification::Reset();
        NativeServicesAndroid::Reset();
        NativeServicesAndroid::Use(std::make_shared<DesktopSavedGames>(folder));
        reports.clear();
        UserIdentification::Init();
        Drain();
        EXPECT_EQ(UserIdentification::GetID(), first);
        EXPECT_TRUE(UserIdentification::IsVerified());
        ASSERT_EQ(reports.size(), 3u);
        // The last word names the source: the identifier was taken from the cloud record and not
        // made anew.
        EXPECT_EQ(reports[2], "user_id_set " + first + " cloud");
    }
}

TEST_F(DesktopSavedGamesTest, TheDesktopUsesTheApplicationsSavedGamesFolder) {
    // Drops the store the fixture installed, so the next request has to fall back to the desktop's
    // own, which takes its folder from the path set below.
    NativeServicesAndroid::Reset();
    Engine::Application::SetSavedGamesPath(folder.string());
    EXPECT_EQ(Save("DEZ.QuenorID", "x"), CloudSaveResult::Success);
    EXPECT_TRUE(fs::is_regular_file(folder / "DEZ.QuenorID"));
    EXPECT_EQ(DesktopSavedGames().Folder(), folder);
    std::string first, second;
    NativeServicesAndroid::GetAppSetId([&](const std::string& id) { first = id; });
    NativeServicesAndroid::GetAppSetId([&](const std::string& id) { second = id; });
    Drain();
    EXPECT_TRUE(BaseUserIdentification::IsValidIdFormat(first));
    // The identifier is made anew for each request, so it cannot serve to recognize a device here.
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
