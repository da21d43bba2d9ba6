#pragma once

#include <future>
#include <ostream>
#include <string>

namespace taviro {

// Writes a long text to a stream slice by slice on a second thread: while one slice goes to the
// file or the pipe, the next is being made, so the time the system takes to copy a report of
// hundreds of megabytes overlaps the time to make it. The slices reach the stream in the order
// they were sent.
class SliceWriter {
public:
    explicit SliceWriter(std::ostream& out) : out_(out) {}
    SliceWriter(const SliceWriter&) = delete;
    SliceWriter& operator=(const SliceWriter&) = delete;
    ~SliceWriter() { Finish(); }

    // The buffer to fill with the next slice, empty.
    std::string& Next() { return filling_; }
    // Sends the filled buffer once the slice before it is written.
    void Send();
    // Waits until every slice sent is written.
    void Finish();

private:
    std::ostream& out_;
    std::string filling_;
    std::string writing_;
    // Declared last, so that it waits for the write before the buffers go.
    std::future<void> written_;
};

} // namespace taviro
