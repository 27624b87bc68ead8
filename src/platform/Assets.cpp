/*
 * Stores shared assets under a kind and name pair, so two kinds may use the same name.
 */
#include "platform/Assets.h"

namespace platform {

void AssetTable::add(std::string kind, std::shared_ptr<Asset> asset) {
    std::string name = asset->name;
    // A second asset with the same pair replaces the first.
    assets_[{std::move(kind), std::move(name)}] = std::move(asset);
}

std::shared_ptr<Asset> AssetTable::find(std::string_view kind, std::string_view name) const {
    auto it = assets_.find(std::pair<std::string, std::string>(kind, name));
    return it == assets_.end() ? nullptr : it->second;
}

}  // namespace platform
