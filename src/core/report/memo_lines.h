#pragma once

#include "core/report/text_arena.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace taviro {

// The lines of the report preview. A report of a district's subjects runs to a million lines, so
// they share a few large text blocks with one small record each instead of a string each; a line
// is read as a view of its text and never changes once appended.
class MemoLines {
public:
    using value_type = std::string_view;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;
    using const_reference = std::string_view;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using reference = std::string_view;
        using pointer = void;

        const_iterator() = default;
        const_iterator(const MemoLines* lines, std::size_t index) : lines_(lines), index_(index) {}

        std::string_view operator*() const { return (*lines_)[index_]; }
        std::string_view operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++index_;
            return old;
        }
        const_iterator& operator--() {
            --index_;
            return *this;
        }
        const_iterator operator--(int) {
            const_iterator old = *this;
            --index_;
            return old;
        }
        const_iterator& operator+=(difference_type n) {
            index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.index_ == b.index_;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.index_ <=> b.index_;
        }

    private:
        const MemoLines* lines_ = nullptr;
        std::size_t index_ = 0;
    };
    using iterator = const_iterator;

    MemoLines() = default;
    MemoLines(std::initializer_list<std::string_view> lines) { Append(lines); }
    // A copy holds the same lines and no drain.
    MemoLines(const MemoLines& other) : lines_(other.lines_), text_(other.text_) {}
    MemoLines& operator=(const MemoLines& other) {
        lines_ = other.lines_;
        text_ = other.text_;
        return *this;
    }
    // The moved-from lines are empty.
    MemoLines(MemoLines&& other) noexcept { swap(other); }
    MemoLines& operator=(MemoLines&& other) noexcept {
        MemoLines taken(std::move(other));
        swap(taken);
        return *this;
    }
    MemoLines& operator=(std::initializer_list<std::string_view> lines) {
        clear();
        Append(lines);
        return *this;
    }

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    std::string_view operator[](std::size_t index) const {
        const Line& line = lines_[index];
        return {text_.At(line.Place), line.Length};
    }
    // Throws std::out_of_range past the end.
    std::string_view at(std::size_t index) const;
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void push_back(std::string_view line);
    // An empty line.
    void emplace_back() { push_back({}); }
    void Append(std::span<const std::string> lines);
    void Append(std::initializer_list<std::string_view> lines);
    void clear();
    void swap(MemoLines& other) noexcept;

    // While a drain is set, the lines are handed to it and dropped whenever `every` of them have
    // come, so a report written to a file or a pipe is never held whole, however large a part
    // is. Drain hands over the lines that are left; the drain is not swapped, moved or copied.
    void SetDrain(std::size_t every, std::function<void(const MemoLines&)> drain);
    void Drain();
    void ClearDrain();

    friend bool operator==(const MemoLines& a, const MemoLines& b);
    friend bool operator==(const MemoLines& a, const std::vector<std::string>& b);

private:
    struct Line {
        TextArena::Place Place;
        std::uint32_t Length = 0;
    };
    std::vector<Line> lines_;
    TextArena text_;
    std::function<void(const MemoLines&)> drain_;
    std::size_t drainEvery_ = 0;
};

} // namespace taviro
