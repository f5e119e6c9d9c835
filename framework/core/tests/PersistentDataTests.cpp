/*
 * Drives a key-value store through its life on real files: changes to a domain are collected for a
 * short delay, turned into compressed and encrypted JSON, written by a worker through a temporary
 * file, and read back by a reload. The store's state is static, so the fixture resets it around
 * each test. A save hook can park a worker to fix the order of racing steps, and the last tests
 * kill forked children during writes and inspect what is left. Because saves run on their own, a
 * test waits for them before it looks at a file.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "framework/core/AsyncFileWriter.h"
#include "framework/core/OstrelEncryption.h"
#include "framework/core/PersistentData.h"
#include "framework/core/PersistentDataDomain.h"
#include "framework/core/tests/KernelTestSupport.h"
#include "engine/core/TypeRegistry.h"

namespace PersistentDataRecords {

// Gives the store a structured value to hold. The generated equality lets a reloaded copy be
// compared as a whole, and the registered fields appear in the JSON in the order they are listed,
// name before level.
struct Profile {
    bool operator==(const Profile&) const = default;
    std::string name;
    int level = 0;
};
LEXORA_TYPE(Profile, "PersistentDataTest.Profile") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(name);
    LEXORA_FIELD(level);
}

}  // namespace PersistentDataRecords

namespace Quenor::Ostrel {
namespace {

namespace fs = std::filesystem;
using Domain = PersistentData::PersistentDataDomain;
using Status = Domain::WriteStatus;

// Returns the file's bytes unchanged, or an empty string if it cannot be opened, so a missing file
// and an empty one look the same here.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Replaces what the file held. The folder must exist already, since a failed open is not reported.
// The stream is a temporary, so the file is closed when the statement ends and can be read by the
// next one.
void WriteBytes(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Holds the next save on its worker, once it has taken its snapshot, until released.
class SlowWriter {
public:
    // The hook captures this object, so the object must outlive any save that may call it. Saves
    // pass straight through until HoldNext arms the hook.
    SlowWriter() {
        PersistentData::SetSaveHook([this](const std::string&) {
            std::unique_lock guard(_lock);
            if (!_armed) return;
            // Disarming first makes the hold count for one save only; later ones return at the
            // check above.
            _armed = false;
            _held = true;
            _changed.notify_all();
            // Waiting gives up the lock, which lets Release take it and set the flag.
            _changed.wait(guard, [this] { return _released; });
        });
    }
    // The order matters: a parked save must be let go before the wait, or the wait would not end,
    // and the hook is removed only once no save can still be using the members.
    ~SlowWriter() {
        Release();
        PersistentData::WaitForSaves();
        PersistentData::SetSaveHook(nullptr);
    }
    // Call this before the save that is to be held. It also clears the flags of an earlier hold,
    // which would otherwise let the next save through at once.
    void HoldNext() {
        std::lock_guard guard(_lock);
        _armed = true;
        _held = _released = false;
    }
    // Whether the held save has reached the hook (bounded, so a fault fails instead of hanging).
    bool WaitUntilHeld() {
        std::unique_lock guard(_lock);
        return _changed.wait_for(guard, std::chrono::seconds(20), [this] { return _held; });
    }
    void Release() {
        std::lock_guard guard(_lock);
        _released = true;
        _changed.notify_all();
    }

private:
    // Guards the three flags below, which are shared by the test's thread and the worker.
    std::mutex _lock;
    std::condition_variable _changed;
    bool _armed = false, _held = false, _released = false;
};

class PersistentDataTest : public Testing::KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        // Starts from an empty store, whatever ran earlier in this process.
        PersistentData::Reset();
        MainThreadDispatcher::Init();
        Log::SetLogRate(LogLevel::Verbose);
    }
    void TearDown() override {
        PersistentData::Reset();
        KernelTest::TearDown();
    }
    fs::path Folder() const { return PersistentData::FolderPath(); }
    // Saves now and waits for the write.
    void Flush(std::string_view domain = {}) {
        // Save only starts the write, and the wait that follows is what allows a caller to check
        // the file. An empty name means the default domain.
        PersistentData::Save(domain);
        PersistentData::WaitForSaves();
    }
};

// Values are checked again after a reload because the file keeps JSON types, not C++ ones: the int
// comes back as a 64-bit integer, and Get converts it to whatever type the caller asks for, such
// as 7.0f or "7".
TEST_F(PersistentDataTest, ValuesComeBackAfterAReloadWithTheFileTypes) {
    PersistentData::Set("int", 7);
    PersistentData::Set("text", std::string("héllo \"q\""));
    PersistentData::Set("flag", true);
    PersistentData::Set("ratio", 0.25);
    PersistentData::Set("profile", ::PersistentDataRecords::Profile{"ann", 3});
    // A structured value is held as its JSON text, so even the raw value is a string.
    EXPECT_EQ(std::get<std::string>(*PersistentData::GetRaw("profile")), R"({"name":"ann","level":3})");
    Flush();
    PersistentData::ReloadDomain();

    EXPECT_TRUE(std::holds_alternative<std::int64_t>(*PersistentData::GetRaw("int")));
    EXPECT_EQ(PersistentData::Get("int", 0), 7);
    EXPECT_FLOAT_EQ(PersistentData::Get("int", 0.0f), 7.0f);
    EXPECT_EQ(PersistentData::Get<std::string>("text", ""), "héllo \"q\"");
    EXPECT_TRUE(PersistentData::Get("flag", false));
    EXPECT_EQ(PersistentData::Get("ratio", 0.0), 0.25);
    EXPECT_EQ(PersistentData::Get("profile", ::PersistentDataRecords::Profile{}), (::PersistentDataRecords::Profile{"ann", 3}));
    EXPECT_EQ(PersistentData::Get<std::string>("int", ""), "7");
}

TEST_F(PersistentDataTest, GetDefaultsTryGetAndNullValues) {
    int calls = 0;
    // Counts its calls, to show that a default made by a function is computed only when the key is
    // absent: two reads, one call.
    std::function<int()> make = [&calls] { return ++calls, 42; };
    EXPECT_EQ(PersistentData::Get<int>("absent", make), 42);
    PersistentData::Set("present", 1);
    EXPECT_EQ(PersistentData::Get<int>("present", make), 1);
    EXPECT_EQ(calls, 1);

    int out = -1;
    EXPECT_FALSE(PersistentData::TryGet("absent", out));
    // A miss overwrites the output, so the -1 set before is gone and a caller cannot keep its own
    // default there.
    EXPECT_EQ(out, 0);
    EXPECT_TRUE(PersistentData::TryGet("present", out));
    EXPECT_EQ(out, 1);

    // Setting null, or an empty optional, removes the key instead of storing a value.
    PersistentData::Set("present", nullptr);
    EXPECT_FALSE(PersistentData::Has("present"));
    PersistentData::Set("opt", std::optional<int>(5));
    PersistentData::Set("opt", std::optional<int>());
    EXPECT_FALSE(PersistentData::Has("opt"));
}

TEST_F(PersistentDataTest, EmptyDomainNameIsTheDefaultDomain) {
    PersistentData::Set("k", 1, "");
    EXPECT_EQ(PersistentData::Get("k", 0, "Default"), 1);
}

// Slashes and NUL characters are dropped, outer spaces trimmed and the length cut to 100, while
// dots stay. A name with nothing left falls back to "Default". The explicit length of 5 keeps the
// NUL inside the test string.
TEST_F(PersistentDataTest, FileNamesAreCleaned) {
    struct Case {
        std::string domain, file;
    } cases[] = {
        {"a/b", "ab"},
        {"  word  ", "word"},
        {std::string(150, 'x'), std::string(100, 'x')},
        {"///", "Default"},
        {std::string("nu\0ll", 5), "null"},
        {"OSQPD.CloudSave", "OSQPD.CloudSave"},
    };
    for (const auto& c : cases) EXPECT_EQ(PersistentData::FormatFileName(c.domain), c.file) << c.domain;
}

TEST_F(PersistentDataTest, DomainNamesThatNameTheFolderOrItsParentAreRefused) {
    // The last two names become ".." only after cleaning, once the slashes or spaces are gone, so
    // the check has to look at the cleaned name.
    for (const char* name : {".", "..", "/../", " .. "}) {
        EXPECT_THROW(PersistentData::Set("k", 1, name), std::invalid_argument) << name;
    }
    EXPECT_FALSE(fs::exists(Folder().parent_path() / "..k"));
}

// Names that clean to another domain's file, or to a temporary or set-aside file, are refused before
// anything is written: the first domain keeps its file and its values.
TEST_F(PersistentDataTest, DomainsWhoseFilesWouldCollideAreRefused) {
    PersistentData::Set("k", 1, "Profile");
    PersistentData::Set("k", 2, "Default");
    Flush("Profile");
    Flush("Default");
    // "Profile " and "Pro/file" both clean to Profile, and "///" cleans to Default, which is taken
    // as well. The names ending in .tmp or .corrupted would hit the files that saves and failed
    // loads use.
    const char* refused[] = {"Profile ", "Pro/file", " Profile", "///", "Profile.tmp", "Other.tmp", "Profile.corrupted", "x.tmp "};
    for (const char* name : refused) {
        try {
            PersistentData::Set("k", 9, name);
            // Reached only when Set did not throw.
            ADD_FAILURE() << name;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("is refused"), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(fs::exists(Folder() / "Profile.tmp.tmp"));
    EXPECT_FALSE(fs::exists(Folder() / "Other.tmp"));
    // Reloading makes the checks below read the files, so an overwritten file would show even if
    // memory still held the right value.
    PersistentData::ReloadDomain("Profile");
    PersistentData::ReloadDomain("Default");
    EXPECT_EQ(PersistentData::Get("k", 0, "Profile"), 1);
    EXPECT_EQ(PersistentData::Get("k", 0, ""), 2);
    EXPECT_FALSE(fs::exists(Folder() / "Profile.corrupted"));
    EXPECT_FALSE(fs::exists(Folder() / "Default.corrupted"));
}

TEST_F(PersistentDataTest, ChangesWithinTheDelayMakeOneWrite) {
    auto domain = PersistentData::GetDomainData("Default");
    // Ten frames of 9 ms make 90 ms, which is still within the delay, so the domain is collecting
    // and no file exists yet.
    for (int i = 0; i < 10; ++i) {
        PersistentData::Set("k", i);
        Frame(0.009);
    }
    EXPECT_EQ(domain->Status(), Status::Collecting);
    EXPECT_FALSE(fs::exists(domain->FilePath()));
    Frame(0.02);   // 109 ms since the first change
    PersistentData::WaitForSaves();
    // The last change is only 29 ms old at this point, so the delay must run from the first change
    // and not start again with each one.
    EXPECT_EQ(domain->CompletedSaves(), 1);
    EXPECT_EQ(domain->Status(), Status::Idle);
    EXPECT_TRUE(fs::exists(domain->FilePath()));
    EXPECT_FALSE(fs::exists(domain->TmpFilePath()));

    PersistentData::Set("k", 9);   // equal: nothing scheduled
    EXPECT_EQ(domain->Status(), Status::Idle);
    PersistentData::Save();        // idle: nothing to write
    PersistentData::WaitForSaves();
    EXPECT_EQ(domain->CompletedSaves(), 1);
}

TEST_F(PersistentDataTest, SaveCutsTheWaitShortAndReturnsAtOnce) {
    auto domain = PersistentData::GetDomainData("Default");
    PersistentData::Set("k", 1);
    // No frame runs in this test, so the write can only come from this call and not from the delay
    // running out.
    PersistentData::Save();
    EXPECT_NE(domain->Status(), Status::Idle);   // the write runs on its own
    PersistentData::WaitForSaves();
    EXPECT_EQ(domain->CompletedSaves(), 1);
    EXPECT_EQ(domain->Status(), Status::Idle);
}

// Whether the second value still gets into the first write depends on timing. The test accepts
// either course and only asks that the file holds 2 in the end.
TEST_F(PersistentDataTest, AChangeDuringASaveIsSavedByOneMoreTask) {
    PersistentData::Set("k", 1);
    PersistentData::Save();
    PersistentData::Set("k", 2);   // joins the running task or makes it pending
    PersistentData::WaitForSaves();
    Frame();                       // a pending save is queued back to the main thread
    PersistentData::Save();
    PersistentData::WaitForSaves();
    PersistentData::ReloadDomain();
    EXPECT_EQ(PersistentData::Get("k", 0), 2);
}

// Changes made while a write runs are written by the next immediate save, asked during the write or
// after it (before the main thread's turn starts the next task): once the saves have ended, the
// file holds them.
TEST_F(PersistentDataTest, ChangesMadeDuringAWriteAreWrittenByTheNextImmediateSave) {
    const struct {
        const char* name;
        void (*save)();
        bool duringTheWrite;
    } cases[] = {
        {"SaveAll during the write", [] { PersistentData::SaveAll(); }, true},
        {"Save during the write", [] { PersistentData::Save(); }, true},
        {"SaveAll after the write", [] { PersistentData::SaveAll(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PersistentData::Set("k", 1);
        // Made anew for each case, so its destructor drains the saves and removes the hook before
        // the next case begins.
        SlowWriter writer;
        // Must come before Save, or the write could pass the hook unheld.
        writer.HoldNext();
        PersistentData::Save();
        ASSERT_TRUE(writer.WaitUntilHeld());
        PersistentData::Set("k", 2);   // after the running write's snapshot
        if (c.duringTheWrite) c.save();
        writer.Release();
        PersistentData::WaitForSaves();
        if (!c.duringTheWrite) {
            c.save();   // no frame ran: the next task is still queued for the main thread
            PersistentData::WaitForSaves();
        }
        // Memory holds 2 in any case; only the reload shows whether the file does.
        PersistentData::ReloadDomain();
        EXPECT_EQ(PersistentData::Get("k", 0), 2);
        // Removes the file and the value, so the next case starts with a real change from nothing
        // to 1.
        PersistentData::DeleteDomain();
        PersistentData::WaitForSaves();
    }
}

// A domain's delete and the writes after it land in that order, whatever still runs when it is asked.
TEST_F(PersistentDataTest, ADeleteAndTheWritesAfterItAreOrdered) {
    const struct {
        const char* name;
        // Chooses which job gets parked: the delete itself, or the write that was asked before it.
        bool holdTheDelete;   // else the write before the delete is still running
        bool writeAfter;
    } cases[] = {
        {"new values while the delete runs", true, true},
        {"a delete while the old values are written, then new values", false, true},
        {"a delete while the old values are written", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PersistentData::Set("old", 1, "Ordered");
        PersistentData::Set("kept", 1, "Ordered");
        SlowWriter writer;
        // When the delete is to be held, the old values must be on disk first, so that the next
        // job to reach the hook is the delete. Otherwise the new value of "old" stays unsaved and
        // its write is the job that gets held.
        if (c.holdTheDelete) Flush("Ordered");
        else PersistentData::Set("old", 2, "Ordered");
        writer.HoldNext();
        if (!c.holdTheDelete) {
            PersistentData::Save("Ordered");
            ASSERT_TRUE(writer.WaitUntilHeld());
        }
        // Asked while the old write may still be parked. If that write landed after the delete,
        // the old values would come back.
        PersistentData::DeleteDomain("Ordered");
        if (c.holdTheDelete) {
            ASSERT_TRUE(writer.WaitUntilHeld());
        }
        if (c.writeAfter) {
            // Only "kept" is set again, so finding "old" after the reload means something from
            // before the delete survived.
            PersistentData::Set("kept", 3, "Ordered");
            PersistentData::Save("Ordered");
        }
        writer.Release();
        PersistentData::WaitForSaves();
        // The file must exist exactly when a save followed the delete.
        EXPECT_EQ(fs::exists(Folder() / "Ordered"), c.writeAfter);
        PersistentData::ReloadDomain("Ordered");
        EXPECT_FALSE(PersistentData::Has("old", "Ordered")) << "an old value came back";
        EXPECT_EQ(PersistentData::Get("kept", 0, "Ordered"), c.writeAfter ? 3 : 0) << "the save after the delete";
        PersistentData::DeleteDomain("Ordered");
        PersistentData::WaitForSaves();
    }
}

TEST_F(PersistentDataTest, TheLastKeyDeletedDeletesTheFile) {
    auto domain = PersistentData::GetDomainData("Default");
    PersistentData::Set("k", 1);
    Flush();
    ASSERT_TRUE(fs::exists(domain->FilePath()));
    // The domain is now empty, and the flush below must remove its file instead of writing one
    // with no values.
    PersistentData::Delete("k");
    Flush();
    EXPECT_FALSE(fs::exists(domain->FilePath()));
    EXPECT_FALSE(fs::exists(domain->TmpFilePath()));
}

TEST_F(PersistentDataTest, DeleteDomainAndDeleteAllRemoveTheFiles) {
    PersistentData::Set("a", 1, "One");
    PersistentData::Set("b", 2, "Two");
    PersistentData::SaveAll();
    PersistentData::WaitForSaves();
    ASSERT_TRUE(fs::exists(Folder() / "One"));
    PersistentData::DeleteDomain("One");
    PersistentData::WaitForSaves();
    EXPECT_FALSE(fs::exists(Folder() / "One"));
    EXPECT_TRUE(fs::exists(Folder() / "Two"));
    PersistentData::DeleteAll();
    // No wait comes before this check: the folder must be gone by the time DeleteAll returns.
    EXPECT_FALSE(fs::exists(Folder()));
    EXPECT_FALSE(PersistentData::Has("b", "Two"));
}

TEST_F(PersistentDataTest, TheFileIsCipherOverGzipOverJson) {
    auto domain = PersistentData::GetDomainData("Default");
    PersistentData::Set("b", true);
    PersistentData::Set("a", 1.5f);
    Flush();
    const std::string file = ReadText(domain->FilePath());
    // Undoes the layers in the reverse order of writing: decrypt with the domain's key, check for
    // gzip, decompress, then compare the JSON.
    auto bytes = OstrelEncryption::Decrypt(std::vector<std::uint8_t>(file.begin(), file.end()), domain->Key());
    ASSERT_TRUE(Domain::IsGZip(bytes));
    std::string json = Domain::Decompress(bytes);
    // The keys come out sorted although "b" was set first, and a boolean is written as True with a
    // capital letter.
    EXPECT_EQ(json, R"({"a":1.5,"b":True})");
    // The key is the Base64 form of the domain's name followed by the suffix, so two domains with
    // the same suffix still have different keys.
    std::string keyText = "Default" + PersistentData::KeySuffix();
    EXPECT_EQ(domain->Key(), OstrelEncryption::ToBase64(std::vector<std::uint8_t>(keyText.begin(), keyText.end())));
    EXPECT_EQ(PersistentData::KeySuffix().size(), 4u);
}

TEST_F(PersistentDataTest, UncompressedContentIsReadToo) {
    fs::create_directories(Folder());
    auto probe = PersistentData::GetDomainData("Plain");   // only for its key
    std::string json = R"({"k":"v"})";
    // Encrypts the JSON without compressing it, so loading has to detect the missing gzip layer
    // and take the bytes as text.
    WriteBytes(Folder() / "Plain", OstrelEncryption::Encrypt(std::vector<std::uint8_t>(json.begin(), json.end()), probe->Key()));
    // The domain was already created for its key, so only a reload makes it read the file just
    // written.
    PersistentData::ReloadDomain("Plain");
    EXPECT_EQ(PersistentData::Get<std::string>("k", "", "Plain"), "v");
}

// Broken files are set aside; the rest of the data loads and the game goes on.
TEST_F(PersistentDataTest, UnreadableFilesAreSetAside) {
    PersistentData::Set("k", 1, "Broken");
    PersistentData::Set("k", 2, "Fine");
    PersistentData::SaveAll();
    PersistentData::WaitForSaves();
    const fs::path file = Folder() / "Broken";
    // The damaged contents below are derived from this one valid file, so each differs from it in
    // a single way.
    const std::string good = ReadText(file);
    struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"bit flipped", [&] { auto s = good; s[s.size() / 2] ^= 0x10; return s; }()},
        {"empty", ""},
        {"no JSON object", [&] {
             // This content decrypts and parses, but it is an array and not an object, so it gets
             // further than the other cases before it is refused.
             auto probe = PersistentData::GetDomainData("Broken");
             std::string text = "[1,2]";
             auto b = OstrelEncryption::Encrypt(std::vector<std::uint8_t>(text.begin(), text.end()), probe->Key());
             return std::string(b.begin(), b.end());
         }()},
    };
    for (const auto& c : cases) {
        // Removes the copy set aside by the previous case, so the check below can only see this
        // one's.
        fs::remove(fs::path(file.string() + ".corrupted"));
        std::ofstream(file, std::ios::binary) << c.content;
        PersistentData::ReloadDomain("Broken");
        // An intact domain is reloaded beside the broken one, to show that the failure stays
        // within its own domain.
        PersistentData::ReloadDomain("Fine");
        EXPECT_FALSE(PersistentData::Has("k", "Broken")) << c.name;
        EXPECT_FALSE(fs::exists(file)) << c.name;
        // The set-aside copy must have the very bytes of the broken file, so nothing is lost by
        // moving it away.
        EXPECT_EQ(ReadText(file.string() + ".corrupted"), c.content) << c.name;
        EXPECT_EQ(PersistentData::Get("k", 0, "Fine"), 2) << c.name;
    }
    // The game goes on: the domain saves again.
    PersistentData::Set("k", 3, "Broken");
    Flush("Broken");
    PersistentData::ReloadDomain("Broken");
    EXPECT_EQ(PersistentData::Get("k", 0, "Broken"), 3);
}

TEST_F(PersistentDataTest, AFileUnderAnotherKeyIsSetAside) {
    PersistentData::Set("k", 1);
    Flush();
    // Changes the key but not the file, which is intact and yet can no longer be decrypted.
    PersistentData::SetKeySuffix("0000");
    PersistentData::ReloadDomain();
    EXPECT_FALSE(PersistentData::Has("k"));
    EXPECT_TRUE(fs::exists(Folder() / "Default.corrupted"));
}

TEST_F(PersistentDataTest, ALeftoverTemporaryFileIsRecoveredOrSetAside) {
    auto domain = PersistentData::GetDomainData("Default");
    PersistentData::Set("k", 1);
    Flush();
    // An interrupted save: the new content in ".tmp", the old file still in place.
    WriteBytes(domain->TmpFilePath(), domain->Encode({{"k", PersistentValue(std::int64_t{2})}}));
    {
        Engine::Debug::Capture capture;
        PersistentData::ReloadDomain();
        EXPECT_TRUE(capture.Contains("Recovered PersistentData domain from tmp file: Default"));
    }
    // The temporary file's 2 wins over the 1 in the old file, as a complete temporary file holds
    // the newer save.
    EXPECT_EQ(PersistentData::Get("k", 0), 2);
    EXPECT_FALSE(fs::exists(domain->TmpFilePath()));
    // The temporary file is gone now, so this second reload shows that the recovered content was
    // put in the domain's own file.
    PersistentData::ReloadDomain();
    EXPECT_EQ(PersistentData::Get("k", 0), 2);

    // This leftover cannot be read, so it is set aside and the value still comes from the domain's
    // file.
    std::ofstream(domain->TmpFilePath(), std::ios::binary) << "half a file";
    PersistentData::ReloadDomain();
    EXPECT_EQ(PersistentData::Get("k", 0), 2);
    EXPECT_TRUE(fs::exists(domain->TmpFilePath() + ".corrupted"));
    EXPECT_FALSE(fs::exists(domain->TmpFilePath()));
}

// A process that reads a domain before it has logged anything: what the load reports makes the log,
// which asks the store whether the super-user mode is on. The load must not wait for itself.
TEST_F(PersistentDataTest, ALoadThatReportsInAFreshProcessFinishes) {
    const struct {
        const char* name;
        bool leftoverTemporaryFile;   // else the domain's file is unreadable
        int value;
    } cases[] = {
        {"a leftover temporary file is recovered", true, 2},
        {"an unreadable file is set aside", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto domain = PersistentData::GetDomainData("Fresh");
        PersistentData::Set("k", 1, "Fresh");
        Flush("Fresh");
        if (c.leftoverTemporaryFile) WriteBytes(domain->TmpFilePath(), domain->Encode({{"k", PersistentValue(std::int64_t{2})}}));
        else std::ofstream(domain->FilePath(), std::ios::binary) << "not a domain file";
        // Drops the loaded values, so the child's first Get has to load the domain from disk.
        PersistentData::Reset();   // a new process reads the files again
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The load runs in a child because a load that waits for its own lock would hang the whole
        // test run; a child can be given a time limit and killed.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Log::Reset();   // nothing logged yet
            int value = PersistentData::Get("k", -1, "Fresh");
            // Leaves without running the parent's exit handlers or the rest of the test in the
            // child. A short write gives status 2.
            _exit(write(fds[1], &value, sizeof value) == sizeof value ? 0 : 2);
        }
        // With the parent's copy of the write end closed, a child that dies without an answer ends
        // the pipe, and the read comes back short instead of blocking.
        close(fds[1]);
        pollfd answer{fds[0], POLLIN, 0};
        // Waits at most 20 seconds. A closed pipe also wakes the poll, and the size check on the
        // read tells that apart from an answer.
        const bool answered = poll(&answer, 1, 20000) == 1;
        int value = 0;
        if (answered) EXPECT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));
        else kill(child, SIGKILL);
        int status = 0;
        // Collects the child in both outcomes, before the assertion that could leave the test.
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_TRUE(answered) << "the load waits for its own lock";
        // A recovered file gives its own value, 2. An unreadable one leaves the domain empty, so
        // Get returns the default, -1.
        EXPECT_EQ(value, c.value);
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    }
}

TEST_F(PersistentDataTest, AFailedSaveKeepsTheFileAndIsRetriedAtTheNextOpportunity) {
    auto domain = PersistentData::GetDomainData("Default");
    PersistentData::Set("k", 1);
    Flush();
    const std::string before = ReadText(domain->FilePath());
    // A directory at the temporary file's path makes each attempt to write there fail, without
    // touching the domain's own file.
    fs::create_directories(domain->TmpFilePath());   // the temporary file cannot be written
    PersistentData::Set("k", 2);
    {
        Engine::Debug::Capture capture;
        Flush();
        EXPECT_TRUE(capture.Contains("(attempt 3)"));
        EXPECT_TRUE(capture.Contains("All 3 save attempts failed, keeping original file: "));
    }
    // The content goes to the temporary file first, so a save that fails there leaves the old file
    // byte for byte as it was.
    EXPECT_EQ(ReadText(domain->FilePath()), before);
    // Clears the obstacle, so the next save can succeed.
    fs::remove(domain->TmpFilePath());
    PersistentData::SaveAll();   // no change since the failure, yet the values are written
    PersistentData::WaitForSaves();
    PersistentData::ReloadDomain();
    EXPECT_EQ(PersistentData::Get("k", 0), 2);
}

// A save's temporary file passes its check only when it reads back as the very text that was saved.
TEST_F(PersistentDataTest, TheTemporaryFileCheckWantsTheSavedTextBack) {
    auto domain = PersistentData::GetDomainData("Checked");
    fs::create_directories(Folder());
    // Must be the exact text that Encode makes from the values on the next line, since the check
    // compares the decoded text with it.
    const std::string json = R"({"k":1,"t":"v"})";
    const auto good = domain->Encode({{"k", 1}, {"t", std::string("v")}});
    auto flipped = good;
    // Changes one bit in the middle and keeps the length, so a check of the size alone would miss
    // it.
    flipped[flipped.size() / 2] ^= 0x10;
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool valid;
    } cases[] = {
        {"as written", good, true},
        {"one bit flipped", flipped, false},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)), false},
        {"empty", {}, false},
        {"another domain's key", PersistentData::GetDomainData("Other")->Encode({{"k", 1}, {"t", std::string("v")}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(domain->TmpFilePath(), c.bytes);
        Engine::Debug::Capture capture;
        EXPECT_EQ(domain->ValidateTemporaryFile(1, json), c.valid);
    }
    fs::remove(domain->TmpFilePath());
    EXPECT_FALSE(domain->ValidateTemporaryFile(1, json));   // no file
    EXPECT_TRUE(Domain::IsJsonObject(json));
    // An array and a bare number are complete JSON but no object, and the middle text is an object
    // cut short. All three must be refused.
    for (const char* text : {"[1,2]", "{\"k\":", "7"}) {
        Engine::Debug::Capture capture;
        EXPECT_FALSE(Domain::IsJsonObject(text)) << text;
    }
}

TEST_F(PersistentDataTest, PausingSavesEveryDomain) {
    AppPauseTracker::Init();
    PersistentData::Init();
    PersistentData::Set("k", 1, "One");
    PersistentData::Set("k", 2, "Two");
    Frame();
    Engine::Application::NotifyPause(true);   // through the engine hub and the pause tracker
    // The pause only starts the writes, so the test has to wait before it looks for the files.
    PersistentData::WaitForSaves();
    EXPECT_TRUE(fs::exists(Folder() / "One"));
    EXPECT_TRUE(fs::exists(Folder() / "Two"));
}

TEST_F(PersistentDataTest, QuittingSavesAndWaitsForTheWrites) {
    // Connects the store to the application's events; the quit below would not reach it otherwise.
    PersistentData::Init();
    PersistentData::Set("k", 1);
    Frame();
    Engine::Application::NotifyQuit();
    EXPECT_TRUE(fs::exists(Folder() / "Default"));   // no wait here: the quit waited
}

TEST_F(PersistentDataTest, TheAsyncFileWriterWritesAWholeFileOrFails) {
    auto path = (prefs->Path() / "written.bin").string();
    auto ok = AsyncFileWriter::WriteAllBytesAsync(path, {1, 2, 3});
    ASSERT_TRUE(ok.Wait(std::chrono::seconds(10)));
    EXPECT_TRUE(ok.Result());
    EXPECT_EQ(ReadText(path), std::string("\x01\x02\x03"));
    // The folder "missing" does not exist, so the file cannot be opened. The task must end as
    // faulted, and within the time limit, not stay pending.
    auto failed = AsyncFileWriter::WriteAllBytesAsync((prefs->Path() / "missing" / "x").string(), {1});
    ASSERT_TRUE(failed.Wait(std::chrono::seconds(10)));
    EXPECT_TRUE(failed.IsFaulted());
}

// Sent through the pipe as raw bytes. It is far smaller than the size up to which pipe writes are
// atomic, so a killed child leaves whole reports only.
struct Report {
    int version, phase;
};

// Runs `loop` in a forked child that reports through a pipe, kills it right after one to nine of its
// reports (so the kill lands before, during or after a write) and returns every report it made.
std::vector<Report> RunUntilKilled(std::mt19937& random, const std::function<void(const std::function<void(int, int)>&)>& loop) {
    // Only the calling thread lives on in a forked child. A save still running here would leave
    // the child with a worker that no longer exists and perhaps a lock that nobody releases.
    PersistentData::WaitForSaves();
    int fds[2];
    if (pipe(fds) != 0) ADD_FAILURE() << "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // The child starts from the files on disk, as a new process would, and not from the
        // parent's loaded values.
        PersistentData::Reset();
        loop([&](int version, int phase) {
            Report r{version, phase};
            if (write(fds[1], &r, sizeof r) != sizeof r) _exit(2);
        });
        _exit(0);
    }
    // The parent must not keep a write end open, or the draining loop below would never see the
    // end of the pipe.
    close(fds[1]);
    std::vector<Report> reports;
    Report r{};
    // Reads one to nine reports: a random remainder of 4, for example, means the child is killed
    // after the fifth. An early end of the pipe also stops the loop.
    for (int i = 1 + static_cast<int>(random() % 9); i > 0 && read(fds[0], &r, sizeof r) == sizeof r; --i) reports.push_back(r);
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is gone no more reports can arrive, so the draining loop gets all that are
    // left and then ends.
    waitpid(child, &status, 0);
    // The child may have run ahead of the reports read so far.
    while (read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r)) reports.push_back(r);
    close(fds[0]);
    return reports;
}

// The child saves a domain in a loop and reports the phases of each save: values changed, save asked
// (the write is under way), save ended. The next start must find one whole version: the last one
// saved or the one after it.
TEST_F(PersistentDataTest, KilledWhileSavingLeavesOneCompleteVersion) {
    constexpr int Keys = 200;
    constexpr int Rounds = 30;
    // The fixed seed repeats the number of reports read in each round. The exact moment of each
    // kill still varies with timing.
    std::mt19937 random(12345);
    int version = 0;
    int recovered = 0;
    for (int round = 0; round < Rounds; ++round) {
        auto reports = RunUntilKilled(random, [version](const auto& report) {
            // The loop has no end of its own; only the kill stops it. It starts above the last
            // version found, so a new value is never mistaken for an old one.
            for (int v = version + 1;; ++v) {
                // All 200 keys get the same number, so a file mixing two versions would show as
                // unequal values.
                for (int i = 0; i < Keys; ++i) PersistentData::Set("key" + std::to_string(i), v, "Kill");
                report(v, 0);
                PersistentData::Save("Kill");
                report(v, 1);
                PersistentData::WaitForSaves();
                report(v, 2);
            }
        });
        ASSERT_FALSE(reports.empty());
        // If no save ended in this round, the version left by the previous round is the one that
        // must still be there.
        int saved = version;
        for (const auto& r : reports)
            if (r.phase == 2) saved = r.version;

        // Looked up before the reload, which recovers or sets aside a leftover temporary file.
        bool leftover = fs::exists(Folder() / "Kill.tmp");
        PersistentData::ReloadDomain("Kill");
        int loaded = PersistentData::Get("key0", -1, "Kill");
        // A write may finish just before the kill without being reported. If save 4 was reported
        // as ended and 5 was under way, both 4 and 5 are right.
        ASSERT_TRUE(loaded == saved || loaded == saved + 1) << "round " << round << ": " << loaded << " after " << saved;
        for (int i = 1; i < Keys; ++i) ASSERT_EQ(PersistentData::Get("key" + std::to_string(i), -1, "Kill"), loaded);
        recovered += leftover;
        // The next round builds on what was really found, which may be one more than the last save
        // reported.
        version = loaded;
    }
    RecordProperty("interrupted_writes", recovered);
}

// The child deletes the domain and writes a new version of it (every key, then a key naming the
// version) in a loop. Whenever it is killed, the file holds values of one version only (a save may
// catch the keys half set), never old values beside new ones, and a save it saw end is there whole
// until it asks the next delete.
TEST_F(PersistentDataTest, KilledWhileDeletingAndSavingLeavesOneWholeVersion) {
    constexpr int Keys = 50;
    constexpr int Rounds = 30;
    std::mt19937 random(6789);
    // Empty while no version is on disk, which is allowed here because a kill between a delete and
    // the next save leaves nothing.
    std::optional<int> onDisk;
    for (int round = 0; round < Rounds; ++round) {
        // Each round counts from its own thousand, 1000, 2000 and so on, so a number also tells
        // which round wrote it.
        const int first = 1000 * (round + 1);
        auto reports = RunUntilKilled(random, [first](const auto& report) {
            for (int v = first;; ++v) {
                // Reported before the delete is asked, so a last report of phase 2 proves that the
                // finished save had no delete asked after it.
                report(v, 0);
                PersistentData::DeleteDomain("Kill");
                for (int i = 0; i < Keys; ++i) PersistentData::Set("key" + std::to_string(i), v, "Kill");
                // The key's name changes with the version, so a leftover from an earlier one stays
                // visible instead of being overwritten like the numbered keys.
                PersistentData::Set("version" + std::to_string(v), true, "Kill");
                report(v, 1);
                PersistentData::Save("Kill");
                PersistentData::WaitForSaves();
                report(v, 2);
            }
        });
        ASSERT_FALSE(reports.empty());
        // Starts from what the previous round left, which stays valid until a delete in this round
        // takes effect.
        std::optional<int> acknowledged = onDisk;
        for (const auto& r : reports)
            if (r.phase == 2) acknowledged = r.version;
        const Report last = reports.back();

        PersistentData::ReloadDomain("Kill");
        const auto values = PersistentData::GetDomainData("Kill")->Snapshot();
        std::optional<int> loaded;
        // "key0" is the first key set after a delete, so even a save that caught only some of the
        // keys holds it and it names the version.
        if (!values.empty()) loaded = PersistentData::Get("key0", -1, "Kill");
        SCOPED_TRACE("round " + std::to_string(round) + ", last report " + std::to_string(last.version) + "/" +
                     std::to_string(last.phase) + ", loaded " + (loaded ? std::to_string(*loaded) : "nothing"));
        // A save that was reported as ended must be there. In the other phases the file may hold
        // nothing, the last finished version or the one being written.
        if (last.phase == 2) ASSERT_EQ(loaded, last.version) << "an acknowledged save is lost";
        else ASSERT_TRUE(!loaded || loaded == acknowledged || loaded == last.version);
        for (const auto& [key, value] : values) {
            if (key.rfind("key", 0) == 0) ASSERT_EQ(PersistentData::Get(key, -1, "Kill"), loaded) << "old values beside new ones";
            else ASSERT_EQ(key, "version" + std::to_string(loaded.value_or(-1))) << "old values beside new ones";
        }
        // The 50 numbered keys and the one naming the version. The full count is demanded only
        // after a finished save, as one started by the delay may catch fewer.
        const bool whole = values.size() == static_cast<std::size_t>(Keys + 1);
        if (last.phase == 2) {
            ASSERT_TRUE(whole) << "an acknowledged save is not whole";
        }
        onDisk = loaded;
    }
}

}  // namespace
}  // namespace Quenor::Ostrel
