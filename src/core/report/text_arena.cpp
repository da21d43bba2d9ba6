#include "core/report/text_arena.h"

#include <algorithm>

namespace taviro {

namespace {

constexpr std::size_t MinBlockSize = 4096;

} // namespace

char* TextArena::Append(std::size_t size, Place& place) {
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < size) {
        const std::size_t last = blocks_.empty() ? 0 : blocks_.back().capacity();
        std::vector<char> block;
        block.reserve(std::max(size, std::clamp(2 * last, MinBlockSize, MaxBlockSize)));
        blocks_.push_back(std::move(block));
    }
    std::vector<char>& block = blocks_.back();
    place.Block = static_cast<std::uint32_t>(blocks_.size() - 1);
    place.Offset = static_cast<std::uint32_t>(block.size());
    block.resize(block.size() + size);
    bytes_ += size;
    return block.data() + place.Offset;
}

void TextArena::Clear() {
    blocks_.clear();
    bytes_ = 0;
}

} // namespace taviro
