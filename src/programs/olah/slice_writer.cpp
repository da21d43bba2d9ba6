#include "programs/olah/slice_writer.h"

#include <algorithm>
#include <utility>

namespace taviro {

SliceWriter::SliceWriter(std::ostream& out, std::size_t waiting)
    : out_(out), waiting_(std::max<std::size_t>(waiting, 1)), thread_([this] { Run(); }) {}

SliceWriter::~SliceWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SliceWriter::Send() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queued_.size() < waiting_; });
    queued_.push_back(std::move(filling_));
    filling_.clear();
    if (!spare_.empty()) {
        filling_ = std::move(spare_.back());
        spare_.pop_back();
    }
    lock.unlock();
    changed_.notify_all();
}

void SliceWriter::Finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queued_.empty() && !writing_; });
}

void SliceWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        // Whatever was sent is written before the thread stops.
        changed_.wait(lock, [this] { return !queued_.empty() || stopping_; });
        if (queued_.empty()) {
            return;
        }
        std::string slice = std::move(queued_.front());
        queued_.pop_front();
        writing_ = true;
        lock.unlock();
        out_.write(slice.data(), static_cast<std::streamsize>(slice.size()));
        slice.clear();
        lock.lock();
        writing_ = false;
        spare_.push_back(std::move(slice));
        changed_.notify_all();
    }
}

} // namespace taviro
