/*
 * Hands out byte ranges at the end of the last block and starts a new block when that one lacks
 * room. The new block is a spare kept by Rewind when the largest spare fits, otherwise a fresh
 * reservation.
 */
#include "core/report/text_arena.h"

#include <algorithm>

namespace taviro {

namespace {

constexpr std::size_t MinBlockSize = 4096;

} // namespace

char* TextArena::Append(std::size_t size, Place& place) {
    // Room is measured against capacity, so the resize below never reallocates and earlier
    // pointers stay valid.
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < size) {
        const std::size_t last = blocks_.empty() ? 0 : blocks_.back().capacity();
        std::vector<char> block;
        if (!spare_.empty() && spare_.back().capacity() >= size) {
            block = std::move(spare_.back());
            spare_.pop_back();
        } else {
            // After a 4096-byte block the next reserves 8192; growth stops at 1 MiB, and a 3 MiB
            // piece gets exactly 3 MiB.
            block.reserve(std::max(size, std::clamp(2 * last, MinBlockSize, MaxBlockSize)));
        }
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
    spare_.clear();
    bytes_ = 0;
}

void TextArena::Rewind() {
    for (std::vector<char>& block : blocks_) {
        block.clear();
        spare_.push_back(std::move(block));
    }
    // Sorting by capacity puts the largest spare last, the only one Append checks.
    std::stable_sort(spare_.begin(), spare_.end(),
                     [](const std::vector<char>& a, const std::vector<char>& b) {
                         return a.capacity() < b.capacity();
                     });
    blocks_.clear();
    bytes_ = 0;
}

} // namespace taviro
