#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace taviro {

// Writes a long text to a stream slice by slice on a thread of its own: while slices go to the
// file or the pipe, the next ones are being made, so the time the system takes to copy a report
// of hundreds of megabytes overlaps the time to make it. A few slices may wait, so that the
// writing goes on while a part is being computed and nothing is made. The slices reach the
// stream in the order they were sent.
class SliceWriter {
public:
    explicit SliceWriter(std::ostream& out, std::size_t waiting = 8);
    SliceWriter(const SliceWriter&) = delete;
    SliceWriter& operator=(const SliceWriter&) = delete;
    ~SliceWriter();

    // The buffer to fill with the next slice, empty.
    std::string& Next() { return filling_; }
    // Sends the filled buffer, once fewer than `waiting` slices wait.
    void Send();
    // Waits until every slice sent is written.
    void Finish();

private:
    void Run();

    std::ostream& out_;
    const std::size_t waiting_;
    std::string filling_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queued_;
    // Written buffers, kept for the slices to come.
    std::vector<std::string> spare_;
    bool writing_ = false;
    bool stopping_ = false;
    // Started last, once everything it reads is there.
    std::thread thread_;
};

} // namespace taviro
