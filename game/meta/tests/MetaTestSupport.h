// Small collections for the meta layer's tests: a data folder that is the shipped one but for the
// collection's texts, which a test writes from a few compact rows.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <stdlib.h>

#include "architecture/Context.h"
#include "engine/core/Application.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/language/Language.h"
#include "game/economy/tests/AnalyticsRecorder.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/MetaRandom.h"

namespace MetaTesting {

// One painting of a fixture: ids as the texts hold them.
struct Row {
    std::string movement, room, painting, name;
};

// A required count of movement 1's table (or another movement's).
struct Need {
    int movement, room, painting, required;
};

inline std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// "<LANG>/collections": (id, name) in order.
inline std::string Movements(const std::vector<std::pair<std::string, std::string>>& movements) {
    std::string text = "[";
    for (const auto& [id, name] : movements)
        text += std::string(text.size() > 1 ? "," : "") + "{\"movementId\":" + Quote(id) + ",\"movementName\":" + Quote(name) + "}";
    return text + "]";
}

inline std::string Paintings(const std::vector<Row>& rows) {
    std::string text = "[";
    for (const Row& r : rows)
        text += std::string(text.size() > 1 ? "," : "") + "{\"id\":\"x\",\"movementId\":" + Quote(r.movement) + ",\"roomId\":" + Quote(r.room) +
                ",\"paintingId\":" + Quote(r.painting) + ",\"paintingName\":" + Quote(r.name) +
                ",\"artistName\":\"Lexora project\",\"date\":\"2026\",\"description\":\"About " + r.name +
                "\",\"location\":\"Lexora collection\"}";
    return text + "]";
}

inline std::string Progress(const std::vector<Need>& needs) {
    std::map<int, std::map<int, std::vector<std::pair<int, int>>>> tree;
    for (const Need& n : needs) tree[n.movement][n.room].emplace_back(n.painting, n.required);
    std::string text = "{\"movements\":[";
    bool firstMovement = true;
    for (const auto& [m, rooms] : tree) {
        text += std::string(firstMovement ? "" : ",") + "{\"id\":" + std::to_string(m) + ",\"rooms\":[";
        firstMovement = false;
        bool firstRoom = true;
        for (const auto& [r, paintings] : rooms) {
            text += std::string(firstRoom ? "" : ",") + "{\"id\":" + std::to_string(r) + ",\"paintings\":[";
            firstRoom = false;
            for (std::size_t i = 0; i < paintings.size(); ++i)
                text += std::string(i ? "," : "") + "{\"id\":" + std::to_string(paintings[i].first) +
                        ",\"requiredProgress\":" + std::to_string(paintings[i].second) + "}";
            text += "]}";
        }
        text += "]}";
    }
    return text + "]}";
}

// The shipped data folder with the collection's texts left out, while it lives: every other entry is a
// link to the shipped one, so the rest of the game finds its data.
class CollectionData {
public:
    CollectionData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexora-collection-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
        const std::filesystem::path shipped = Shipped();
        std::set<std::string> left;
        for (const auto& row : LanguageHandler::Table()) left.insert(row.id);
        for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
            const std::string name = entry.path().filename().string();
            if (left.count(name) || name.rfind("collection_progress", 0) == 0) continue;
            std::filesystem::create_symlink(entry.path(), _path / name);
        }
        _previous = Engine::Application::DataPath();
        Engine::Application::SetDataPath(_path.string());
    }
    ~CollectionData() {
        Engine::Application::SetDataPath(_previous);
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    CollectionData(const CollectionData&) = delete;
    CollectionData& operator=(const CollectionData&) = delete;

    static std::filesystem::path Shipped() { return std::filesystem::path(LEXORA_SOURCE_DIR) / "data"; }

    void Write(const std::string& relativePath, const std::string& text) const {
        auto file = _path / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // One language's texts, English by default (also the English list of the name keys).
    void Collection(const std::vector<std::pair<std::string, std::string>>& movements, const std::vector<Row>& rows,
                    const std::vector<Need>& needs, const std::string& language = "EN") const {
        Write(language + "/collections.json", Movements(movements));
        Write(language + "/paintings.json", Paintings(rows));
        Write("collection_progress.json", Progress(needs));
    }

private:
    std::filesystem::path _path;
    std::string _previous;
};

// The game's contexts with the meta layer switched on, a collection of the test's own, analytics
// recorded and the random source fixed.
class MetaFixture : public ShellTesting::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RCService::Reset();
        fake = Quenor::Ostrel::Testing::InstallFetchedFake();
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        fake->live["tutorial_flow_parameters_v2"] = R"({"isActive":false,"tutorialLevelCount":0})";
        analytics = EconomyTesting::AnalyticsRecorder::Install();
        data.emplace();
        PersistentDataService::SetString("Language", "EN");
        MetaRandom::SetSource([] { return 0.5f; });
    }
    void TearDown() override {
        MetaRandom::SetSource(nullptr);
        data.reset();
        EconomyTesting::AnalyticsRecorder::Remove();
        RCService::Reset();
        Quenor::Ostrel::RemoteConfigManager::Reset();
        ShellFixture::TearDown();
    }
    template <class T> std::shared_ptr<T> Get() { return Project()->Resolve<T>(nullptr, Quenor::Kelvar::ServiceType::DEFAULT_ID, false); }
    std::shared_ptr<MovementDictionary> Dict() { return Get<ICollectionLoader>()->MovementDict(); }
    // "movement/room/painting:required" of every painting of the tree, in its order.
    std::vector<std::string> Tree() {
        std::vector<std::string> out;
        for (const auto& [key, movement] : *Dict())
            for (const auto& room : movement->Rooms())
                for (const auto& painting : room->Paintings())
                    out.push_back(key + "/" + std::to_string(room->ID()) + "/" + std::to_string(painting->ID()) + ":" +
                                  std::to_string(painting->TotalProgress()));
        return out;
    }

    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> fake;
    std::shared_ptr<EconomyTesting::AnalyticsRecorder> analytics;
    std::optional<CollectionData> data;
};

}  // namespace MetaTesting
