#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

namespace taviro {

// Thrown out of a long operation when the user chose "Batal". It is not an error: whoever started
// the operation drops it without a message, and the operation has left everything it works on as
// it found it.
class OperationCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "Dibatalkan"; }
};

// What a long operation (opening a document, scoring, "Olah Semua Otomatis", an import, an export,
// a PDF) tells of its course, and where it learns that the user cancelled it.
//
// An operation names each stage with the Indonesian text the user reads and its number of steps,
// then reports the steps done. Step is the only place that throws OperationCancelled, so an
// operation calls it only where stopping leaves nothing changed: before it replaces what it
// works on, or where it can still put the old state back. A stage of zero steps is one that cannot
// be cancelled (the work after the point of no return); it only shows its label.
//
// Steps are cheap to report: an implementation that shows them throttles itself, so an operation
// may report every few thousand rows without measuring time.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void Stage(std::string_view label, std::int64_t steps) = 0;
    // done of the current stage's steps; throws OperationCancelled when the user cancelled.
    virtual void Step(std::int64_t done) = 0;
    // Whether Step may throw: an operation keeps a copy of what it must put back only then.
    virtual bool MayCancel() const = 0;
};

// Shows nothing and never cancels: the command line, the benchmarks and callers without a user.
class SilentProgress final : public Progress {
public:
    void Stage(std::string_view, std::int64_t) override {}
    void Step(std::int64_t) override {}
    bool MayCancel() const override { return false; }
};

// A silent progress for a default argument.
Progress& NoProgress();

} // namespace taviro
