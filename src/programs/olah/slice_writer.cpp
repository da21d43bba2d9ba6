#include "programs/olah/slice_writer.h"

#include <utility>

namespace taviro {

void SliceWriter::Send() {
    Finish();
    std::swap(filling_, writing_);
    filling_.clear();
    written_ = std::async(std::launch::async, [this] {
        out_.write(writing_.data(), static_cast<std::streamsize>(writing_.size()));
    });
}

void SliceWriter::Finish() {
    if (written_.valid()) {
        written_.get();
    }
}

} // namespace taviro
