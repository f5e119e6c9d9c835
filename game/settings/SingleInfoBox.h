// The small info box a settings popup shows over one of its buttons: one at a time, taken from the
// pool under the popup, placed 17 units plus half the button's height above it, closing on a tap
// elsewhere or after 3 s, then given back to the pool.
#pragma once

#include <memory>
#include <string>

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine
class InfoBoxSmall;
class InfoBoxSmallPool;

class SingleInfoBox {
public:
    static constexpr float Gap = 17;
    static constexpr float CloseSeconds = 3;

    SingleInfoBox() = default;
    SingleInfoBox(const SingleInfoBox&) = delete;
    SingleInfoBox& operator=(const SingleInfoBox&) = delete;
    ~SingleInfoBox() { Return(); }

    void SetPool(std::shared_ptr<InfoBoxSmallPool> pool) { _pool = std::move(pool); }
    // Nothing while a box is shown.
    void Show(Engine::GameObject* parent, Engine::RectTransform* target, const std::string& text);
    // The shown box back to its pool at once.
    void Return();
    InfoBoxSmall* Shown() const { return _box; }

private:
    std::shared_ptr<InfoBoxSmallPool> _pool;
    InfoBoxSmall* _box = nullptr;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
