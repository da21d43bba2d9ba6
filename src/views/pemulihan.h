#pragma once

#include "core/document/recovery_store.h"

#include <string>
#include <string_view>

namespace taviro {

// The recovery dialog: one recovery copy of work that was never saved, with the question whether
// to restore it or throw it away.
class TFPemulihan {
public:
    explicit TFPemulihan(RecoveryCopy copy);

    static constexpr std::string_view Caption = "Pemulihan Dokumen";
    static constexpr std::string_view PulihkanCaption = "Pulihkan";
    static constexpr std::string_view BuangCaption = "Buang";

    const RecoveryCopy& Copy() const { return copy_; }
    // The document's file name (or the unnamed document's name).
    std::string DocumentName() const;
    // When the copy was written, in local time: "dd/mm/yyyy hh:mm".
    std::string TimeText() const;
    // The whole text of the dialog.
    std::string Message() const;

private:
    RecoveryCopy copy_;
};

// A moment (seconds since the epoch) in local time as "dd/mm/yyyy hh:mm".
std::string LocalTimeText(std::int64_t time);

} // namespace taviro
