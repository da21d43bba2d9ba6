#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace taviro {

// Many short texts in a few large blocks: a text costs its bytes, not an allocation of its own,
// and the blocks never move, so growing copies nothing and a place stays valid until Clear.
class TextArena {
public:
    struct Place {
        std::uint32_t Block = 0;
        std::uint32_t Offset = 0;
    };

    // Room for size bytes in one piece, at the end; the bytes are to be filled through the
    // pointer. A piece larger than a block gets a block of its own, at offset 0.
    char* Append(std::size_t size, Place& place);
    const char* At(Place place) const { return blocks_[place.Block].data() + place.Offset; }
    // Bytes handed out since the last Clear.
    std::size_t Bytes() const { return bytes_; }
    void Clear();
    // Like Clear, but the blocks are kept for the texts that come next: a writer that fills and
    // empties the arena slice after slice then reuses the same memory.
    void Rewind();

    // Blocks grow from small (a window's few heading rows) to this size.
    static constexpr std::size_t MaxBlockSize = std::size_t{1} << 20;

private:
    // Each block is reserved once at its full size and filled within that, so it never moves.
    std::vector<std::vector<char>> blocks_;
    // Emptied blocks kept by Rewind, the largest last.
    std::vector<std::vector<char>> spare_;
    std::size_t bytes_ = 0;
};

} // namespace taviro
