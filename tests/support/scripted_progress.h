#pragma once

#include "core/progress.h"

#include <cstdint>
#include <string>
#include <vector>

namespace taviro::test {

// A progress that the user cancels at a chosen step: the CancelAt-th call of Step (counted from 1
// over all stages) throws, as the GUI's does after a click on "Batal". 0 never cancels.
class ScriptedProgress : public Progress {
public:
    explicit ScriptedProgress(int cancelAt = 0) : CancelAt(cancelAt) {}

    int CancelAt;
    int Steps = 0;
    std::vector<std::string> Stages;
    // Set once Step threw.
    bool Cancelled = false;

    void Stage(std::string_view label, std::int64_t) override { Stages.emplace_back(label); }
    void Step(std::int64_t) override {
        if (++Steps == CancelAt) {
            Cancelled = true;
            throw OperationCancelled();
        }
    }
    bool MayCancel() const override { return true; }
};

} // namespace taviro::test
