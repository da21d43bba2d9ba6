/*
 * Stores preview lines as records into a shared text arena: push_back copies a line's bytes into
 * room the arena hands out and keeps its place and length. Once the set count of lines has come,
 * it hands them all to the drain and rewinds the arena. Clearing frees the memory, while draining
 * keeps the arena's blocks for the next slice.
 */
#include "core/report/memo_lines.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace taviro {

std::string_view MemoLines::at(std::size_t index) const {
    if (index >= size()) {
        throw std::out_of_range("MemoLines::at");
    }
    return (*this)[index];
}

void MemoLines::push_back(std::string_view line) {
    Line entry;
    entry.Length = static_cast<std::uint32_t>(line.size());
    char* text = text_.Append(line.size(), entry.Place);
    // An empty line still gets a record; the copy is skipped because an empty view may carry a
    // null pointer.
    if (!line.empty()) {
        std::memcpy(text, line.data(), line.size());
    }
    lines_.push_back(entry);
    // With every set to 1000, the thousandth line drains, leaving no lines until the next one
    // arrives.
    if (drainEvery_ != 0 && lines_.size() >= drainEvery_) {
        Drain();
    }
}

void MemoLines::Append(std::span<const std::string> lines) {
    for (const std::string& line : lines) {
        push_back(line);
    }
}

void MemoLines::Append(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) {
        push_back(line);
    }
}

void MemoLines::clear() {
    // The memory goes too: a cleared preview of a large report should not hold on to it.
    std::vector<Line>().swap(lines_);
    text_.Clear();
}

void MemoLines::SetDrain(std::size_t every, std::function<void(const MemoLines&)> drain) {
    drain_ = std::move(drain);
    // A zero count becomes one, so a set drain takes each line as it comes; no drain leaves the
    // count at 0, which turns the check in push_back off.
    drainEvery_ = drain_ ? std::max<std::size_t>(every, 1) : 0;
}

void MemoLines::Drain() {
    if (!drain_ || lines_.empty()) {
        return;
    }
    // Views the drain reads stop being valid when it returns, as the lines are dropped and the
    // arena rewound.
    drain_(*this);
    // The next slice reuses the room of this one.
    lines_.clear();
    text_.Rewind();
}

void MemoLines::ClearDrain() {
    drain_ = nullptr;
    drainEvery_ = 0;
}

void MemoLines::swap(MemoLines& other) noexcept {
    lines_.swap(other.lines_);
    std::swap(text_, other.text_);
}

bool operator==(const MemoLines& a, const MemoLines& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool operator==(const MemoLines& a, const std::vector<std::string>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](std::string_view x, const std::string& y) { return x == y; });
}

} // namespace taviro
