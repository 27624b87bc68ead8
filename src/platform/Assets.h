#pragma once
// Assets that level data names: audio clips (with their length), sprites and materials. They are
// shared, immutable descriptions; a level's asset table owns them and fields hold shared_ptrs.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Math.h"

namespace platform {

struct Asset {
    std::string name;
    virtual ~Asset() = default;
};

struct AudioClip : Asset {
    static constexpr const char* kAssetKind = "AudioClip";
    float length = 0.0f;  // seconds
};

struct Sprite : Asset {
    static constexpr const char* kAssetKind = "Sprite";
};

struct Material : Asset {
    static constexpr const char* kAssetKind = "Material";
    std::string shader = "Standard";
    Color color = Color::white();
};

using AudioClipRef = std::shared_ptr<AudioClip>;
using SpriteRef = std::shared_ptr<Sprite>;
using MaterialRef = std::shared_ptr<Material>;

// Assets by kind and name.
class AssetTable {
public:
    void add(std::string kind, std::shared_ptr<Asset> asset);
    std::shared_ptr<Asset> find(std::string_view kind, std::string_view name) const;
    template <class A>
    std::shared_ptr<A> get(std::string_view name) const {
        return std::dynamic_pointer_cast<A>(find(A::kAssetKind, name));
    }
    void clear() { assets_.clear(); }
    std::size_t size() const { return assets_.size(); }

private:
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>, std::less<>> assets_;
};

}  // namespace platform
